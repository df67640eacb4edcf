#pragma once
// One graphic placed for drawing and hit-testing: what the canvas walk produces per frame.
#include "engine/core/Math.h"
#include "engine/render/Renderer.h"

namespace Engine {

class GameObject;
class Graphic;

struct DrawItem {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    Rect rect;         // layout rect in canvas space (y up, scales not applied)
    PixelRect screen;  // where it shows, in output pixels (top-left origin), scales applied
    PixelRect clip;    // the output intersected with every enclosing RectMask
    float scaleX = 1;  // canvas units to output pixels at this node, local scales included
    float scaleY = 1;
    int order = 0;            // drawing-order group (a canvas-order override's sorting order)
    bool raycastable = true;  // false below a disabled GraphicRaycaster

    // The part of the item that can be seen: its rect inside the clip.
    // An item that only touches the clip's edge shows nothing.
    bool Visible() const { return !screen.Empty() && !screen.Intersect(clip).Empty(); }
    bool ContainsPixel(Vector2 p) const {
        return p.x >= screen.x && p.x <= screen.x + screen.w && p.y >= screen.y &&
               p.y <= screen.y + screen.h && p.x >= clip.x && p.x <= clip.x + clip.w &&
               p.y >= clip.y && p.y <= clip.y + clip.h;
    }
};

}  // namespace Engine
