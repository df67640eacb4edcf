/*
 * Finds the root of nested canvases, fits it to the screen and converts between canvas units and
 * pixels. Scale, size and conversions all come from the outermost enabled canvas above, or from
 * the canvas itself if there is none. ApplyScreenSize stores the scale and resizes the root's
 * rect, so the conversions follow the last screen size applied.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"

namespace Engine {

Canvas* Canvas::CreateRoot(World& world, std::string name) {
    GameObject* root = world.BeginConstruction(std::move(name));
    root->SetTag("Canvas");
    Canvas* canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    root->AddComponent<GraphicRaycaster>();
    world.FinishConstruction(root);
    return canvas;
}

Canvas* Canvas::On(const GameObject* object) {
    if (!object) return nullptr;
    for (auto& c : object->components()) {
        const UIBehaviour* ui = AsUi(c.get());
        // A disabled canvas is returned too, so the parent walks below test enabled() themselves.
        if (ui && ui->interfaces().canvas && !c->destroyPending()) return ui->interfaces().canvas;
    }
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    GameObject* o = gameObject();
    if (!o) return false;
    for (GameObject* p = o->parent(); p; p = p->parent()) {
        Canvas* c = Canvas::On(p);
        if (c && c->enabled()) return false;
    }
    return true;
}

Canvas* Canvas::rootCanvas() const {
    GameObject* o = gameObject();
    if (!o) return nullptr;
    Canvas* found = const_cast<Canvas*>(this);
    for (GameObject* p = o->parent(); p; p = p->parent()) {
        Canvas* c = Canvas::On(p);
        // The walk goes on to the top, so the last match, the outermost canvas, wins.
        if (c && c->enabled()) found = c;
    }
    return found;
}

float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    return root ? root->scaleFactor_ : 1.0f;
}

Vector2 Canvas::canvasSize() const {
    Canvas* root = rootCanvas();
    if (!root) return {};
    return root->rectTransform()->sizeDelta();
}

// Flips y, as pixels count down from the rect's top edge. With a 960x540 rect at the origin and
// scale 2, (100, 500) becomes (200, 80).
Vector2 Canvas::CanvasToPixel(Vector2 p) const {
    Canvas* root = rootCanvas();
    if (!root) return p;
    Rect r = root->rectTransform()->WorldRect();
    float k = root->scaleFactor_;
    return {(p.x - r.x) * k, (r.yMax() - p.y) * k};
}

Vector2 Canvas::PixelToCanvas(Vector2 px) const {
    Canvas* root = rootCanvas();
    if (!root) return px;
    Rect r = root->rectTransform()->WorldRect();
    // A scale of zero or below would break the division, so 1 stands in.
    float k = root->scaleFactor_ > 0 ? root->scaleFactor_ : 1.0f;
    return {r.x + px.x / k, r.yMax() - px.y / k};
}

void Canvas::ApplyScreenSize(Vector2 screen) {
    if (!isRootCanvas()) return;
    CanvasScaler* scaler = GetComponent<CanvasScaler>();
    float k = scaler && scaler->enabled() ? scaler->ComputeScaleFactor(screen) : 1.0f;
    // Written as !(k > 0) so that NaN is caught as well as zero and negatives; infinity needs the
    // second test.
    if (!(k > 0) || !std::isfinite(k)) k = 1.0f;
    scaleFactor_ = k;
    RectTransform* rt = rectTransform();
    // A 1920x1080 screen at scale 2 gives 960x540 units. With both anchors at the same point,
    // sizeDelta is the full size, which canvasSize() relies on.
    Vector2 size{screen.x / k, screen.y / k};
    // Only write what differs, so the rect's version (which layout caches watch) stays put.
    if (!(rt->anchorMin() == Vector2{0, 0}) || !(rt->anchorMax() == Vector2{0, 0}))
        rt->SetAnchors({0, 0}, {0, 0});
    if (!(rt->pivot() == Vector2{0, 0})) rt->SetPivot({0, 0});
    if (!(rt->anchoredPosition() == Vector2{0, 0})) rt->SetAnchoredPosition({0, 0});
    if (!NearlyEqual(rt->sizeDelta().x, size.x) || !NearlyEqual(rt->sizeDelta().y, size.y))
        rt->SetSizeDelta(size);
}

void Canvas::Awake() {
    World* world = gameObject()->world();
    CanvasSystem& system = world->Service<CanvasSystem>();
    world->Service<EventSystem>();
    // Gives a root canvas its scale and size at once; for a nested one the call returns without
    // changing anything.
    ApplyScreenSize(system.screenSize());
}

}  // namespace Engine
