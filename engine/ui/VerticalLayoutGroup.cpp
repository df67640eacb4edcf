#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine {
namespace {

// Puts a child at `pos` from the parent's left (axis 0) or top (axis 1) edge with `size`,
// anchoring it at the parent's top-left corner. `setSize` false keeps the child's own size.
void PlaceChild(RectTransform* child, int axis, float pos, float size, bool setSize) {
    Vector2 anchor{0, 1};
    if (!(child->anchorMin() == anchor) || !(child->anchorMax() == anchor)) {
        // Re-anchoring must not change the size the child has now.
        Vector2 current = child->rectSize();
        child->SetAnchors(anchor, anchor);
        child->SetSizeDelta(current);
    }
    Vector2 delta = child->sizeDelta();
    if (setSize) {
        if (axis == 0)
            delta.x = size;
        else
            delta.y = size;
        if (!(delta == child->sizeDelta())) child->SetSizeDelta(delta);
    }
    float own = axis == 0 ? child->sizeDelta().x : child->sizeDelta().y;
    Vector2 ap = child->anchoredPosition();
    if (axis == 0)
        ap.x = pos + own * child->pivot().x;
    else
        ap.y = -pos - own * (1 - child->pivot().y);
    if (!(ap == child->anchoredPosition())) child->SetAnchoredPosition(ap);
}

}  // namespace

void VerticalLayoutGroup::Changed(bool differs) {
    if (differs) {
        readAll_[0] = readAll_[1] = true;
        placeAll_[0] = placeAll_[1] = true;
    }
    SetLayoutDirty();
}

void VerticalLayoutGroup::FindChildren(bool appendsMayDo) {
    const auto& all = gameObject()->children();
    const RectTransform::LayoutState& st = rectTransform()->layoutState();
    const size_t kept = children_.size();
    size_t count = 0;
    bool diverged = false;
    // Children only came at the end (made or moved here; nothing else happened to the
    // children since they were found): the ones found stay, and only the new ones are looked
    // at.
    size_t from = 0;
    if (appendsMayDo && found_ && st.childrenShuffled == shuffled_ && all.size() >= scanned_ &&
        (children_.empty() || children_.back().rect)) {
        from = scanned_;
        count = kept;
        diverged = true;
    }
    // Else the children kept from before stay as they were up to the first difference; from
    // there on they are read and placed again (an appended child costs itself alone). The
    // list is checked in place: no copy of a long column.
    for (size_t at = from; at < all.size(); ++at) {
        GameObject* child = all[at].get();
        if (!LayoutUtility::TakesPartInLayout(child)) continue;
        RectTransform* rt = child->rectTransform();
        if (!diverged && count < children_.size() && children_[count].rect == rt) {
            ++count;
            continue;
        }
        if (!diverged) {
            diverged = true;
            Release(count);
        }
        Child fresh;
        fresh.rect = rt;
        rt->layoutState().groupSlot = static_cast<uint32_t>(children_.size());
        rt->SetPlacer(this);
        children_.push_back(fresh);
    }
    bool went = count < kept;       // an old child did not come back at its place
    if (!diverged) Release(count);  // the last ones went
    childrenVersion_ = st.childrenVersion;
    shuffled_ = st.childrenShuffled;
    scanned_ = all.size();
    found_ = true;
    for (int axis = 0; axis < 2; ++axis) {
        if (readAll_[axis]) continue;
        if (count < children_.size()) ReadFrom(count, axis);
        if (axis == 1) {
            SumAlongFrom(count);
        } else if (went) {
            FindLargest();  // a child that went may have been the widest
        } else {
            for (size_t i = count; i < children_.size(); ++i)
                Widen(children_[i].sizes[0]);
        }
    }
}

void VerticalLayoutGroup::Release(size_t first) {
    // The records are whole until here (a destroyed child clears its own), so a child that had
    // its placement put off gets it written before the record goes; the children that are
    // still here are told again when they are found.
    for (size_t i = first; i < children_.size(); ++i) {
        RectTransform* rt = children_[i].rect;
        if (!rt || rt->placer() != this) continue;
        PlaceDeferred(*rt);
        rt->SetPlacer(nullptr);
    }
    children_.resize(first);
}

