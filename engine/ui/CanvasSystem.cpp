#include "engine/ui/CanvasSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

CanvasSystem::CanvasSystem(World& world) : world_(world) {
    world_.AddSystem(FramePhase::Layout, &layoutPhase_);
    world_.AddSystem(FramePhase::Render, &renderPhase_);
}

CanvasSystem::~CanvasSystem() {
    world_.RemoveSystem(&layoutPhase_);
    world_.RemoveSystem(&renderPhase_);
}

Vector2 CanvasSystem::screenSize() const {
    if (renderer_ && renderer_->Width() > 0 && renderer_->Height() > 0)
        return {static_cast<float>(renderer_->Width()), static_cast<float>(renderer_->Height())};
    return screenSize_;
}

void CanvasSystem::SetScreenSize(Vector2 size) {
    if (size.x > 0 && size.y > 0) screenSize_ = size;
}

Canvas* CanvasSystem::mainCanvas() const {
    Canvas* first = nullptr;
    for (auto& r : world_.roots()) {
        if (!r->activeInHierarchy() || r->destroyPending()) continue;
        Canvas* c = r->GetComponent<Canvas>();
        if (!c || !c->enabled()) continue;
        if (r->tag() == "Canvas") return c;
        if (!first) first = c;
    }
    return first;
}

void CanvasSystem::MarkForRebuild(GameObject* layoutRoot) {
    if (layoutRoot) marked_.insert(layoutRoot->GetInstanceID());
}

void CanvasSystem::RunLayout() {
    stats_.layoutRebuilds = 0;
    Vector2 screen = screenSize();
    seenSignatures_.clear();
    for (auto& r : world_.roots()) {
        GameObject* root = r.get();
        if (!root->activeInHierarchy() || root->destroyPending()) continue;
        Canvas* canvas = root->GetComponent<Canvas>();
        if (!canvas || !canvas->enabled()) continue;
        canvas->ApplyScreenSize(screen);
        LayoutVisit(root, root->rectTransform()->WorldRect(), false);
    }
    // Trees not seen this frame are gone or inactive: forget them, so that a tree coming back is
    // rebuilt.
    signatures_.swap(seenSignatures_);
    marked_.clear();
}

void CanvasSystem::LayoutVisit(GameObject* node, const Rect& givenRect, bool inParentGroup) {
    Rect rect = givenRect;
    if (!inParentGroup && LayoutRebuilder::HasController(node)) {
        uint64_t id = node->GetInstanceID();
        uint64_t signature = LayoutRebuilder::Signature(node);
        auto known = signatures_.find(id);
        if (known == signatures_.end() || known->second != signature || marked_.count(id)) {
            LayoutRebuilder::Rebuild(node);
            ++stats_.layoutRebuilds;
            signature = LayoutRebuilder::Signature(node);
            // The rebuild may have resized this node (a fitter): read its rect again.
            RectTransform* rt = node->rectTransform();
            Rect parentRect =
                node->parent() ? node->parent()->rectTransform()->WorldRect() : Rect{};
            rect = node->parent()
                       ? ComputeRect(parentRect, rt->anchorMin(), rt->anchorMax(), rt->pivot(),
                                     rt->anchoredPosition(), rt->sizeDelta())
                       : rt->WorldRect();
        }
        seenSignatures_[id] = signature;
    }
    for (auto& c : node->components()) {
        auto* ui = dynamic_cast<UIBehaviour*>(c.get());
        if (ui && ui->isActiveAndEnabled()) ui->CheckDimensions(rect.size());
    }
    bool group = LayoutUtility::EnabledGroup(node) != nullptr;
    for (size_t i = 0; i < node->childCount(); ++i) {
        GameObject* child = node->GetChild(i);
        if (!child || !child->activeSelf() || child->destroyPending()) continue;
        RectTransform* crt = child->rectTransform();
        Rect childRect = ComputeRect(rect, crt->anchorMin(), crt->anchorMax(), crt->pivot(),
                                     crt->anchoredPosition(), crt->sizeDelta());
        LayoutVisit(child, childRect, group && LayoutUtility::TakesPartInLayout(child));
    }
}

const std::vector<DrawItem>& CanvasSystem::BuildDrawList() {
    DrawListBuilder::Build(world_, screenSize(), drawList_);
    return drawList_;
}

void CanvasSystem::RunRender() {
    if (!renderer_) return;
    auto start = std::chrono::steady_clock::now();
    BuildDrawList();
    stats_.drawItems = drawList_.size();
    stats_.drawn = 0;
    renderer_->BeginFrame(clearColor_);
    bool clipped = false;
    PixelRect whole{0, 0, static_cast<float>(renderer_->Width()),
                    static_cast<float>(renderer_->Height())};
    PixelRect current = whole;
    for (const DrawItem& item : drawList_) {
        if (!item.Visible()) continue;
        Graphic* g = item.graphic;
        bool needsClip = item.clip.x > whole.x || item.clip.y > whole.y ||
                         item.clip.x + item.clip.w < whole.x + whole.w ||
                         item.clip.y + item.clip.h < whole.y + whole.h;
        if (needsClip) {
            if (!clipped || current.x != item.clip.x || current.y != item.clip.y ||
                current.w != item.clip.w || current.h != item.clip.h) {
                if (clipped) renderer_->PopClip();
                renderer_->PushClip(item.clip);
                clipped = true;
                current = item.clip;
            }
        } else if (clipped) {
            renderer_->PopClip();
            clipped = false;
            current = whole;
        }
        g->Draw(*renderer_, item);
        ++stats_.drawn;
    }
    if (clipped) renderer_->PopClip();
    auto overlays = overlays_;
    for (CanvasOverlay* o : overlays)
        o->DrawOverlay(*renderer_);
    renderer_->EndFrame();
    stats_.renderMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void CanvasSystem::AddOverlay(CanvasOverlay* overlay) {
    if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
        overlays_.push_back(overlay);
}

void CanvasSystem::RemoveOverlay(CanvasOverlay* overlay) {
    std::erase(overlays_, overlay);
}

}  // namespace Engine
