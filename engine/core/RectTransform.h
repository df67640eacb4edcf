#pragma once
// The rectangle of a UI node, relative to its parent's rectangle (y grows upward).
//   size        = parentSize * (anchorMax - anchorMin) + sizeDelta
//   pivot point = lerp(parent corners at anchorMin..anchorMax, pivot) + anchoredPosition
//   offsetMin / offsetMax = the lower-left / upper-right corners relative to the anchor corners;
//   setting them changes anchoredPosition and sizeDelta together.
//   localPosition = the pivot point relative to the parent's pivot point.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObserver.h"

namespace Engine {

// The pure layout function: the rect of a node inside `parent` (both in the same space).
Rect ComputeRect(const Rect& parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                 Vector2 anchoredPosition, Vector2 sizeDelta);

class RectTransform;

// A layout group that puts off moving a child until something reads where the child is. A long
// column that moves as a whole (its free space or its start changed) then costs a few numbers per
// child, not a write and a change notice per child. The group bumps `epoch` whenever it puts a
// placement off; a child whose settled epoch differs asks the group for its position before any
// read or write of its rect. A group that goes writes what it put off and detaches itself
// from the children still there; a child that goes tells the group (Forget).
class DeferredPlacer {
public:
    // Writes the child's put-off placement, if it has one; called once per epoch and child.
    virtual void PlaceDeferred(RectTransform& child) = 0;
    // The child is being destroyed.
    virtual void Forget(RectTransform& child) = 0;
    uint32_t epoch = 0;

protected:
    ~DeferredPlacer() = default;
};

class RectTransform final : public Component {
public:
    std::string_view TypeName() const override { return "RectTransform"; }

    Vector2 anchorMin() const { return anchorMin_; }
    Vector2 anchorMax() const { return anchorMax_; }
    Vector2 pivot() const { return pivot_; }
    Vector2 anchoredPosition() const {
        Settle();
        return anchoredPosition_.xy();
    }
    Vector3 anchoredPosition3D() const {
        Settle();
        return anchoredPosition_;
    }
    Vector2 sizeDelta() const { return sizeDelta_; }
    Vector3 localScale() const { return localScale_; }
    // The node's turn relative to its parent in degrees (Matrix3::FromEuler). The UI draws
    // rects upright whatever it is; cameras, colliders and grid cells take their axes from it.
    Vector3 localEulerAngles() const { return localEulerAngles_; }
    void SetLocalEulerAngles(Vector3 degrees) { localEulerAngles_ = degrees; }

    void SetAnchorMin(Vector2 v) {
        Settle();
        anchorMin_ = v;
        Touch(RectChange::Shape);
    }
    void SetAnchorMax(Vector2 v) {
        Settle();
        anchorMax_ = v;
        Touch(RectChange::Shape);
    }
    void SetAnchors(Vector2 min, Vector2 max) {
        Settle();
        anchorMin_ = min;
        anchorMax_ = max;
        Touch(RectChange::Shape);
    }
    void SetPivot(Vector2 v) {
        Settle();
        pivot_ = v;
        Touch(RectChange::Shape);
    }
    void SetAnchoredPosition(Vector2 v) {
        Settle();
        anchoredPosition_ = {v.x, v.y, anchoredPosition_.z};
        Touch(RectChange::Position);
    }
    void SetAnchoredPosition3D(Vector3 v) {
        Settle();
        anchoredPosition_ = v;
        Touch(RectChange::Position);
    }
    void SetSizeDelta(Vector2 v) {
        Settle();
        sizeDelta_ = v;
        Touch(RectChange::Shape);
    }
    void SetLocalScale(Vector3 v) {
        localScale_ = v;
        Touch(RectChange::Scale);
    }

    // Derived views; they read the parent's rect.
    Vector2 offsetMin() const;
    Vector2 offsetMax() const;
    void SetOffsetMin(Vector2 v);
    void SetOffsetMax(Vector2 v);
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 v);