void VerticalLayoutGroup::FindLargest() {
    for (float& m : max_)
        m = 0;
    for (const Child& c : children_)
        Widen(c.sizes[0]);
}

void VerticalLayoutGroup::Widen(const Sizes& s) {
    max_[0] = std::max(max_[0], s.min);
    max_[1] = std::max(max_[1], s.preferred);
    max_[2] = std::max(max_[2], s.flexible);
}

void VerticalLayoutGroup::ReadFrom(size_t first, int axis) {
    for (size_t i = first; i < children_.size(); ++i) {
        Child& c = children_[i];
        c.sizes[axis] = ChildSizes(c.rect, axis);
        c.rect->layoutState().bits &= ~LayoutBits::Changed(axis);
        Due(i, axis);
    }
}

void VerticalLayoutGroup::SumAlongFrom(size_t first) {
    float min = 0, preferred = 0, flexible = 0;
    if (first > 0 && first <= children_.size()) {
        const Child& before = children_[first - 1];
        min = before.sumMin;
        preferred = before.sumPreferred;
        flexible = before.sumFlexible;
    }
    for (size_t i = first; i < children_.size(); ++i) {
        Child& c = children_[i];
        min += c.sizes[1].min;
        preferred += c.sizes[1].preferred;
        flexible += c.sizes[1].flexible;
        c.sumMin = min;
        c.sumPreferred = preferred;
        c.sumFlexible = flexible;
    }
}

void VerticalLayoutGroup::Due(size_t index, int axis) {
    if (axis == 0) {
        if (!placeAll_[0]) dueAcross_.push_back(index);
    } else {
        dueAlong_ = std::min(dueAlong_, index);
    }
}

void VerticalLayoutGroup::Refresh(int axis) {
    RectTransform::LayoutState& st = rectTransform()->layoutState();
    if (st.bits & LayoutBits::kFromScratch) {
        readAll_[0] = readAll_[1] = true;
        placeAll_[0] = placeAll_[1] = true;
        found_ = false;
        st.bits &= ~LayoutBits::kFromScratch;
    }
    if (!found_ || st.childrenVersion != childrenVersion_) FindChildren(true);
    // A listed child that started or stopped taking part (it ignores layout now, say), or one
    // that the appends alone do not explain: the children are found again, all of them.
    for (size_t i = 0; i < st.listed.size(); ++i) {
        RectTransform* entry = st.listed[i];
        if (!entry || !entry->gameObject() || entry->gameObject()->parent() != gameObject())
            continue;
        uint32_t slot = entry->layoutState().groupSlot;
        bool member = slot < children_.size() && children_[slot].rect == entry;
        if (member != LayoutUtility::TakesPartInLayout(entry->gameObject())) {
            FindChildren(false);
            break;
        }
    }
    if (readAll_[axis]) {
        placeAll_[axis] = true;
        ReadFrom(0, axis);
        if (axis == 0) FindLargest();
        if (axis == 1) SumAlongFrom(0);
        readAll_[axis] = false;
        return;
    }
    // The children marked as changed: read again; placed again when their sizes differ or
    // something else than this group changed their rect.
    size_t firstSum = SIZE_MAX;
    bool lowered = false;
    for (size_t i = 0; i < st.listed.size(); ++i) {
        RectTransform* entry = st.listed[i];
        if (!entry) continue;
        uint32_t& bits = entry->layoutState().bits;
        if (!(bits & LayoutBits::Changed(axis))) continue;
        uint32_t slot = entry->layoutState().groupSlot;
        if (slot >= children_.size() || children_[slot].rect != entry) continue;
        Child& c = children_[slot];
        Sizes now = ChildSizes(entry, axis);
        bits &= ~LayoutBits::Changed(axis);
        bool resized = !(now == c.sizes[axis]);
        if (resized && axis == 0) {
            const Sizes& was = c.sizes[0];
            lowered = lowered || (was.min == max_[0] && now.min < was.min) ||
                      (was.preferred == max_[1] && now.preferred < was.preferred) ||
                      (was.flexible == max_[2] && now.flexible < was.flexible);
            Widen(now);
        }
        c.sizes[axis] = now;
        if (resized) firstSum = std::min<size_t>(firstSum, slot);
        if (resized) Due(slot, axis);
        // Changed by someone else since this group placed it (resized by hand): placed again
        // on both axes, as a layout from scratch would.
        if (entry->version() != c.placedVersion) {
            Due(slot, 0);
            Due(slot, 1);
        }
    }
    if (axis == 0 && lowered) FindLargest();
    if (axis == 1 && firstSum != SIZE_MAX) SumAlongFrom(firstSum);
}

