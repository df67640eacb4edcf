#include "engine/ui/CanvasSystem.h"

#include <algorithm>
#include <array>
#include <span>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
namespace {

using namespace LayoutBits;

uint32_t& Bits(GameObject* o) {
    return o->rectTransform()->layoutState().bits;
}

void AddBits(GameObject* o, uint32_t bits) {
    LayoutUtility::AddBits(o, bits);
}

// Objects made before the system existed: list the ones with work and count the children
// that follow their parent's size.
void Adopt(GameObject* node) {
    RectTransform* rt = node->rectTransform();
    rt->layoutState().drawBoundsValid = false;  // nobody cleared it on changes until now
    rt->CountFollowing();
    if (rt->layoutState().bits & kWork) rt->ListInParent();
    for (size_t i = 0; i < node->childCount(); ++i)
        Adopt(node->GetChild(i));
}

bool Visitable(GameObject* child) {
    return child && child->activeSelf() && !child->destroyPending();
}

bool SameSize(Vector2 a, Vector2 b) {
    return NearlyEqual(a.x, b.x) && NearlyEqual(a.y, b.y);
}

bool SizeFollowsParent(const RectTransform* rt) {
    return !(rt->anchorMin() == rt->anchorMax());
}

// The enabled canvas of a root object, when it is an active root canvas.
Canvas* RootCanvas(GameObject* root) {
    if (!root->activeInHierarchy() || root->destroyPending()) return nullptr;
    Canvas* canvas = Canvas::On(root);
    return canvas && canvas->enabled() ? canvas : nullptr;
}

}  // namespace

CanvasSystem::CanvasSystem(World& world) : world_(world) {
    world_.AddSystem(FramePhase::Layout, &layoutPhase_);
    world_.AddSystem(FramePhase::Render, &renderPhase_);
    world_.AddSceneObserver(this);
    for (auto& r : world_.roots())
        Adopt(r.get());
}

CanvasSystem::~CanvasSystem() {
    world_.RemoveSceneObserver(this);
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
        Canvas* c = RootCanvas(r.get());
        if (!c) continue;
        if (r->tag() == "Canvas") return c;
        if (!first) first = c;
    }
    return first;
}

// ---- marks -------------------------------------------------------------------------------

void CanvasSystem::MarkAncestors(GameObject* node) {
    for (GameObject* p = node->parent(); p; p = p->parent()) {
        bool had = Bits(p) & kSubtree;
        AddBits(p, kSubtree);
        if (had) break;
    }
}

void CanvasSystem::MarkForRebuild(GameObject* layoutRoot) {
    if (!layoutRoot) return;
    AddBits(layoutRoot, kInputsChanged | kTreeDirty);
    MarkAncestors(layoutRoot);
}

void CanvasSystem::MarkLayoutInputs(GameObject* node) {
    if (!node) return;
    // The node and every layout parent measure again: a parent's sizes follow its children's.
    GameObject* root = node;
    AddBits(root, kInputsChanged);
    while (root->parent() && LayoutUtility::EnabledGroup(root->parent()) &&
           LayoutUtility::TakesPartInLayout(root)) {
        root = root->parent();
        AddBits(root, kInputsChanged);
    }
    if (root == rebuilding_.root) return;  // the rebuild under way places what it changes
    if (Bits(root) & kTreeDirty) return;
    AddBits(root, kTreeDirty);
    MarkAncestors(root);
}

namespace {

// The kept subtree boxes of the draw-list walk: a box is kept only while every box under it is,
// so clearing stops at the first ancestor already cleared.
void ClearDrawBounds(GameObject* node) {
    for (GameObject* p = node; p; p = p->parent()) {
        bool& valid = p->rectTransform()->layoutState().drawBoundsValid;
        if (!valid && p != node) break;
        valid = false;
    }
}

// A resized or moved-in node: the boxes of the descendants whose size follows it (they are kept
// relative to their own rects, which it resized unseen). The follower count spares the walk over
// the children of a node none of whose children follow it, such as a long column.
void ClearFollowerDrawBounds(GameObject* node) {
    if (node->rectTransform()->layoutState().followers == 0) return;
    for (auto& child : node->children()) {
        GameObject* c = child.get();
        if (!SizeFollowsParent(c->rectTransform())) continue;
        c->rectTransform()->layoutState().drawBoundsValid = false;
        ClearFollowerDrawBounds(c);
    }
}

}  // namespace

