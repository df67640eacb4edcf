#include "engine/ui/DrawListBuilder.h"

#include <algorithm>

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

struct Walk {
    std::vector<DrawItem>& out;
    uint32_t cullingMask;

    void Visit(GameObject* node, const Rect& rect, const ScaleOffset& parentXf,
               const PixelRect& clip, int order, bool raycastable, bool isRoot) {
        RectTransform* rt = node->rectTransform();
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
        // Wholly outside the clip: neither drawn nor hit (touching its edge still counts).
        bool outside = screen.x > clip.x + clip.w || screen.x + screen.w < clip.x ||
                       screen.y > clip.y + clip.h || screen.y + screen.h < clip.y;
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
            if (childClip.Empty()) return;
        }
        for (auto& child : node->children()) {
            GameObject* c = child.get();
            if (!c->activeSelf() || c->destroyPending()) continue;
            RectTransform* crt = c->rectTransform();
            Rect childRect = ComputeRect(rect, crt->anchorMin(), crt->anchorMax(), crt->pivot(),
                                         crt->anchoredPosition(), crt->sizeDelta());
            Visit(c, childRect, xf, childClip, order, raycastable, false);
        }
    }
};

}  // namespace

void DrawListBuilder::BuildCanvas(GameObject* root, Vector2 output, std::vector<DrawItem>& out,
                                  uint32_t cullingMask) {
    out.clear();
    if (!root || !root->activeInHierarchy() || root->destroyPending()) return;
    Canvas* canvas = Canvas::On(root);
    if (!canvas || !canvas->enabled()) return;
    PixelRect whole{0, 0, output.x, output.y};
    Walk walk{out, cullingMask};
    Rect rootRect = root->rectTransform()->WorldRect();
    float k = canvas->scaleFactor();
    // Canvas space (y up) -> pixels (y down): x' = (x - left) k, y' = (top - y) k.
    ScaleOffset xf{k, -k, -rootRect.x * k, rootRect.yMax() * k};
    walk.Visit(root, rootRect, xf, whole, canvas->sortingOrder(), true, true);
    std::stable_sort(out.begin(), out.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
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
