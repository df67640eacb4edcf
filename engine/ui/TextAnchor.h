#pragma once
// Where something sits inside a box: nine positions, used for text alignment and for the child
// alignment of layout groups.
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace Engine {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

inline void ReflectEnum(TypeBuilder<TextAnchor>& t, TextAnchor*) {
    t.Name("TextAnchor")
        .Member("UpperLeft", 0)
        .Member("UpperCenter", 1)
        .Member("UpperRight", 2)
        .Member("MiddleLeft", 3)
        .Member("MiddleCenter", 4)
        .Member("MiddleRight", 5)
        .Member("LowerLeft", 6)
        .Member("LowerCenter", 7)
        .Member("LowerRight", 8);
}

// The anchor as fractions of the free space: x from the left, y from the TOP (0, 0.5, 1).
// Values outside the nine members (bad content) count as UpperLeft.
inline Vector2 AnchorFraction(TextAnchor anchor) {
    int v = static_cast<int>(anchor);
    if (v < 0 || v > 8) v = 0;
    return {static_cast<float>(v % 3) * 0.5f, static_cast<float>(v / 3) * 0.5f};
}

}  // namespace Engine
