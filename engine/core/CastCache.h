#pragma once
// Casts from a polymorphic base to another class of the same object, remembered per dynamic
// type. Where a base subobject lies inside an object depends only on the object's complete type,
// so the offset a dynamic_cast finds once for a type holds for every object of that type: later
// casts cost a type lookup instead of a walk over the class hierarchy (whose type comparisons
// are string comparisons in this toolchain). Component lookups and the UI's interface discovery
// cast every component they look at, which made them a large share of creating a screen.
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>

namespace Engine {

template <class To, class From>
To* CachedCast(From* from) {
    if (!from) return nullptr;
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    // One table per pair of classes and thread; keyed by the complete type's type_info, whose
    // address is stable for the life of the program.
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*from);
    auto it = offsets.find(type);
    if (it == offsets.end()) {
        To* to = dynamic_cast<To*>(from);
        std::ptrdiff_t offset =
            to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from) : kNone;
        it = offsets.emplace(type, offset).first;
    }
    if (it->second == kNone) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    return reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + it->second);
}

}  // namespace Engine
