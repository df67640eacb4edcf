#pragma once
// The (main, sub) ids of a message class. A class declares them by specialising MessageIDOf for
// itself, next to the class:
//   template <> inline constexpr MessageIDAttribute MessageIDOf<GameRank>{2, 5};
// A specialisation names one class exactly, so a derived class never inherits its base's ids, and
// sending a class without ids does not compile.
#include <cstdint>

namespace OrinBasic::Common {

struct MessageIDAttribute {
    uint32_t main = 0;
    uint32_t sub = 0;
    bool declared = false;

    constexpr MessageIDAttribute() = default;
    constexpr MessageIDAttribute(uint32_t main_, uint32_t sub_)
        : main(main_), sub(sub_), declared(true) {}
};

template <class T>
inline constexpr MessageIDAttribute MessageIDOf{};

}  // namespace OrinBasic::Common
