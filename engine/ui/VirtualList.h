#pragma once
// A long list inside a scroll view that only instances what can be seen. Every item stays data
// (the caller's) plus one cached height; only the items of the rows in the viewport, and
// `margin` canvas units above and below it, have a GameObject. Objects of items that scroll out
// go back to a pool of their kind and are bound to the items that scroll in, so scrolling
// creates nothing once the pool is warm.
//
// The list pins the scroll view's content to the viewport's top edge (vertical anchors and pivot
// at 1), sizes its height to
//   padding.top + sum of the row heights + rowSpacing * (rows - 1) + padding.bottom
// and places each instanced item absolutely in it (anchored and pivoted at the content's top-left
// corner, `columns` items per row, each cell as wide as the content's inner width allows); no
// layout group runs over the items. A row is as high as its highest item.
//
// Heights: `fixedItemHeight` when it is above 0; else the source's `measure`; else the list
// binds the item into an object of its kind (the instanced one, or a pooled one for a moment),
// rebuilds that object's layout at the cell width and reads its preferred height (when its root
// has a layout controller: a group or a size fitter) or its rect height. A height is measured
// once and kept until MarkChanged(i) or a change of the cell width. An instanced item whose own
// size fitter gives it another height (its object was changed without MarkChanged) keeps that
// height from the next frame on.
//
// The caller owns the data and tells the list what changed: Append, Insert, Remove, Move,
// MarkChanged, SetItemCount. Indexes are item numbers; an item keeps its number until an
// insert, remove or move before it shifts it, so a chat can refer back to message k. The view
// stays where it is across changes: at the top it stays at the top; with `followEnd`, a view at
// the end (a chat at its newest message) follows items that arrive at the end; otherwise the
// first row in view keeps its place on screen. Indexes outside the list get one log line and
// the call is ignored; so does a change made from inside the list's own source callbacks.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class GameObject;
class RectTransform;
class ScrollRect;

// How the list gets item objects and sizes. `bind` is required, and `create` unless the list
// has an `itemTemplate`.
struct VirtualListSource {
    // The kind of item `index`: items of one kind share a pool (a chat's text, picture and
    // player bubbles). Absent: every item is kind 0.
    std::function<int(size_t index)> kind;
    // A new item object of `kind` under `parent` (from a template or built in code).
    std::function<GameObject*(int kind, GameObject* parent)> create;
    // Shows item `index` in `item`: when it is instanced, when it was marked changed, and for a
    // measurement.
    std::function<void(GameObject* item, size_t index)> bind;
    // The height of item `index` in a cell `width` wide.
    std::function<float(size_t index, float width)> measure;
    // `item` stops showing item `index` and goes back to the pool.
    std::function<void(GameObject* item, size_t index)> unbind;
};

class VirtualList : public UIBehaviour {
public:
    VirtualList() = default;
    std::string_view TypeName() const override { return "VirtualList"; }

    // The scroll view whose content holds the items: this object's, else the nearest parent's.
    ScrollRect* scrollRect() const;
    void SetScrollRect(ScrollRect* scroll);
    void SetSource(VirtualListSource source);

    int columns() const { return columns_; }
    void SetColumns(int columns);
    float rowSpacing() const { return rowSpacing_; }
    void SetRowSpacing(float spacing);
    float columnSpacing() const { return columnSpacing_; }
    void SetColumnSpacing(float spacing);
    const RectOffset& padding() const { return padding_; }
    void SetPadding(RectOffset padding);
    float fixedItemHeight() const { return fixedItemHeight_; }
    void SetFixedItemHeight(float height);
    float margin() const { return margin_; }
    void SetMargin(float margin);
    bool followEnd() const { return followEnd_; }
    void SetFollowEnd(bool follow) { followEnd_ = follow; }
    // Template path the default `create` instantiates (every kind).
    const std::string& itemTemplate() const { return itemTemplate_; }
    void SetItemTemplate(std::string path) { itemTemplate_ = std::move(path); }

    size_t itemCount() const { return heights_.size(); }
    // Replaces the whole list by `count` items (all measured anew).
    void SetItemCount(size_t count);
    void Append(size_t count = 1);
    void Insert(size_t index, size_t count = 1);
    void Remove(size_t index, size_t count = 1);
    // Moves one item to `to` (its number afterwards); the items between shift by one.
    void Move(size_t from, size_t to);
    // Item `index` shows something else: it is bound again if instanced and measured again.
    void MarkChanged(size_t index);

    // Scrolls so that item `index`'s row starts at the top of the view (as far as the content
    // allows) and instances it.
    void ScrollToItem(size_t index);
    // Scrolls to the end of the content.
    void ScrollToEnd();
    // Whether the view shows the end of the content (or all of it).
    bool IsAtEnd() const;

