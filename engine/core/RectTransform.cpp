/*
 * Computes a node's rectangle, size and scale on demand by walking up its parents; no world-space
 * result is stored. Setters change the stored anchors, position and size, then call Touch, which
 * bumps the version and notifies the world's observers. Reading anchoredPosition() first brings in
 * a placement that a layout group put off, so code here calls it, directly or through a derived
 * getter, before using the raw position field. The listing and counting methods keep the links
 * between parent and child used by layout, and the destructor undoes them.
 */
#include "engine/core/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace Engine {

// Example on one axis: a parent at 0 with size 200, anchors 0 and 1, pivot 0.5, position 0 and
// sizeDelta -20 gives size 180, reference 100 and a lower edge of 100 - 90 = 10.
Rect ComputeRect(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                 Vector2 anchoredPosition, Vector2 sizeDelta) {
    Vector2 parentSize = parent.size();
    Vector2 size = parentSize * (anchorMax - anchorMin) + sizeDelta;
    Vector2 cornerMin = Vector2{parent.x, parent.y} + parentSize * anchorMin;
    Vector2 cornerMax = Vector2{parent.x, parent.y} + parentSize * anchorMax;
    Vector2 reference{cornerMin.x + (cornerMax.x - cornerMin.x) * pivot.x,
                      cornerMin.y + (cornerMax.y - cornerMin.y) * pivot.y};
    Vector2 pivotPoint = reference + anchoredPosition;
    Vector2 min = pivotPoint - size * pivot;
    return {min.x, min.y, size.x, size.y};
}

RectTransform::~RectTransform() {
    if (placer_) placer_->Forget(*this);
    // Both sides let go, so no pointer outlives what it points to even when a node moved while
    // nobody watched: the entries this node lists forget it, and it leaves the list holding it
    // (objects die children first, and a dying child leaves its slot, so both are alive here).
    for (RectTransform* entry : layout_.listed)
        if (entry && entry->layout_.listedIn == this) entry->layout_.listedIn = nullptr;
    Unlist();
    // The weak handle reads null if that parent is already gone, and then there is no count left
    // to correct.
    if (GameObject* counted = layout_.countedIn.Get())
        --counted->rectTransform()->layout_.followers;
}

void RectTransform::ListInParent() {
    GameObject* o = gameObject();
    GameObject* parent = o && !o->destroyPending() ? o->parent() : nullptr;
    RectTransform* want = parent ? parent->rectTransform() : nullptr;
    // Being listed already is the common cheap exit, and it also keeps a node from appearing twice
    // in one list.
    if (layout_.listedIn == want) return;
    Unlist();
    if (!want) return;
    layout_.listedIn = want;
    // The index must be taken before the push, while the list's size is still the slot this node
    // will get.
    layout_.listIndex = static_cast<uint32_t>(want->layout_.listed.size());
    want->layout_.listed.push_back(this);
}

void RectTransform::Unlist() {
    RectTransform* in = layout_.listedIn;
    if (!in) return;
    auto& list = in->layout_.listed;
    // The slot is nulled, not erased, because erasing would shift the siblings and make their
    // stored listIndex wrong. The check keeps a stale index from clearing another node's entry.
    if (layout_.listIndex < list.size() && list[layout_.listIndex] == this)
        list[layout_.listIndex] = nullptr;
    layout_.listedIn = nullptr;
}

void RectTransform::CountFollowing() {
    GameObject* o = gameObject();
    GameObject* parent = o && !o->destroyPending() ? o->parent() : nullptr;
    bool follows = !(anchorMin_ == anchorMax_);
    // A node with equal anchors has a size independent of its parent, so it is counted nowhere.
    // Comparing with the parent counted last makes repeated calls harmless.
    GameObject* want = parent && follows ? parent : nullptr;
    GameObject* counted = layout_.countedIn.Get();
    if (counted == want) return;
    if (counted) --counted->rectTransform()->layout_.followers;
    if (want) ++want->rectTransform()->layout_.followers;
    layout_.countedIn = want;
}