void CanvasSystem::MarkDraw(GameObject* node) {
    ClearDrawBounds(node);
    GameObject* top = node;
    while (top->parent())
        top = top->parent();
    uint32_t& bits = Bits(top);
    if (bits & kDrawDirty) return;
    bits |= kDrawDirty;
    // Objects under no canvas are not drawn: their changes keep the lists.
    if (Canvas::On(top)) drawDirty_ = true;
}

void CanvasSystem::OnRectChanged(RectTransform& rect, RectChange change) {
    GameObject* node = rect.gameObject();
    if (!node) return;
    MarkDraw(node);
    if (change != RectChange::Shape) return;
    ClearFollowerDrawBounds(node);
    rect.CountFollowing();
    AddBits(node, kChangedX | kChangedY);
    if (!(Bits(node) & kRectDirty)) {
        AddBits(node, kRectDirty);
        MarkAncestors(node);
    }
    if (rebuilding_.root) {
        GameObject* root = LayoutRebuilder::LayoutRoot(node);
        if (root == rebuilding_.root) {
            // Resized by the rebuild under way: its group places its children again; a new
            // width changes the heights (texts wrap), which are measured after the widths.
            // The height passes (3 and 4) only set heights (fitters and groups work on one
            // axis), so the children are placed across in pass 2 alone; a bit left for later
            // would place every child a column resized across again in the next rebuild.
            AddBits(node, rebuilding_.pass >= 3 ? kPlaceY : kPlaceX | kPlaceY);
            if (rebuilding_.pass <= 2)
                for (GameObject* o = node; o; o = o == root ? nullptr : o->parent())
                    AddBits(o, kMeasureY | kStaleY);
            return;
        }
    }
    MarkLayoutInputs(node);
}

void CanvasSystem::OnHierarchyChanged(GameObject& object) {
    MarkDraw(&object);
    ClearFollowerDrawBounds(&object);
    if (!object.parent()) drawDirty_ = true;  // the list of root canvases changed
    // A node that comes back (activated, moved, new) is visited whole: what changed below it
    // while it was away was not looked at.
    // A node being removed leaves its parent's list here (AddBits lists no such node), and a
    // moved one is listed in its new parent when told again after the move.
    AddBits(&object, kRevisit | kInputsChanged);
    object.rectTransform()->CountFollowing();
    if (GameObject* parent = object.parent()) {
        RectTransform::LayoutState& ps = parent->rectTransform()->layoutState();
        ++ps.childrenVersion;
        // Anything but an arrival at the end (activation, a new sibling index, leaving,
        // destruction) may change which children come before others.
        const bool arrivedLast = object.rectTransform()->layoutState().notifiedUnder != parent &&
                                 parent->children().back().get() == &object;
        if (!arrivedLast) ++ps.childrenShuffled;
    }
    object.rectTransform()->layoutState().notifiedUnder = object.parent();
    MarkAncestors(&object);
    MarkLayoutInputs(&object);
    if (object.parent()) MarkLayoutInputs(object.parent());
}

void CanvasSystem::OnComponentEnabledChanged(Component& component, bool enabled) {
    UIBehaviour* ui = AsUi(&component);
    GameObject* node = component.gameObject();
    if (!ui || !node) return;
    const UIBehaviour::Interfaces& i = ui->interfaces();
    if (i.graphic || i.canvas || i.mask || i.raycaster) MarkDraw(node);
    if (i.canvas && !node->parent()) drawDirty_ = true;
    if (i.layoutElement && node->parent()) {
        ++node->parent()->rectTransform()->layoutState().childrenVersion;
        ++node->parent()->rectTransform()->layoutState().childrenShuffled;
    }
    if (i.element || i.controller || i.layoutElement) {
        MarkLayoutInputs(node);
        if (node->parent()) MarkLayoutInputs(node->parent());
    }
    if (enabled) {
        // Its first size check (it reports its size as new).
        AddBits(node, kRectDirty | (i.canvas ? kRevisit : 0));
        MarkAncestors(node);
    }
}

CanvasSystem::Rebuilding CanvasSystem::BeginRebuild(GameObject* root) {
    Rebuilding outer = rebuilding_;
    rebuilding_ = {root, 1};
    return outer;
}

// ---- layout phase ------------------------------------------------------------------------

