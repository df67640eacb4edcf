#pragma once
// An axis-aligned affine map p -> p * scale + offset, per axis. The UI has no rotation, so the
// chain "local scale around each ancestor's pivot, then canvas space to output pixels" composes
// into one of these per node.
#include <cmath>

#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace Engine {

struct ScaleOffset {
    float sx = 1, sy = 1;
    float ox = 0, oy = 0;

    Vector2 Apply(Vector2 p) const { return {p.x * sx + ox, p.y * sy + oy}; }
    // The inverse map; a zero scale maps everything to the offset's preimage 0.
    Vector2 Invert(Vector2 q) const {
        return {sx != 0 ? (q.x - ox) / sx : 0, sy != 0 ? (q.y - oy) / sy : 0};
    }
    // This map after scaling by `scale` around `pivot` (both in the space this map reads).
    ScaleOffset ScaledAround(Vector2 pivot, Vector2 scale) const {
        ScaleOffset r;
        r.sx = sx * scale.x;
        r.sy = sy * scale.y;
        r.ox = ox + sx * (pivot.x - pivot.x * scale.x);
        r.oy = oy + sy * (pivot.y - pivot.y * scale.y);
        return r;
    }
    // The image of a canvas rect (y up) as output pixels (top-left origin, y down), normalised so
    // that a mirroring scale still gives a positive width and height.
    PixelRect MapToPixels(const Rect& r) const {
        Vector2 a = Apply({r.x, r.y});
        Vector2 b = Apply({r.xMax(), r.yMax()});
        return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x),
                std::fabs(b.y - a.y)};
    }
};

}  // namespace Engine