VerticalLayoutGroup::Sizes VerticalLayoutGroup::ChildSizes(RectTransform* child, int axis) const {
    bool control = axis == 0 ? childControlWidth_ : childControlHeight_;
    bool expand = axis == 0 ? childForceExpandWidth_ : childForceExpandHeight_;
    Sizes s;
    if (control) {
        s = LayoutUtility::CachedSizes(child, axis);
    } else {
        Vector2 size = child->rectSize();
        s.min = s.preferred = axis == 0 ? size.x : size.y;
        s.flexible = 0;
    }
    if (expand) s.flexible = std::max(s.flexible, 1.0f);
    return s;
}

void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    Refresh(0);
    Sizes total{max_[0], max_[1], max_[2]};
    total.min += padding_.horizontal();
    total.preferred = std::max(total.min, total.preferred + padding_.horizontal());
    total_[0] = total;
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    Refresh(1);
    Sizes total;
    if (!children_.empty()) {
        const Child& last = children_.back();
        total = {last.sumMin, last.sumPreferred, last.sumFlexible};
    }
    float gaps = children_.empty() ? 0 : spacing_ * static_cast<float>(children_.size() - 1);
    total.min = std::max(0.0f, total.min + gaps) + padding_.vertical();
    total.preferred = std::max(0.0f, total.preferred + gaps) + padding_.vertical();
    total.preferred = std::max(total.min, total.preferred);
    total_[1] = total;
}

void VerticalLayoutGroup::SetLayoutHorizontal() {
    Refresh(0);
    float inner = rectTransform()->rectSize().x - padding_.horizontal();
    float alignX = AnchorFraction(childAlignment_).x;
    auto place = [&](Child& c) {
        const Sizes& s = c.sizes[0];
        float size = s.preferred;
        if (childControlWidth_) {
            float upper = s.flexible > 0 ? std::max(inner, s.min) : s.preferred;
            size = std::clamp(inner, s.min, std::max(s.min, upper));
        }
        float pos = padding_.left + (inner - size) * alignX;
        PlaceChild(c.rect, 0, pos, size, childControlWidth_);
        c.placedVersion = c.rect->version();
    };
    Across across{inner, alignX, padding_.left};
    if (placeAll_[0] || !(across == across_)) {
        for (Child& c : children_)
            place(c);
    } else {
        for (size_t i : dueAcross_)
            if (i < children_.size()) place(children_[i]);
    }
    across_ = across;
    placeAll_[0] = false;
    dueAcross_.clear();
}

