#include "engine/ui/DrawListBuilder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScaleOffset.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
namespace {

bool Finite(const Rect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.width) &&
           std::isfinite(r.height);
}

Rect Union(const Rect& a, const Rect& b) {
    const float x = std::min(a.x, b.x), y = std::min(a.y, b.y);
    return {x, y, std::max(a.xMax(), b.xMax()) - x, std::max(a.yMax(), b.yMax()) - y};
}

Rect Shifted(const Rect& r, float dx, float dy) {
    return {r.x + dx, r.y + dy, r.width, r.height};
}

// Wholly outside the clip, touching its edge still counting as inside. The box test has a pixel
// of margin: the box's corners, mapped in one step, may round apart from the rects' own.
bool Outside(const PixelRect& r, const PixelRect& clip, float margin = 0) {
    return r.x > clip.x + clip.w + margin || r.x + r.w < clip.x - margin ||
           r.y > clip.y + clip.h + margin || r.y + r.h < clip.y - margin;
}

struct Walk {
    std::vector<DrawItem>& out;
    uint32_t cullingMask = ~0u;
    bool skipOutside = false;
    size_t visited = 0;

    // Places the node and its subtree; returns whether the node's subtree box was made (every
    // descendant was visited or skipped on a box of its own, and every rect is finite).
    bool Visit(GameObject* node, const Rect& rect, const ScaleOffset& parentXf,
               const PixelRect& clip, int order, bool raycastable, bool isRoot) {
        ++visited;
        RectTransform* rt = node->rectTransform();
        RectTransform::LayoutState& state = rt->layoutState();
        // Not valid while the walk is under it: a change made meanwhile stops at this node.
        if (skipOutside) state.drawBoundsValid = false;
        Vector3 s = rt->localScale();
        Vector2 pivotPoint{rect.x + rect.width * rt->pivot().x,
                           rect.y + rect.height * rt->pivot().y};
        ScaleOffset xf = parentXf.ScaledAround(pivotPoint, {s.x, s.y});
        PixelRect screen = xf.MapToPixels(rect);

        bool masks = false;
        const auto& components = node->components();
        for (auto& c : components) {
            const UIBehaviour* ui = AsUi(c.get());
            if (!ui) continue;
            const UIBehaviour::Interfaces& i = ui->interfaces();
            if (i.canvas) {
                if (!isRoot && i.canvas->enabled() && i.canvas->overrideSorting())
                    order = i.canvas->sortingOrder();
            } else if (i.raycaster) {
                raycastable = ui->enabled();
            } else if (i.mask) {
                if (ui->enabled()) masks = true;
            }
        }
        // Wholly outside the clip: neither drawn nor hit.
        bool outside = Outside(screen, clip);
        // A layer the camera does not draw hides this object's graphics, not its children's.
        if (!(cullingMask & (1u << node->layer()))) outside = true;
        for (auto& c : components) {
            const UIBehaviour* ui = AsUi(c.get());
            Graphic* g = ui ? ui->interfaces().graphic : nullptr;
            if (outside || !g || !g->isActiveAndEnabled()) continue;
            DrawItem item;
            item.graphic = g;
            item.object = node;
            item.rect = rect;
            item.screen = screen;
            item.clip = clip;
            item.scaleX = std::fabs(xf.sx);
            item.scaleY = std::fabs(xf.sy);
            item.order = order;
            item.raycastable = raycastable;
            out.push_back(item);
        }

        PixelRect childClip = clip;
        if (masks) {
            childClip = clip.Intersect(screen);
            if (childClip.Empty()) return false;
        }
        // The subtree box before this node's own scale, relative to its rect's corner.
        Rect box{0, 0, rect.width, rect.height};
        bool complete = Finite(rect);
        for (auto& child : node->children()) {
            GameObject* c = child.get();
            if (!c->activeSelf() || c->destroyPending()) continue;
            RectTransform* crt = c->rectTransform();
            Rect childRect = ComputeRect(rect, crt->anchorMin(), crt->anchorMax(), crt->pivot(),
                                         crt->anchoredPosition(), crt->sizeDelta());
            const RectTransform::LayoutState& cs = crt->layoutState();
            const float dx = childRect.x - rect.x, dy = childRect.y - rect.y;
            if (skipOutside && cs.drawBoundsValid &&
                Outside(xf.MapToPixels(Shifted(cs.drawBounds, childRect.x, childRect.y)), childClip,
                        1)) {
                box = Union(box, Shifted(cs.drawBounds, dx, dy));
                continue;
            }
            if (Visit(c, childRect, xf, childClip, order, raycastable, false))
                box = Union(box, Shifted(cs.drawBounds, dx, dy));
            else
                complete = false;
        }
        if (!complete) return false;
        const ScaleOffset own = ScaleOffset{}.ScaledAround(
            {rect.width * rt->pivot().x, rect.height * rt->pivot().y}, {s.x, s.y});
        const Vector2 a = own.Apply({box.x, box.y}), b = own.Apply({box.xMax(), box.yMax()});
        const Rect scaled{std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fabs(b.x - a.x),
                          std::fabs(b.y - a.y)};
        if (!Finite(scaled)) return false;
        // Only a caller that clears the boxes on changes keeps them.
        if (skipOutside) {
            state.drawBounds = scaled;
            state.drawBoundsValid = true;
        }
        return true;
    }
};

}  // namespace

size_t DrawListBuilder::BuildCanvas(GameObject* root, Vector2 output, std::vector<DrawItem>& out,
                                    uint32_t cullingMask, bool skipOutside) {
    out.clear();
    if (!root || !root->activeInHierarchy() || root->destroyPending()) return 0;
    Canvas* canvas = Canvas::On(root);
    if (!canvas || !canvas->enabled()) return 0;
    PixelRect whole{0, 0, output.x, output.y};
    Walk walk{out, cullingMask, skipOutside};
    Rect rootRect = root->rectTransform()->WorldRect();
    float k = canvas->scaleFactor();
    // Canvas space (y up) -> pixels (y down): x' = (x - left) k, y' = (top - y) k.
    ScaleOffset xf{k, -k, -rootRect.x * k, rootRect.yMax() * k};
    walk.Visit(root, rootRect, xf, whole, canvas->sortingOrder(), true, true);
    std::stable_sort(out.begin(), out.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
    return walk.visited;
}

void DrawListBuilder::Build(World& world, Vector2 output, std::vector<DrawItem>& out,
                            uint32_t cullingMask) {
    out.clear();
    std::vector<DrawItem> one;
    for (auto& r : world.roots()) {
        BuildCanvas(r.get(), output, one, cullingMask);
        out.insert(out.end(), one.begin(), one.end());
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
}

}  // namespace Engine