    // The object showing item `index`; null when it is not instanced.
    GameObject* ItemObject(size_t index);
    bool IsInstanced(size_t index);
    // The cached height of item `index` (measured now if it was not yet).
    float ItemHeight(size_t index);
    // The top of item `index`'s row below the content's top edge.
    float ItemTop(size_t index);
    float contentHeight();
    // The instanced items: [firstInstanced, firstInstanced + instancedCount).
    size_t firstInstanced() const { return windowFirst_; }
    size_t instancedCount() const { return window_.size(); }
    // Item objects made so far (instanced and pooled).
    size_t createdObjects() const { return created_; }

    // Brings heights, the content size and the instanced items up to date now (the list also does
    // this after every change and each frame the view moved).
    void Refresh();

    static void Reflect(TypeBuilder<VirtualList>& t) {
        t.Name("VirtualList")
            .Field("scrollRect", &VirtualList::scrollRect_)
            .Field("columns", &VirtualList::columns_)
            .Field("rowSpacing", &VirtualList::rowSpacing_)
            .Field("columnSpacing", &VirtualList::columnSpacing_)
            .Field("padding", &VirtualList::padding_)
            .Field("fixedItemHeight", &VirtualList::fixedItemHeight_)
            .Field("margin", &VirtualList::margin_)
            .Field("followEnd", &VirtualList::followEnd_)
            .Field("itemTemplate", &VirtualList::itemTemplate_);
    }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Slot {
        Ref<GameObject> object;  // null: not bound yet
        int kind = 0;
    };
    struct Pool {
        int kind = 0;
        std::vector<Ref<GameObject>> objects;
    };

    bool CheckIndex(size_t index, size_t limit, const char* operation) const;
    int KindOf(size_t index) const;
    GameObject* Acquire(int kind);
    // Unbinds the slot's object and parks it in its pool.
    void Release(Slot& slot, size_t index);
    void Park(GameObject* object, int kind);
    // The height of item `index`, measured in `object` (bound to it already) when given.
    float Measure(size_t index, GameObject* object);
    GameObject* InstancedObject(size_t index) const;
    // Records whether the view is at the top or the end and which row it starts with, before a
    // change moves the rows.
    void CaptureView();
    // False (with a log line) while the list is refreshing: changes from inside its callbacks.
    bool BeginChange(const char* operation);
    void OnScrolled(Vector2 position);
    // An instanced item that resized itself (its own size fitter, after a change made straight
    // on its object) takes the height the layout gave it.
    void AdoptLaidOutHeights();
    float CellWidth() const;
    size_t rowCount() const;
    void InvalidateFrom(size_t index);
    // Measures what is unmeasured and brings row heights and tops up to date.
    void UpdateRows();
    // The scroll offset: how far the content's top edge is above the viewport's.
    float ScrollOffset() const;
    void SetScrollOffset(float offset);
    float MaxScrollOffset() const;
    RectTransform* Content() const;
    // Remembers what Update compares to see whether the view moved.
    void RememberView();
    void Place(GameObject* object, size_t index);

    Ref<ScrollRect> scrollRect_;
    int columns_ = 1;
    float rowSpacing_ = 0;
    float columnSpacing_ = 0;
    RectOffset padding_;
    float fixedItemHeight_ = 0;
    float margin_ = 200;
    bool followEnd_ = false;
    std::string itemTemplate_;
    VirtualListSource source_;

    // Per item: its height, or < 0 while unmeasured.
    std::vector<float> heights_;
    // Per row: its height and its top below the content's top edge; valid below `validRows_`.
    std::vector<float> rowHeights_;
    std::vector<float> rowTops_;
    size_t validRows_ = 0;
    size_t unmeasuredFrom_ = 0;  // no item before it is unmeasured
    float measuredWidth_ = -1;

    // The instanced window of consecutive items.
    size_t windowFirst_ = 0;
    std::vector<Slot> window_;
    std::vector<Slot> spare_;    // scratch for Refresh, kept to avoid allocations
    std::vector<Slot> scratch_;  // objects borrowed for measuring, one per kind
    std::vector<Pool> pools_;
    size_t created_ = 0;

    // The first item of the first row in view and its distance above the view's top, for keeping
    // the view in place across changes.
    size_t anchorItem_ = 0;
    float anchorOffset_ = 0;
    bool atTop_ = true;
    bool atEnd_ = true;

    Ref<ScrollRect> hooked_;  // the scroll view whose moves refresh the list
    bool warnedNoContent_ = false;
    bool dirty_ = true;
    bool refreshing_ = false;
    float lastOffset_ = 0;
    float lastViewHeight_ = -1;
    float lastContentWidth_ = -1;
};

}  // namespace Engine
