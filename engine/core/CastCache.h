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
    // One table per pair of classes and thread, keyed by the complete type's type_info (whose
    // address is stable for the life of the program), with a few recent answers in front of it:
    // a lookup walks the components of one object, a handful of types over and over.
    struct Entry {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = kNone;
    };
    thread_local Entry recent[8];
    thread_local std::unordered_map<const std::type_info*, std::ptrdiff_t> offsets;
    const std::type_info* type = &typeid(*from);
    Entry& slot = recent[(reinterpret_cast<std::uintptr_t>(type) >> 4) & 7];
    if (slot.type != type) {
        auto it = offsets.find(type);
        if (it == offsets.end()) {
            To* to = dynamic_cast<To*>(from);
            std::ptrdiff_t offset =
                to ? reinterpret_cast<const char*>(to) - reinterpret_cast<const char*>(from)
                   : kNone;
            it = offsets.emplace(type, offset).first;
        }
        slot = {type, it->second};
    }
    if (slot.offset == kNone) return nullptr;
    using Byte = std::conditional_t<std::is_const_v<From>, const char, char>;
    return reinterpret_cast<To*>(reinterpret_cast<Byte*>(from) + slot.offset);
}

}  // namespace Engine
