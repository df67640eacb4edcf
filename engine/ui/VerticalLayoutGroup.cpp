#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/LayoutRebuilder.h"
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

const std::vector<RectTransform*>& VerticalLayoutGroup::LayoutChildren() {
    uint64_t rebuild = LayoutRebuilder::CurrentRebuild();
    if (rebuild != 0 && rebuild == childrenRebuild_) return children_;
    children_.clear();
    for (auto& child : gameObject()->children())
        if (LayoutUtility::TakesPartInLayout(child.get()))
            children_.push_back(child->rectTransform());
    childrenRebuild_ = rebuild;
    return children_;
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
    Sizes total;
    for (RectTransform* child : LayoutChildren()) {
        Sizes s = ChildSizes(child, 0);
        total.min = std::max(total.min, s.min);
        total.preferred = std::max(total.preferred, s.preferred);
        total.flexible = std::max(total.flexible, s.flexible);
    }
    total.min += padding_.horizontal();
    total.preferred = std::max(total.min, total.preferred + padding_.horizontal());
    total_[0] = total;
}

void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    Sizes total;
    const std::vector<RectTransform*>& children = LayoutChildren();
    for (RectTransform* child : children) {
        Sizes s = ChildSizes(child, 1);
        total.min += s.min;
        total.preferred += s.preferred;
        total.flexible += s.flexible;
    }
    float gaps = children.empty() ? 0 : spacing_ * static_cast<float>(children.size() - 1);
    total.min = std::max(0.0f, total.min + gaps) + padding_.vertical();
    total.preferred = std::max(0.0f, total.preferred + gaps) + padding_.vertical();
    total.preferred = std::max(total.min, total.preferred);
    total_[1] = total;
}

void VerticalLayoutGroup::SetLayoutHorizontal() {
    float inner = rectTransform()->rectSize().x - padding_.horizontal();
    float alignX = AnchorFraction(childAlignment_).x;
    for (RectTransform* child : LayoutChildren()) {
        Sizes s = ChildSizes(child, 0);
        float size = s.preferred;
        if (childControlWidth_) {
            float upper = s.flexible > 0 ? std::max(inner, s.min) : s.preferred;
            size = std::clamp(inner, s.min, std::max(s.min, upper));
        }
        float pos = padding_.left + (inner - size) * alignX;
        PlaceChild(child, 0, pos, size, childControlWidth_);
    }
}

void VerticalLayoutGroup::SetLayoutVertical() {
    const std::vector<RectTransform*>& children = LayoutChildren();
    float available = rectTransform()->rectSize().y - padding_.vertical();

    // Pass 1: the sizes every child asks for along the stack.
    std::vector<Sizes> sizes;
    Sizes total;
    for (RectTransform* child : children) {
        sizes.push_back(ChildSizes(child, 1));
        total.min += sizes.back().min;
        total.preferred += sizes.back().preferred;
        total.flexible += sizes.back().flexible;
    }
    assert(sizes.size() == children.size());
    float gaps = children.empty() ? 0 : spacing_ * static_cast<float>(children.size() - 1);

    // Pass 2: the slot of each child. Free space goes to flexible children (childForceExpand
    // makes every child flexible); a shortage shrinks controlled children from their preferred
    // towards their minimum height by the same fraction.
    std::vector<float> slot(children.size());
    float freeSpace = available - gaps - total.preferred;
    float shrink = 1;  // 1 = preferred, 0 = minimum
    if (childControlHeight_ && freeSpace < 0 && total.preferred > total.min)
        shrink =
            std::clamp((available - gaps - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (size_t i = 0; i < children.size(); ++i) {
        const Sizes& s = sizes[i];
        float size = childControlHeight_ ? s.min + (s.preferred - s.min) * shrink : s.preferred;
        if (freeSpace > 0 && total.flexible > 0) size += freeSpace * s.flexible / total.flexible;
        slot[i] = size;
    }

    // Pass 3: place them from the top. A stack shorter than the room is aligned as a whole; a
    // child that keeps its own height is aligned inside its slot.
    float used = gaps;
    for (float g : slot)
        used += g;
    float alignY = AnchorFraction(childAlignment_).y;
    float pos = padding_.top;
    if (used < available) pos += (available - used) * alignY;
    for (size_t i = 0; i < children.size(); ++i) {
        if (childControlHeight_) {
            PlaceChild(children[i], 1, pos, slot[i], true);
        } else {
            float own = sizes[i].preferred;
            PlaceChild(children[i], 1, pos + (slot[i] - own) * alignY, own, false);
        }
        pos += slot[i] + spacing_;
    }
}

}  // namespace Engine