void CanvasSystem::RunLayout() {
    stats_.layoutRebuilds = 0;
    stats_.layoutNodes = 0;
    stats_.layoutMeasured = 0;
    stats_.layoutPlaced = 0;
    Vector2 screen = screenSize();
    bool everything = firstLayout_;
    firstLayout_ = false;
    // Handlers may add roots; the ones added wait for the next frame.
    size_t count = world_.roots().size();
    for (size_t i = 0; i < count && i < world_.roots().size(); ++i) {
        GameObject* root = world_.roots()[i].get();
        Canvas* canvas = RootCanvas(root);
        if (!canvas) continue;
        canvas->ApplyScreenSize(screen);  // writes (and marks) only what differs
        if (everything || (Bits(root) & kVisit)) LayoutVisit(root, Rect{}, false, everything);
    }
}

void CanvasSystem::LayoutVisit(GameObject* node, const Rect& parentRect, bool inParentGroup,
                               bool revisit) {
    ++stats_.layoutNodes;
    RectTransform* rt = node->rectTransform();
    RectTransform::LayoutState& st = rt->layoutState();
    uint32_t bits = st.bits;
    if (bits & kRevisit) revisit = true;
    // Cleared before the work: marks made below set the bits again, and are seen when this
    // node's children are looked at.
    st.bits &= ~(kSubtree | kRevisit);
    auto rectOf = [&] {
        return ComputeRect(parentRect, rt->anchorMin(), rt->anchorMax(), rt->pivot(),
                           rt->anchoredPosition(), rt->sizeDelta());
    };
    Rect rect = rectOf();

    // Step 1: a layout tree rooted here is rebuilt when it was marked or its size changed (its
    // parent resized it).
    if (!inParentGroup && LayoutUtility::HasController(node)) {
        bool resized = !SameSize(rect.size(), st.knownSize);
        if (resized) st.bits |= kInputsChanged;
        if ((st.bits & kTreeDirty) || resized ||
            (revisit && (st.bits & (kMeasureX | kMeasureY | kStaleX | kStaleY)))) {
            LayoutWork work;
            LayoutRebuilder::RebuildMarked(node, &work);
            ++stats_.layoutRebuilds;
            stats_.layoutMeasured += work.measured;
            stats_.layoutPlaced += work.placed;
            rect = rectOf();  // a fitter may have resized the root
        }
    }
    st.bits &= ~kTreeDirty;

    // Step 2: size notices, when the size changed or the rect was marked.
    Vector2 size = rect.size();
    bool resized = !SameSize(size, st.knownSize);
    if (resized || (bits & kRectDirty) || revisit) {
        for (auto& c : node->components()) {
            UIBehaviour* ui = AsUi(c.get());
            if (ui && ui->isActiveAndEnabled()) ui->CheckDimensions(size);
        }
    }
    st.knownSize = size;
    st.bits &= ~kRectDirty;

    // Step 3: the children with work, and when this node changed size the children whose size
    // follows it (anchors apart on an axis). A child anchored at a point keeps its size when
    // the parent grows, so a long column that grows by one child does not visit the others.
    // Only the listed children can have work, so unless every child is due the list is walked
    // instead of the children, in sibling order (the size handlers run in tree order).
    bool group = LayoutUtility::EnabledGroup(node) != nullptr;
    auto visit = [&](GameObject* child) {
        LayoutVisit(child, rect, group && LayoutUtility::TakesPartInLayout(child), revisit);
    };
    if (revisit || (resized && st.followers > 0)) {
        for (size_t i = 0; i < node->childCount(); ++i) {
            GameObject* child = node->GetChild(i);
            if (!Visitable(child)) continue;
            if (!revisit && !(Bits(child) & kVisit) &&
                !(resized && SizeFollowsParent(child->rectTransform())))
                continue;
            visit(child);
        }
    } else {
        VisitListed(node, visit);
    }
    // Work the children's handlers left behind is picked up in the next frame. The entries
    // without work (or gone away) leave the list.
    std::vector<RectTransform*>& listed = st.listed;
    size_t kept = 0;
    for (size_t i = 0; i < listed.size(); ++i) {
        RectTransform* entry = listed[i];
        if (!entry) continue;
        GameObject* child = entry->gameObject();
        RectTransform::LayoutState& cs = entry->layoutState();
        if (!group) cs.bits &= ~(kChangedX | kChangedY);  // no group reads them
        if (!Visitable(child) || child->parent() != node || !(cs.bits & kWork)) {
            cs.listedIn = nullptr;
            continue;
        }
        if (cs.bits & kVisit) st.bits |= kSubtree;
        cs.listIndex = static_cast<uint32_t>(kept);
        listed[kept++] = entry;
    }
    listed.resize(kept);
}

