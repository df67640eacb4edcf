#pragma once
// Helpers over rect transforms that need more than one node: sizing along one axis, the visual
// transform (local scales around pivots, up to the root canvas) and conversions between screen
// points and a rect's local space.
//
// Screen points are output pixels with the origin at the LOWER-left, y up (what pointer events
// carry); Renderer and DrawItem coordinates are pixels with the origin at the top-left.
#include "engine/core/Math.h"
#include "engine/ui/ScaleOffset.h"

namespace Engine {

class Canvas;
class RectTransform;

class RectTransformUtility {
public:
    // Sets the size along `axis` (0 x, 1 y) keeping the anchors: sizeDelta absorbs the difference
    // between `size` and the anchors' share of the parent.
    static void SetSizeWithCurrentAnchors(RectTransform* rect, int axis, float size);

    // Canvas layout space -> canvas visual space (every local scale from the root down to `rect`,
    // `rect`'s own included, applied around each node's pivot).
    static ScaleOffset VisualTransform(const RectTransform* rect);
    // Canvas layout space -> output pixels (top-left origin) for `rect`'s root canvas.
    static ScaleOffset PixelTransform(const RectTransform* rect);

    // The point of `rect`'s local space (origin at its pivot, scales undone) under a screen point.
    // False when `rect` is not under a canvas or a scale is zero.
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                   Vector2& localPoint);
    // Whether a screen point falls inside `rect` as drawn.
    static bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);

    // The output height in pixels as the root canvas of `rect` sees it (for flipping y).
    static float OutputHeight(const RectTransform* rect);
};

}  // namespace Engine