void VerticalLayoutGroup::SetLayoutVertical() {
    Refresh(1);
    const size_t n = children_.size();
    float available = rectTransform()->rectSize().y - padding_.vertical();
    Sizes total;
    if (n > 0)
        total = {children_.back().sumMin, children_.back().sumPreferred,
                 children_.back().sumFlexible};
    float gaps = n == 0 ? 0 : spacing_ * static_cast<float>(n - 1);

    // Free space goes to flexible children (childForceExpand makes every child flexible); a
    // shortage shrinks controlled children from their preferred towards their minimum height
    // by the same fraction.
    float freeSpace = available - gaps - total.preferred;
    float shrink = 1;  // 1 = preferred, 0 = minimum
    if (childControlHeight_ && freeSpace < 0 && total.preferred > total.min)
        shrink =
            std::clamp((available - gaps - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    bool grow = freeSpace > 0 && total.flexible > 0;

    // A stack shorter than the room is aligned as a whole; a child that keeps its own height is
    // aligned inside its slot.
    float alignY = AnchorFraction(childAlignment_).y;
    float start = padding_.top;
    if (alignY != 0) {
        float used = gaps + Shrunk(total.min, total.preferred, shrink, childControlHeight_) +
                     (grow ? freeSpace : 0);
        if (used < available) start += (available - used) * alignY;
    }

    // When the start, spacing, shrinking or share of free space changed, every child moves:
    // those that did not change themselves are written when their rect is next read
    // (PlaceDeferred), unless the group sets their heights. Else the children from the first
    // one that changed on are placed.
    Along along{
        start, spacing_,           shrink, grow ? freeSpace : 0, grow ? total.flexible : 0, alignY,
        grow,  childControlHeight_};
    const bool moved = placeAll_[1] || !(along == along_);
    along_ = along;
    size_t first = placeAll_[1] ? 0 : std::min(dueAlong_, n);
    if (moved) {
        ++epoch;
        if (childControlHeight_) first = 0;
        if (first > 0) SetDrawDirty();  // the others moved, though none was written
    }
    for (size_t i = first; i < n; ++i)
        Place(i);
    placeAll_[1] = false;
    dueAlong_ = SIZE_MAX;
}

float VerticalLayoutGroup::Shrunk(float min, float preferred, float shrink, bool control) {
    if (!control || shrink == 1) return preferred;
    return min + (preferred - min) * shrink;
}

void VerticalLayoutGroup::Place(size_t i) {
    // The slot of child i follows from the running sums before it, so any child is placed
    // without its neighbours; a layout from scratch makes the same additions.
    const Along& a = along_;
    Child& c = children_[i];
    const Sizes& s = c.sizes[1];
    float before = 0, slot = Shrunk(s.min, s.preferred, a.shrink, a.control);
    if (i > 0) {
        const Child& p = children_[i - 1];
        before = Shrunk(p.sumMin, p.sumPreferred, a.shrink, a.control);
        if (a.grow) before += a.freeSpace * p.sumFlexible / a.flexible;
    }
    if (a.grow) slot += a.freeSpace * s.flexible / a.flexible;
    float pos = a.start + before + a.spacing * static_cast<float>(i);
    if (a.control)
        PlaceChild(c.rect, 1, pos, slot, true);
    else
        PlaceChild(c.rect, 1, pos + (slot - s.preferred) * a.alignY, s.preferred, false);
    c.placedEpoch = epoch;
    c.placedVersion = c.rect->version();
}

void VerticalLayoutGroup::PlaceDeferred(RectTransform& child) {
    child.MarkSettled();
    uint32_t slot = child.layoutState().groupSlot;
    if (slot >= children_.size() || children_[slot].rect != &child) {
        child.SetPlacer(nullptr);  // no longer one of this group's children
        return;
    }
    if (children_[slot].placedEpoch != epoch) Place(slot);
    if (child.gameObject()->parent() != gameObject()) child.SetPlacer(nullptr);
}

VerticalLayoutGroup::~VerticalLayoutGroup() {
    // An object dies children first, so this walk finds children only when the group alone
    // goes.
    GameObject* owner = gameObject();
    if (!owner) return;
    for (auto& child : owner->children()) {
        RectTransform* rt = child->rectTransform();
        if (rt->placer() != this) continue;
        PlaceDeferred(*rt);
        rt->SetPlacer(nullptr);
    }
}

void VerticalLayoutGroup::Forget(RectTransform& child) {
    uint32_t slot = child.layoutState().groupSlot;
    if (slot < children_.size() && children_[slot].rect == &child) children_[slot].rect = nullptr;
}

}  // namespace Engine
