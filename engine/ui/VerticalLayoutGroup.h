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
//
// Between rebuilds it keeps its children, the sizes it read from each and the running sums
// along the stack, so a rebuild reads only the children marked as changed and places only what
// moves: across, the changed children (all when the width, padding or alignment changed);
// along, the children from the first changed one on. When the start, spacing, shrinking or the
// share of free space changed (with childForceExpandHeight every child then really moves), the
// children that keep their own height and did not change themselves are not written: each is
// placed when its rect is next read or written (DeferredPlacer), from the running sums before it,
// so a chat column that moves as a whole costs nothing per bubble until the bubbles are looked
// at. The results are those of a layout from scratch, to the float: sums are made in the same
// order, from the first child, and every child's place is found by the same additions.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/RectTransform.h"
#include "engine/core/Reflection.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class RectTransform;

class VerticalLayoutGroup : public UIBehaviour,
                            public ILayoutElement,
                            public ILayoutGroup,
                            public DeferredPlacer {
public:
    VerticalLayoutGroup() { AddTraits(kLayoutGroupTrait); }
    VerticalLayoutGroup(const VerticalLayoutGroup&) = delete;
    VerticalLayoutGroup& operator=(const VerticalLayoutGroup&) = delete;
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
        bool differs = !(childControlWidth_ == v);
        childControlWidth_ = v;
        Changed(differs);
    }
    bool childControlHeight() const { return childControlHeight_; }
    void SetChildControlHeight(bool v) {
        bool differs = !(childControlHeight_ == v);
        childControlHeight_ = v;
        Changed(differs);
    }
    bool childForceExpandWidth() const { return childForceExpandWidth_; }
    void SetChildForceExpandWidth(bool v) {
        bool differs = !(childForceExpandWidth_ == v);
        childForceExpandWidth_ = v;
        Changed(differs);
    }
    bool childForceExpandHeight() const { return childForceExpandHeight_; }
    void SetChildForceExpandHeight(bool v) {
        bool differs = !(childForceExpandHeight_ == v);
        childForceExpandHeight_ = v;
        Changed(differs);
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

    // DeferredPlacer
    void PlaceDeferred(RectTransform& child) override;
    void Forget(RectTransform& child) override;

    // The children that are still here get their put-off placements and forget the group.
    // (Disabled, the group keeps what it placed: a child read meanwhile still finds its place.)
    ~VerticalLayoutGroup() override;

protected:
    void OnEnable() override { Changed(true); }

private:
    using Sizes = LayoutUtility::Sizes;
    // What the group keeps about one child between rebuilds, so that a rebuild does work for
    // the children that changed: the sizes it read, the running totals along the stack (a
    // sum from the first child, the same additions a layout from scratch makes), and where it
    // put the child.
    struct Child {
        RectTransform* rect = nullptr;
        Sizes sizes[2];
        float sumMin = 0, sumPreferred = 0, sumFlexible = 0;  // along, up to this child
        uint64_t placedVersion = 0;  // the rect's version after the group placed it
        uint32_t placedEpoch = 0;    // the group's epoch when it last placed the child along
    };
    // The placement settings that move every child when they change.
    struct Across {
        float inner = 0, alignX = 0, left = 0;
        bool operator==(const Across&) const = default;
    };
    struct Along {
        float start = 0, spacing = 0, shrink = 1, freeSpace = 0, flexible = 0, alignY = 0;
        bool grow = false, control = false;
        bool operator==(const Along&) const = default;
    };

    // The sizes of one child along an axis as this group sees them.
    Sizes ChildSizes(RectTransform* child, int axis) const;
    // A setting that changes how children are measured was set: the layout is marked; when it
    // `differs` from before, every child is read and placed again. Padding, spacing and alignment
    // only mark the layout: the placement compares them with the ones it used last, so a screen
    // that sets a padding and then sets it back in one frame moves nothing.
    void Changed(bool differs);
    // Brings the kept children and their sizes along `axis` up to date: the child list when
    // children came, went or changed whether they take part, then the children the layout
    // pass marked as changed (LayoutBits::Changed).
    void Refresh(int axis);
    // Finds the children that take part; `appendsMayDo`: when children only came at the end
    // since the last time, only those are looked at.
    void FindChildren(bool appendsMayDo);
    // Places child `index` along with the settings of the last placement.
    void Place(size_t index);
    // A slot's height from its minimum and preferred height, shrunk when the group sets heights.
    static float Shrunk(float min, float preferred, float shrink, bool control);
    // Drops the records from `first` on, writing the placements they put off.
    void Release(size_t first);
    void ReadFrom(size_t first, int axis);
    void FindLargest();
    // Raises the largest sizes across to take in `s`.
    void Widen(const Sizes& s);
    void SumAlongFrom(size_t first);
    // Notes that child `index` is to be placed again along `axis`.
    void Due(size_t index, int axis);

    RectOffset padding_;
    float spacing_ = 0;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    bool childControlWidth_ = false;
    bool childControlHeight_ = false;
    bool childForceExpandWidth_ = true;
    bool childForceExpandHeight_ = true;

    Sizes total_[2];
    std::vector<Child> children_;
    uint32_t childrenVersion_ = 0;
    uint32_t shuffled_ = 0;            // the node's childrenShuffled when the children were found
    size_t scanned_ = 0;               // how many children the node had then
    bool found_ = false;               // children_ was found at least once
    bool readAll_[2] = {true, true};   // every child's sizes along the axis are read again
    bool placeAll_[2] = {true, true};  // every child is placed again along the axis
    float max_[3] = {0, 0, 0};         // across: the largest min, preferred, flexible
    std::vector<size_t> dueAcross_;    // children to place across again
    size_t dueAlong_ = SIZE_MAX;       // the first child to place along again
    Across across_;
    Along along_;
};

}  // namespace Engine