template <class F>
void CanvasSystem::VisitListed(GameObject* node, F visit) {
    // The slots of the listed children with work, in sibling order. A handler may take a child
    // away (its slot turns null) or list new ones (appended; seen by the check that follows).
    const std::vector<RectTransform*>& listed = node->rectTransform()->layoutState().listed;
    struct Due {
        size_t sibling, slot;
    };
    // A few at most are looked for one by one; past kFew one walk of the children is taken, so
    // they are held on the stack (this runs for every node with work, every frame).
    constexpr size_t kFew = 16;
    std::array<Due, kFew> dueSlots;
    size_t dueCount = 0;
    bool many = false;
    const auto& children = node->children();
    for (size_t slot = 0; slot < listed.size(); ++slot) {
        RectTransform* entry = listed[slot];
        if (!entry || !(entry->layoutState().bits & kVisit)) continue;
        GameObject* child = entry->gameObject();
        if (!Visitable(child) || child->parent() != node) continue;
        if (dueCount == kFew) {
            many = true;
            break;
        }
        dueSlots[dueCount++] = {0, slot};
    }
    if (dueCount == 0) return;
    if (many) {
        // Many: one walk of the children in order is as cheap as finding each one.
        for (size_t i = 0; i < node->childCount(); ++i) {
            GameObject* child = node->GetChild(i);
            if (!Visitable(child) || !(Bits(child) & kVisit)) continue;
            if (child->rectTransform()->layoutState().listedIn != node->rectTransform()) continue;
            visit(child);
        }
        return;
    }
    const std::span<Due> due(dueSlots.data(), dueCount);
    if (due.size() > 1) {
        // Changed children are mostly the last ones: look for each from the end.
        for (Due& d : due) {
            GameObject* child = listed[d.slot]->gameObject();
            size_t i = children.size();
            while (i > 0 && children[i - 1].get() != child)
                --i;
            d.sibling = i;
        }
        std::sort(due.begin(), due.end(),
                  [](const Due& a, const Due& b) { return a.sibling < b.sibling; });
    }
    for (const Due& d : due) {
        RectTransform* entry = d.slot < listed.size() ? listed[d.slot] : nullptr;
        if (!entry) continue;
        GameObject* child = entry->gameObject();
        if (!Visitable(child) || child->parent() != node || !(Bits(child) & kVisit)) continue;
        visit(child);
    }
}

// ---- draw lists --------------------------------------------------------------------------

const std::vector<DrawItem>& CanvasSystem::BuildDrawList() {
    Vector2 output = screenSize();
    const Camera* camera = Camera::main(&world_);
    const uint32_t mask = camera ? camera->cullingMask : ~0u;
    // Another output size or another camera mask places every canvas again.
    bool outputChanged = !(output == drawOutput_) || mask != drawMask_;
    drawMask_ = mask;
    if (!drawDirty_ && !outputChanged) return drawList_;
    drawOutput_ = output;
    std::vector<CanvasList> lists;
    for (auto& r : world_.roots()) {
        GameObject* root = r.get();
        if (!RootCanvas(root)) continue;
        CanvasList list{Ref<GameObject>(root), {}};
        auto known = std::find_if(canvasLists_.begin(), canvasLists_.end(),
                                  [root](const CanvasList& l) { return l.root.Get() == root; });
        if (known != canvasLists_.end() && !outputChanged && !(Bits(root) & kDrawDirty)) {
            list.items = std::move(known->items);
        } else {
            stats_.drawNodesVisited +=
                DrawListBuilder::BuildCanvas(root, output, list.items, mask, true);
            ++stats_.drawListBuilds;
        }
        Bits(root) &= ~kDrawDirty;
        lists.push_back(std::move(list));
    }
    canvasLists_ = std::move(lists);
    drawList_.clear();
    for (const CanvasList& l : canvasLists_)
        drawList_.insert(drawList_.end(), l.items.begin(), l.items.end());
    std::stable_sort(drawList_.begin(), drawList_.end(),
                     [](const DrawItem& a, const DrawItem& b) { return a.order < b.order; });
    drawDirty_ = false;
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
