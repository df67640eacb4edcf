#pragma once
// Insets of a layout group's content from its rect's edges, in canvas units.
#include "engine/core/Reflection.h"

namespace Engine {

struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;

    float horizontal() const { return left + right; }
    float vertical() const { return top + bottom; }

    static void Reflect(TypeBuilder<RectOffset>& t) {
        t.Name("RectOffset")
            .Field("left", &RectOffset::left)
            .Field("right", &RectOffset::right)
            .Field("top", &RectOffset::top)
            .Field("bottom", &RectOffset::bottom);
    }
};

}  // namespace Engine