    // The parent's rect in this node's parent space (a root's parent is the zero rect).
    Rect ParentRect() const;
    // This node's rect in its parent's space, i.e. relative to the parent's lower-left corner
    // being at ParentRect().
    Rect rect() const {
        return ComputeRect(ParentRect(), anchorMin_, anchorMax_, pivot_, anchoredPosition(),
                           sizeDelta_);
    }
    // The size of rect(), found without positions: an axis whose anchors coincide needs no
    // parent, so layout reads it in O(1) instead of walking to the root.
    Vector2 rectSize() const;
    // The rect in canvas space, ignoring scale (layout space).
    Rect WorldRect() const;
    // Product of this node's and its ancestors' scales.
    Vector2 WorldScale() const;

    // The layout group that may have put off this node's placement (null: none), and the
    // epoch of that group this node is settled with.
    void SetPlacer(DeferredPlacer* placer) {
        placer_ = placer;
        settledEpoch_ = placer ? placer->epoch : 0;
    }
    DeferredPlacer* placer() const { return placer_; }
    // Writes a put-off placement and forgets the group (the node moves to another parent).
    void LeavePlacer() {
        Settle();
        placer_ = nullptr;
    }
    void MarkSettled() { settledEpoch_ = placer_ ? placer_->epoch : 0; }

    // Bumped on every change; lets layout and render caches notice a change cheaply.
    uint64_t version() const { return version_; }

    // What the UI's layout pass keeps per node: which of its work is due (bits it defines) and
    // what it measured. A new node starts with everything due.
    //
    // So that a long column is not scanned for the few children that have work, each node
    // lists the children that may have bits set (`listed`, in the order they were listed; a
    // slot is null once its child left). A child is listed once: `listedIn` is the node whose
    // list holds it. The UI lists a node whenever it sets bits on it and drops entries without
    // work when it walks a list; a node leaves the list when it is destroyed or moved away.
    // `followers` counts the children whose size follows this node's (anchors apart), so a
    // resize visits all children only when there may be one.
    struct LayoutState {
        uint32_t bits = ~0u;
        Vector2 knownSize{-1, -1};  // the size at the last layout phase
        float min[2] = {0, 0};
        float preferred[2] = {0, 0};
        float flexible[2] = {0, 0};
        std::vector<RectTransform*> listed;
        RectTransform* listedIn = nullptr;
        uint32_t listIndex = 0;
        Ref<GameObject> countedIn;  // the parent whose `followers` counts this node
        uint32_t followers = 0;
        // Bumped when a child comes, goes, moves, or is activated or deactivated, or a layout
        // element on a child is enabled or disabled; a layout group finds its children again.
        uint32_t childrenVersion = 0;
        // Bumped with childrenVersion, except when a child arrives as the last one (made here,
        // or moved here from elsewhere): a group that sees only appends keeps what it found.
        uint32_t childrenShuffled = 0;
        const GameObject* notifiedUnder = nullptr;  // the parent at this node's last change
        uint32_t groupSlot = 0;  // the place of this node in its parent group's child list
        // The box around this node's rect and every active descendant's, in this node's parent
        // space before the parent's scale, relative to the lower-left corner of this node's rect
        // (so that it stays true while the node only moves); the draw-list walk keeps it and
        // skips a subtree whose box is outside the clip. Cleared on any change under the node.
        Rect drawBounds{};
        bool drawBoundsValid = false;
    };
    LayoutState& layoutState() { return layout_; }
    const LayoutState& layoutState() const { return layout_; }
    // Puts this node in its parent's list (leaving the list of a former parent); a node being
    // destroyed, or a root, is in no list.
    void ListInParent();
    // Takes this node out of the list that holds it.
    void Unlist();
    // Brings the parent's follower count up to date with this node's anchors and parent.
    void CountFollowing();

    ~RectTransform() override;

private:
    void Touch(RectChange change);
    // Brings a put-off placement in before the rect is read or written.
    void Settle() const {
        if (placer_ && placer_->epoch != settledEpoch_) [[unlikely]]
            placer_->PlaceDeferred(const_cast<RectTransform&>(*this));
    }

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector3 anchoredPosition_{};
    Vector2 sizeDelta_{100, 100};
    Vector3 localScale_{1, 1, 1};
    Vector3 localEulerAngles_{};
    uint64_t version_ = 0;
    DeferredPlacer* placer_ = nullptr;
    uint32_t settledEpoch_ = 0;
    LayoutState layout_;
};

}  // namespace Engine
