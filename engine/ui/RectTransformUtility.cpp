/*
 * Composes the local scales along a rect's ancestor chain into one ScaleOffset and uses it to
 * convert between canvas space, output pixels and local points. PixelTransform builds on
 * VisualTransform and adds the root canvas's scale factor and the y flip; the screen point
 * functions run that map backwards. Nothing is cached, so each call walks up the hierarchy again.
 */
#include "engine/ui/RectTransformUtility.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

// Walks to the very top instead of stopping at the first hit, so the outermost enabled canvas wins
// over nested ones.
Canvas* RootCanvasOf(const RectTransform* rect) {
    if (!rect || !rect->gameObject()) return nullptr;
    Canvas* found = nullptr;
    for (GameObject* o = rect->gameObject(); o; o = o->parent()) {
        Canvas* c = Canvas::On(o);
        if (c && c->enabled()) found = c;
    }
    return found;
}

}  // namespace

void RectTransformUtility::SetSizeWithCurrentAnchors(RectTransform* rect, int axis, float size) {
    if (!rect) return;
    Vector2 parent = rect->ParentRect().size();
    Vector2 delta = rect->sizeDelta();
    // The part of the size that the anchors supply. With a parent 400 wide and anchors at 0.25 and
    // 0.75 it is 200, so a wanted width of 260 needs a sizeDelta of 60.
    Vector2 share = parent * (rect->anchorMax() - rect->anchorMin());
    if (axis == 0) {
        float v = size - share.x;
        if (NearlyEqual(v, delta.x)) return;
        delta.x = v;
    } else {
        float v = size - share.y;
        if (NearlyEqual(v, delta.y)) return;
        delta.y = v;
    }
    rect->SetSizeDelta(delta);
}

ScaleOffset RectTransformUtility::VisualTransform(const RectTransform* rect) {
    ScaleOffset xf;
    if (!rect || !rect->gameObject()) return xf;
    std::vector<const RectTransform*> chain;
    for (GameObject* o = rect->gameObject(); o; o = o->parent())
        chain.push_back(o->rectTransform());
    // Root first: each step scales in the space that the map so far reads, so ancestors must
    // already be in it. A scale of 2 around pivot 100 gives scale 2, offset -100: 100 stays put
    // and 110 lands on 120.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const RectTransform* node = *it;
        Rect r = node->WorldRect();
        Vector2 pivot{r.x + r.width * node->pivot().x, r.y + r.height * node->pivot().y};
        Vector3 s = node->localScale();
        xf = xf.ScaledAround(pivot, {s.x, s.y});
    }
    return xf;
}

ScaleOffset RectTransformUtility::PixelTransform(const RectTransform* rect) {
    ScaleOffset visual = VisualTransform(rect);
    Canvas* root = RootCanvasOf(rect);
    // Without an enabled canvas the result stays in visual space, with y still up.
    if (!root) return visual;
    Rect r = root->rectTransform()->WorldRect();
    float k = root->scaleFactor();
    // canvas (y up) -> pixels (y down): x' = (x - r.x) k, y' = (r.yMax - y) k
    ScaleOffset out;
    out.sx = visual.sx * k;
    out.ox = (visual.ox - r.x) * k;
    out.sy = -visual.sy * k;
    out.oy = (r.yMax() - visual.oy) * k;
    return out;
}

float RectTransformUtility::OutputHeight(const RectTransform* rect) {
    Canvas* root = RootCanvasOf(rect);
    if (!root) return 0;
    return root->rectTransform()->WorldRect().height * root->scaleFactor();
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect,
                                                              Vector2 screenPoint,
                                                              Vector2& localPoint) {
    if (!rect || !RootCanvasOf(rect)) return false;
    ScaleOffset xf = PixelTransform(rect);
    if (xf.sx == 0 || xf.sy == 0) return false;
    // Screen points have y up and the pixel map has y down, hence the flip before inverting.
    Vector2 pixel{screenPoint.x, OutputHeight(rect) - screenPoint.y};
    Vector2 canvasPoint = xf.Invert(pixel);
    Rect r = rect->WorldRect();
    Vector2 pivot{r.x + r.width * rect->pivot().x, r.y + r.height * rect->pivot().y};
    localPoint = canvasPoint - pivot;
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect,
                                                        Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    Rect r = rect->WorldRect();
    Vector2 pivot{r.width * rect->pivot().x, r.height * rect->pivot().y};
    Vector2 p = local + pivot;
    // All four edges count as inside, so a point on the shared edge of two touching rects is in
    // both.
    return p.x >= 0 && p.x <= r.width && p.y >= 0 && p.y <= r.height;
}

}  // namespace Engine
