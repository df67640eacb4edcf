#pragma once
// Stacks the children that take part in layout from the top down, inside the padding, with
// `spacing` between neighbours (negative spacing overlaps them; chat lists use it).
//
// Across (x): with childControlWidth each child gets the inner width clamped between its minimum
// and its preferred width (or the full inner width with childForceExpandWidth); otherwise it keeps
// its own width. Along (y): with childControlHeight each child gets its preferred height, plus a
// share of the free space when childForceExpandHeight (or its flexible size) asks for it, shrunk
// towards its minimum when space is short; otherwise it keeps its own height. `childAlignment`
// places the children across and, when they do not fill the height, the whole stack along.
// Placed children are anchored at the parent's top-left corner.
//
// As a layout element it asks for the padding plus the widest child, and for the padding plus
// the stacked heights and spacings.
#include <cstdint>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class RectTransform;

class VerticalLayoutGroup : public UIBehaviour, public ILayoutElement, public ILayoutGroup {
public:
    VerticalLayoutGroup() = default;
    std::string_view TypeName() const override { return "VerticalLayoutGroup"; }

    const RectOffset& padding() const { return padding_; }
    void SetPadding(RectOffset padding) {
        padding_ = padding;
        SetLayoutDirty();
    }
    float spacing() const { return spacing_; }
    void SetSpacing(float spacing) {
        spacing_ = spacing;
        SetLayoutDirty();
    }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor a) {
        childAlignment_ = a;
        SetLayoutDirty();
    }
    bool childControlWidth() const { return childControlWidth_; }
    void SetChildControlWidth(bool v) {
        childControlWidth_ = v;
        SetLayoutDirty();
    }
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool v) {
        childControlHeight_ = v;
        SetLayoutDirty();
    }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool v) {
        childForceExpandWidth_ = v;
        SetLayoutDirty();
    }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool v) {
        childForceExpandHeight_ = v;
        SetLayoutDirty();
    }

    // ILayoutElement
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    float minWidth() const override { return total_[0].min; }
    float preferredWidth() const override { return total_[0].preferred; }
    float flexibleWidth() const override { return total_[0].flexible; }
    float minHeight() const override { return total_[1].min; }
    float preferredHeight() const override { return total_[1].preferred; }
    float flexibleHeight() const override { return total_[1].flexible; }

    // ILayoutGroup
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

    static void Reflect(TypeBuilder<VerticalLayoutGroup>& t) {
        t.Name("VerticalLayoutGroup")
            .Field("padding", &VerticalLayoutGroup::padding_)
            .Field("spacing", &VerticalLayoutGroup::spacing_)
            .Field("childAlignment", &VerticalLayoutGroup::childAlignment_)
            .Field("childControlWidth", &VerticalLayoutGroup::childControlWidth_)
            .Field("childControlHeight", &VerticalLayoutGroup::childControlHeight_)
            .Field("childForceExpandWidth", &VerticalLayoutGroup::childForceExpandWidth_)
            .Field("childForceExpandHeight", &VerticalLayoutGroup::childForceExpandHeight_);
    }

private:
    using Sizes = LayoutUtility::Sizes;
    // The sizes of one child along an axis as this group sees them.
    Sizes ChildSizes(RectTransform* child, int axis) const;
    // The children that take part in the layout. Inside a rebuild the list is found once and
    // shared by the four passes (a long column is not scanned four times); outside one it is
    // found on every call.
    const std::vector<RectTransform*>& LayoutChildren();

    RectOffset padding_;
    float spacing_ = 0;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;

    Sizes total_[2];
    std::vector<RectTransform*> children_;
    uint64_t childrenRebuild_ = 0;  // the rebuild `children_` was found in; 0 = none
};

}  // namespace Engine