void RectTransform::Touch(RectChange change) {
    ++version_;
    GameObject* o = gameObject();
    if (!o || !o->world()) return;
    for (SceneObserver* observer : o->world()->sceneObservers())
        observer->OnRectChanged(*this, change);
}

Rect RectTransform::ParentRect() const {
    GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    if (!parent) return {};
    return parent->rectTransform()->WorldRect();
}

// Recurses through ParentRect to the root, so the cost grows with depth.
Rect RectTransform::WorldRect() const {
    return ComputeRect(ParentRect(), anchorMin_, anchorMax_, pivot_, anchoredPosition(),
                       sizeDelta_);
}

Vector2 RectTransform::rectSize() const {
    Vector2 span = anchorMax_ - anchorMin_;
    // Stops the climb only when both axes have coinciding anchors; one stretched axis is enough to
    // ask the parent.
    if (span.x == 0 && span.y == 0) return sizeDelta_;
    GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
    Vector2 parentSize = parent ? parent->rectTransform()->rectSize() : Vector2{0, 0};
    return parentSize * span + sizeDelta_;
}

Vector2 RectTransform::WorldScale() const {
    Vector2 s{localScale_.x, localScale_.y};
    for (GameObject* p = gameObject() ? gameObject()->parent() : nullptr; p; p = p->parent()) {
        Vector3 ps = p->rectTransform()->localScale();
        s = s * Vector2{ps.x, ps.y};
    }
    return s;
}

// offsetMin = lower-left corner relative to the lower-left anchor point
//           = anchoredPosition - sizeDelta * pivot   (the parent-size terms cancel out)
Vector2 RectTransform::offsetMin() const {
    return anchoredPosition() - sizeDelta_ * pivot_;
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + sizeDelta_ * (Vector2{1, 1} - pivot_);
}

void RectTransform::SetOffsetMin(Vector2 v) {
    // offsetMin() settles a put-off placement, so it must run before sizeDelta_ changes. With
    // pivot 0.5, size 100 and position 0, moving the lower edge from -50 to -30 gives size 80 and
    // position 10, and the upper edge stays at 50.
    Vector2 offset = v - offsetMin();
    sizeDelta_ -= offset;
    Vector2 ap = anchoredPosition() + offset * (Vector2{1, 1} - pivot_);
    anchoredPosition_ = {ap.x, ap.y, anchoredPosition_.z};
    Touch(RectChange::Shape);
}

void RectTransform::SetOffsetMax(Vector2 v) {
    Vector2 offset = v - offsetMax();
    sizeDelta_ += offset;
    Vector2 ap = anchoredPosition() + offset * pivot_;
    anchoredPosition_ = {ap.x, ap.y, anchoredPosition_.z};
    Touch(RectChange::Shape);
}

Vector3 RectTransform::localPosition() const {
    // This node's pivot point less the parent's, in which the parent's own place cancels out:
    // only the parent's size is needed, not where it is.
    GameObject* p = gameObject() ? gameObject()->parent() : nullptr;
    // For a root the parent size is zero, so the result is just the anchored position.
    Vector2 parentSize = p ? p->rectTransform()->rectSize() : Vector2{0, 0};
    Vector2 parentPivot = p ? p->rectTransform()->pivot() : Vector2{0, 0};
    Vector2 reference{anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x,
                      anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y};
    Vector2 local = parentSize * (reference - parentPivot) + anchoredPosition();
    return {local.x, local.y, anchoredPosition_.z};
}

void RectTransform::SetLocalPosition(Vector3 v) {
    // Local and anchored position differ by an offset that does not depend on the position, so
    // adding the difference is enough: going from 30 to 50 adds 20 whatever the anchors are.
    Vector3 current = localPosition();
    anchoredPosition_ = {anchoredPosition_.x + (v.x - current.x),
                         anchoredPosition_.y + (v.y - current.y), v.z};
    Touch(RectChange::Position);
}

}  // namespace Engine
