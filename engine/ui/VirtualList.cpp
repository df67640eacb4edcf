/*
 * Shows a long list of items inside a scroll view while keeping objects only for the rows in view
 * plus a margin. Edits go through BeginChange, which records what the reader is looking at, then
 * adjust the per-item heights, the window of live slots and the anchor, and end in Refresh.
 * Refresh measures the items whose height is unknown, rebuilds the row tops from the first stale
 * row, restores the view and moves objects between the window and per-kind pools. A height of -1
 * means unmeasured, unmeasuredFrom_ is the lowest index that may hold one, and validRows_ counts
 * the leading rows that are still correct. Update and the scroll listener call Refresh again when
 * the offset, the sizes or an item's own height changed.
 */
#include "engine/ui/VirtualList.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {
namespace {

// Offsets within this distance of an end count as being at that end.
constexpr float kEndTolerance = 1.0f;

std::string Where(const Component& c) {
    return c.gameObject() ? c.gameObject()->Path() : std::string("?");
}

}  // namespace

// ----- configuration ---------------------------------------------------------------------------

ScrollRect* VirtualList::scrollRect() const {
    // An explicitly set scroll view wins; otherwise the nearest one found through the parents is
    // looked up on each call.
    if (ScrollRect* s = scrollRect_.Get()) return s;
    return gameObject() ? gameObject()->GetComponentInParent<ScrollRect>() : nullptr;
}

void VirtualList::SetScrollRect(ScrollRect* scroll) {
    if (!BeginChange(__func__)) return;
    scrollRect_ = scroll;
    Refresh();
}

// The order matters: the window is released while source_ is still the old one, so its own
// `unbind` sees its objects, and only then are the pools, which now hold those objects too,
// destroyed and the source replaced.
void VirtualList::SetSource(VirtualListSource source) {
    if (!BeginChange(__func__)) return;
    // Objects of the old source may not suit the new one: drop them all.
    for (size_t k = 0; k < window_.size(); ++k)
        Release(window_[k], windowFirst_ + k);
    window_.clear();
    for (Pool& pool : pools_)
        for (Ref<GameObject>& o : pool.objects)
            if (GameObject* obj = o.Get()) obj->world()->Destroy(obj);
    pools_.clear();
    source_ = std::move(source);
    if (!source_.bind)
        Log::Warning("VirtualList '" + Where(*this) +
                     "': the source has no `bind`; the list shows nothing");
    // Heights came from the old source, so every item is measured again.
    std::fill(heights_.begin(), heights_.end(), -1.0f);
    unmeasuredFrom_ = 0;
    validRows_ = 0;
    Refresh();
}

void VirtualList::SetColumns(int columns) {
    if (columns < 1) {
        Log::Warning("VirtualList '" + Where(*this) + "': columns " + std::to_string(columns) +
                     " is below 1; using 1");
        columns = 1;
    }
    // Compared after the clamp, so asking for 0 columns on a one-column list changes nothing
    // beyond the warning.
    if (columns == columns_) return;
    if (!BeginChange(__func__)) return;
    columns_ = columns;
    // Every item may land in another row. The heights are kept here; if the cell width changes as
    // a result, Refresh sees that and discards them itself.
    validRows_ = 0;
    Refresh();
}

void VirtualList::SetRowSpacing(float spacing) {
    if (!BeginChange(__func__)) return;
    // A NaN or infinite spacing would spread through every later row top, since each is summed
    // from the one before.
    rowSpacing_ = std::isfinite(spacing) ? spacing : 0;
    validRows_ = 0;
    Refresh();
}

void VirtualList::SetColumnSpacing(float spacing) {
    if (!BeginChange(__func__)) return;
    // Row tops do not depend on this spacing. It acts through the cell width, which Refresh
    // compares with the one last measured at.
    columnSpacing_ = std::isfinite(spacing) ? spacing : 0;
    Refresh();
}

void VirtualList::SetPadding(RectOffset padding) {
    if (!BeginChange(__func__)) return;
    padding_ = padding;
    validRows_ = 0;
    Refresh();
}

void VirtualList::SetFixedItemHeight(float height) {
    if (!BeginChange(__func__)) return;
    fixedItemHeight_ = std::isfinite(height) ? height : 0;
    // Clears measured heights as well as fixed ones, so switching back to 0 measures the items
    // again instead of keeping the fixed value.
    std::fill(heights_.begin(), heights_.end(), -1.0f);
    unmeasuredFrom_ = 0;
    validRows_ = 0;
    Refresh();
}

void VirtualList::SetMargin(float margin) {
    // The margin extends the instanced range both above and below the view; negative and
    // non-finite values become 0.
    margin_ = std::isfinite(margin) ? std::max(0.0f, margin) : 0;
    dirty_ = true;
    Refresh();
}

// ----- changes ---------------------------------------------------------------------------------

bool VirtualList::CheckIndex(size_t index, size_t limit, const char* operation) const {
    // `limit` is one past the last index allowed: the item count for existing items, the count
    // plus one for Insert, which may also add at the end.
    if (index < limit) return true;
    Log::Warning("VirtualList '" + Where(*this) + "': " + operation + "(" + std::to_string(index) +
                 ") is outside the " + std::to_string(heights_.size()) + " items; ignored");
    return false;
}

// Every edit must call this before touching heights or the window, and must stop when it returns
// false. dirty_ then stays set until a Refresh runs to its end, so edits made while the list is
// disabled share the view captured before the first of them.
bool VirtualList::BeginChange(const char* operation) {
    // The list is placing its items and calling the source: a change now would pull the items
    // from under it.
    if (refreshing_) {
        Log::Warning("VirtualList '" + Where(*this) + "': " + operation +
                     " from inside the list's own source callbacks; ignored");
        return false;
    }
    // While a change is pending the rows are stale; the view was captured before the first one.
    if (!dirty_) CaptureView();
    dirty_ = true;
    return true;
}

void VirtualList::SetItemCount(size_t count) {
    if (!BeginChange(__func__)) return;
    for (size_t k = 0; k < window_.size(); ++k)
        Release(window_[k], windowFirst_ + k);
    window_.clear();
    windowFirst_ = 0;
    heights_.assign(count, -1.0f);
    unmeasuredFrom_ = 0;
    validRows_ = 0;
    // Overrides what BeginChange just captured: the new items have no relation to the old ones, so
    // the list starts at the top unless it is following the end.
    anchorItem_ = 0;
    anchorOffset_ = 0;
    atTop_ = true;
    Refresh();
}

void VirtualList::Append(size_t count) {
    Insert(heights_.size(), count);
}

void VirtualList::Insert(size_t index, size_t count) {
    if (!CheckIndex(index, heights_.size() + 1, "Insert") || count == 0) return;
    if (!BeginChange(__func__)) return;
    heights_.insert(heights_.begin() + static_cast<ptrdiff_t>(index), count, -1.0f);
    // Keeps the rule that no item below unmeasuredFrom_ has an unknown height; UpdateRows starts
    // its search there.
    unmeasuredFrom_ = std::min(unmeasuredFrom_, index);
    InvalidateFrom(index);
    size_t windowEnd = windowFirst_ + window_.size();
    // The window must keep matching item indices. With items 10 to 19 live, inserting 3 at index 5
    // moves the window to start at 13, while inserting 3 at 12 opens empty slots 12 to 14 and the
    // old item 12 moves on to 15. Refresh fills the empty slots that are in view.
    if (index <= windowFirst_)
        windowFirst_ += count;
    else if (index <= windowEnd)
        window_.insert(window_.begin() + static_cast<ptrdiff_t>(index - windowFirst_), count,
                       Slot{});
    // Items inserted above the anchor push it along, so the reader keeps seeing the same item. At
    // the top the anchor stays, and the new items come into view.
    if (index <= anchorItem_ && !atTop_) anchorItem_ += count;
    Refresh();
}

void VirtualList::Remove(size_t index, size_t count) {
    if (count == 0) return;
    // Comparing with the size minus `index` avoids the overflow that `index + count` could have
    // for a huge count.
    if (index >= heights_.size() || count > heights_.size() - index) {
        Log::Warning("VirtualList '" + Where(*this) + "': Remove(" + std::to_string(index) + ", " +
                     std::to_string(count) + ") is outside the " + std::to_string(heights_.size()) +
                     " items; ignored");
        return;
    }
    if (!BeginChange(__func__)) return;
    size_t end = index + count;
    size_t windowEnd = windowFirst_ + window_.size();
    size_t from = std::max(index, windowFirst_), to = std::min(end, windowEnd);
    // Live items in the removed range are released under their old indices, before anything
    // shifts.
    if (from < to) {
        for (size_t i = from; i < to; ++i)
            Release(window_[i - windowFirst_], i);
        window_.erase(window_.begin() + static_cast<ptrdiff_t>(from - windowFirst_),
                      window_.begin() + static_cast<ptrdiff_t>(to - windowFirst_));
    }
    // Only the removed items that lay before the window move its start. With the window at 10,
    // Remove(8, 4) releases items 10 and 11 and moves the start to 8, where the old item 12 now
    // is.
    if (index < windowFirst_) windowFirst_ -= std::min(end, windowFirst_) - index;
    heights_.erase(heights_.begin() + static_cast<ptrdiff_t>(index),
                   heights_.begin() + static_cast<ptrdiff_t>(end));
    unmeasuredFrom_ = std::min(unmeasuredFrom_, index);
    InvalidateFrom(index);
    // An anchor past the range shifts down with its item. One inside the range falls to `index`,
    // the item that closes the gap; if the tail was removed this may equal the item count, which
    // Refresh clamps.
    if (anchorItem_ >= end)
        anchorItem_ -= count;
    else if (anchorItem_ >= index)
        anchorItem_ = index;
    Refresh();
}

void VirtualList::Move(size_t from, size_t to) {
    if (!CheckIndex(from, heights_.size(), "Move") || !CheckIndex(to, heights_.size(), "Move"))
        return;
    if (from == to) return;
    if (!BeginChange(__func__)) return;
    float height = heights_[from];
    // `to` is the item's final index: it is inserted into the list as it stands after the erase,
    // so Move(2, 5) leaves the item at 5 and shifts the old 3 to 5 down by one.
    heights_.erase(heights_.begin() + static_cast<ptrdiff_t>(from));
    heights_.insert(heights_.begin() + static_cast<ptrdiff_t>(to), height);
    // Rows before the lower of the two places keep their items. The height travels with the item,
    // so a measured one needs no new measurement.
    size_t first = std::min(from, to);
    unmeasuredFrom_ = std::min(unmeasuredFrom_, first);
    InvalidateFrom(first);

    // The moved item's object goes with it while both places are in the window.
    Slot moved;
    // Done in two steps, like the heights: take the slot out, then put it in against the shifted
    // window. `moved` stays empty when the item was not live, and releasing an empty slot does
    // nothing.
    size_t windowEnd = windowFirst_ + window_.size();
    if (from >= windowFirst_ && from < windowEnd) {
        moved = window_[from - windowFirst_];
        window_.erase(window_.begin() + static_cast<ptrdiff_t>(from - windowFirst_));
    } else if (from < windowFirst_) {
        --windowFirst_;
    }
    windowEnd = windowFirst_ + window_.size();
    if (to < windowFirst_) {
        ++windowFirst_;
        Release(moved, to);
    } else if (to <= windowEnd) {
        window_.insert(window_.begin() + static_cast<ptrdiff_t>(to - windowFirst_), moved);
    } else {
        Release(moved, to);
    }

    if (!atTop_) {
        if (anchorItem_ == from)
            anchorItem_ = to;
        else {
            // The same take-out and put-in for the anchor. With the anchor at 5, Move(2, 7) makes
            // it 4, and Move(8, 5) makes it 6.
            if (from < anchorItem_) --anchorItem_;
            if (to <= anchorItem_) ++anchorItem_;
        }
    }
    Refresh();
}

void VirtualList::MarkChanged(size_t index) {
    if (!CheckIndex(index, heights_.size(), "MarkChanged")) return;
    if (!BeginChange(__func__)) return;
    if (index >= windowFirst_ && index < windowFirst_ + window_.size()) {
        Slot& slot = window_[index - windowFirst_];
        // An object of one kind cannot show another, so it goes back to its pool and Refresh gets
        // a fitting one for the emptied slot.
        if (slot.object && slot.kind != KindOf(index)) Release(slot, index);
        // The object must show the new data before Refresh measures it, because Measure does not
        // bind an object it is handed.
        if (GameObject* obj = slot.object.Get()) source_.bind(obj, index);
    }
    heights_[index] = -1;
    unmeasuredFrom_ = std::min(unmeasuredFrom_, index);
    InvalidateFrom(index);
    Refresh();
}

void VirtualList::InvalidateFrom(size_t index) {
    // The row that holds `index` is stale, the rows before it are not. With 3 columns, index 7 is
    // in row 2, so at most rows 0 and 1 stay valid.
    validRows_ = std::min(validRows_, index / static_cast<size_t>(columns_));
}

// ----- queries ---------------------------------------------------------------------------------

GameObject* VirtualList::InstancedObject(size_t index) const {
    // Looks only at the current window and never refreshes, so it can be used in the middle of a
    // Refresh. Null for an item outside the window or a slot without an object.
    if (index < windowFirst_ || index >= windowFirst_ + window_.size()) return nullptr;
    return window_[index - windowFirst_].object.Get();
}

GameObject* VirtualList::ItemObject(size_t index) {
    if (!CheckIndex(index, heights_.size(), "ItemObject")) return nullptr;
    // Pending edits are applied first, so the answer fits the current items.
    if (dirty_) Refresh();
    return InstancedObject(index);
}

bool VirtualList::IsInstanced(size_t index) {
    if (!CheckIndex(index, heights_.size(), "IsInstanced")) return false;
    if (dirty_) Refresh();
    return InstancedObject(index) != nullptr;
}

float VirtualList::ItemHeight(size_t index) {
    if (!CheckIndex(index, heights_.size(), "ItemHeight")) return 0;
    if (dirty_) Refresh();
    // The height is still -1 when Refresh could not run, for instance while the list is disabled;
    // callers get 0 then.
    return std::max(0.0f, heights_[index]);
}

float VirtualList::ItemTop(size_t index) {
    if (!CheckIndex(index, heights_.size(), "ItemTop")) return 0;
    if (dirty_) Refresh();
    size_t row = index / static_cast<size_t>(columns_);
    return row < validRows_ ? rowTops_[row] : 0;
}

float VirtualList::contentHeight() {
    // Refresh calls this itself while dirty_ is still set; that inner call returns at once because
    // refreshing_ is on.
    if (dirty_) Refresh();
    size_t rows = std::min(rowCount(), validRows_);
    if (rows == 0) return padding_.vertical();
    return rowTops_[rows - 1] + rowHeights_[rows - 1] + padding_.bottom;
}

bool VirtualList::IsAtEnd() const {
    if (!Content()) return true;
    return ScrollOffset() >= MaxScrollOffset() - kEndTolerance;
}

// ----- scrolling -------------------------------------------------------------------------------

RectTransform* VirtualList::Content() const {
    ScrollRect* scroll = scrollRect();
    return scroll ? scroll->content() : nullptr;
}

float VirtualList::ScrollOffset() const {
    RectTransform* content = Content();
    if (!content) return 0;
    Rect view = scrollRect()->viewport()->WorldRect();
    Rect c = content->WorldRect();
    // The distance from the viewport's top up to the content's top: 0 at the start of the list,
    // growing as the content moves up.
    return c.yMax() - view.yMax();
}

void VirtualList::SetScrollOffset(float offset) {
    RectTransform* content = Content();
    if (!content || !std::isfinite(offset)) return;
    float delta = offset - ScrollOffset();
    if (delta == 0) return;
    Vector2 p = content->anchoredPosition();
    // Moving the content up increases the offset, so the difference is added to y.
    p.y += delta;
    content->SetAnchoredPosition(p);
}

float VirtualList::MaxScrollOffset() const {
    RectTransform* content = Content();
    if (!content) return 0;
    float view = scrollRect()->viewport()->WorldRect().height;
    // Content shorter than the viewport has nowhere to scroll, so the result is 0, not negative.
    return std::max(0.0f, content->rect().height - view);
}

void VirtualList::ScrollToItem(size_t index) {
    if (!CheckIndex(index, heights_.size(), "ScrollToItem")) return;
    if (dirty_) Refresh();
    if (!Content()) return;
    size_t row = index / static_cast<size_t>(columns_);
    float top = row < validRows_ ? rowTops_[row] : 0;
    // Puts the item's row at the view's top as far as the content allows: with 1000 of content in
    // a view of 300, a row at 900 is reached with an offset of 700.
    SetScrollOffset(std::clamp(top, 0.0f, MaxScrollOffset()));
    // Leftover scroll movement would otherwise carry the view away from the place just set.
    scrollRect()->StopMovement();
    Refresh();
}

void VirtualList::ScrollToEnd() {
    if (dirty_) Refresh();
    if (!Content()) return;
    SetScrollOffset(MaxScrollOffset());
    scrollRect()->StopMovement();
    Refresh();
}

// Records the view as an item and a distance from its row's top, which survives changes of the
// rows above. Must run while the row tops still match what is on screen, hence before the first
// edit.
void VirtualList::CaptureView() {
    if (!Content()) return;
    float offset = ScrollOffset();
    atTop_ = offset <= kEndTolerance * 0.5f;
    atEnd_ = offset >= MaxScrollOffset() - kEndTolerance;
    size_t rows = std::min(rowCount(), validRows_);
    // The first row whose bottom is below the view's top.
    size_t row = 0;
    if (rows > 0) {
        // Finds the last row that starts at or above the offset, then steps on if the offset lies
        // in the gap below it. With tops 0, 110, 220 and heights of 100, offset 105 gives row 1
        // and an anchorOffset_ of -5.
        auto it = std::upper_bound(rowTops_.begin(),
                                   rowTops_.begin() + static_cast<ptrdiff_t>(rows), offset);
        row = it == rowTops_.begin() ? 0 : static_cast<size_t>(it - rowTops_.begin()) - 1;
        if (row + 1 < rows && rowTops_[row] + rowHeights_[row] <= offset) ++row;
    }
    anchorItem_ = row * static_cast<size_t>(columns_);
    anchorOffset_ = rows > 0 ? offset - rowTops_[row] : offset;
}

void VirtualList::OnScrolled(Vector2) {
    // Refresh moves and resizes the content itself, which must not start another refresh; an
    // offset already handled needs no work.
    if (!refreshing_ && ScrollOffset() != lastOffset_) Refresh();
}

// ----- measuring and rows ----------------------------------------------------------------------

float VirtualList::CellWidth() const {
    RectTransform* content = Content();
    if (!content) return 0;
    // Padding and the gaps between columns come off first. A content width of 320 with 10 of
    // padding on each side and 3 columns 15 apart leaves 270, or 90 per cell.
    float inner = content->rect().width - padding_.horizontal() -
                  columnSpacing_ * static_cast<float>(columns_ - 1);
    return std::max(0.0f, inner / static_cast<float>(columns_));
}

size_t VirtualList::rowCount() const {
    size_t c = static_cast<size_t>(columns_);
    // Rounds up so that a partly filled last row counts: 7 items in 3 columns make 3 rows.
    return (heights_.size() + c - 1) / c;
}

int VirtualList::KindOf(size_t index) const {
    // Without a `kind` callback all items share kind 0, and so one pool.
    return source_.kind ? source_.kind(index) : 0;
}

// Gives an active object parented to the content, pooled if possible, but not bound: callers must
// bind it. Null when there is no content or nothing can create the object.
GameObject* VirtualList::Acquire(int kind) {
    RectTransform* content = Content();
    if (!content) return nullptr;
    GameObject* object = nullptr;
    for (Pool& pool : pools_) {
        if (pool.kind != kind) continue;
        // The pool holds references, not ownership of live objects: entries whose object is gone
        // come back null and are dropped until a live one turns up.
        while (!pool.objects.empty() && !object) {
            object = pool.objects.back().Get();
            pool.objects.pop_back();
        }
        break;
    }
    if (object) {
        object->SetActive(true);
        return object;
    }
    GameObject* parent = content->gameObject();
    if (source_.create)
        object = source_.create(kind, parent);
    else if (!itemTemplate_.empty())
        object = Templates::Instantiate(itemTemplate_, parent);
    if (!object) {
        Log::WarningOnce("VirtualList '" + Where(*this) + "': no item object for kind " +
                         std::to_string(kind) +
                         "; give the source a `create` or the list an item template");
        return nullptr;
    }
    if (object->parent() != parent) object->SetParent(parent);
    if (!object->activeSelf()) object->SetActive(true);
    RectTransform* rt = object->rectTransform();
    // Anchors and pivot at the top-left corner are what Place's positions are relative to. Set
    // once here, as pooled objects keep them.
    rt->SetAnchors({0, 1}, {0, 1});
    rt->SetPivot({0, 1});
    ++created_;
    return object;
}

void VirtualList::Park(GameObject* object, int kind) {
    object->SetActive(false);
    for (Pool& pool : pools_) {
        if (pool.kind == kind) {
            pool.objects.emplace_back(object);
            return;
        }
    }
    pools_.push_back(Pool{kind, {}});
    pools_.back().objects.emplace_back(object);
}

// Empties the slot and returns its object to the pool of its kind, telling the source first.
// `index` is only what `unbind` is told, and an empty slot is left as it is.
void VirtualList::Release(Slot& slot, size_t index) {
    GameObject* object = slot.object.Get();
    slot.object.Reset();
    if (!object) return;
    if (source_.unbind) source_.unbind(object, index);
    Park(object, slot.kind);
}

// The height comes from the fixed height, else from the source's `measure`, else from laying out
// an object. `object` is the item's live, already bound object, or null, in which case one is
// borrowed.
float VirtualList::Measure(size_t index, GameObject* object) {
    float height = 0;
    if (fixedItemHeight_ > 0) {
        height = fixedItemHeight_;
    } else if (source_.measure) {
        height = source_.measure(index, measuredWidth_);
    } else {
        bool borrowed = false;
        int kind = 0;
        if (!object) {
            kind = KindOf(index);
            // One borrowed object per kind serves all the items measured in this round; UpdateRows
            // parks them afterwards, ready for the window to pick up.
            for (Slot& s : scratch_)
                if (s.kind == kind) object = s.object.Get();
            if (!object) {
                object = Acquire(kind);
                if (object) scratch_.push_back(Slot{object, kind});
            }
            if (!object) return 0;
            if (source_.bind) source_.bind(object, index);
            borrowed = true;
        }
        RectTransform* rt = object->rectTransform();
        // The width has to be set before the layout runs, since a height such as that of wrapped
        // text depends on it.
        rt->SetSizeDelta({measuredWidth_, rt->sizeDelta().y});
        LayoutRebuilder::ForceRebuildLayoutImmediate(rt);
        // With a layout controller the content decides the height; without one the rect's own
        // height is taken as it is.
        height = LayoutRebuilder::HasController(object) ? LayoutUtility::GetPreferredHeight(rt)
                                                        : rt->rect().height;
        if (borrowed && source_.unbind) source_.unbind(object, index);
    }
    // A negative result must not be stored, because it would read as unmeasured, and a NaN would
    // spoil the row tops.
    if (!std::isfinite(height) || height < 0) {
        Log::Warning("VirtualList '" + Where(*this) + "': item " + std::to_string(index) +
                     " measured " + std::to_string(height) + "; using 0");
        height = 0;
    }
    return height;
}

void VirtualList::UpdateRows() {
    size_t n = heights_.size();
    if (unmeasuredFrom_ < n) {
        // Measures every unknown item, not just those in view, as the content's height and all
        // later row tops depend on them. A live item is measured on its own object, so the window
        // must already match the indices.
        for (size_t i = unmeasuredFrom_; i < n; ++i)
            if (heights_[i] < 0) heights_[i] = Measure(i, InstancedObject(i));
        for (Slot& s : scratch_)
            if (GameObject* obj = s.object.Get()) Park(obj, s.kind);
        scratch_.clear();
    }
    unmeasuredFrom_ = n;

    size_t c = static_cast<size_t>(columns_);
    size_t rows = rowCount();
    rowHeights_.resize(rows);
    rowTops_.resize(rows);
    // Continues from the last valid row. A row is as tall as its tallest item: with a top padding
    // of 8, spacing 5 and rows of 100 and 40, the tops are 8, 113 and 158.
    for (size_t r = std::min(validRows_, rows); r < rows; ++r) {
        float h = 0;
        for (size_t i = r * c; i < std::min(n, r * c + c); ++i)
            h = std::max(h, heights_[i]);
        rowHeights_[r] = h;
        rowTops_[r] = r == 0 ? padding_.top : rowTops_[r - 1] + rowHeights_[r - 1] + rowSpacing_;
    }
    validRows_ = rows;
}

// ----- instancing ------------------------------------------------------------------------------

void VirtualList::Place(GameObject* object, size_t index) {
    size_t c = static_cast<size_t>(columns_);
    size_t row = index / c, column = index % c;
    RectTransform* rt = object->rectTransform();
    // y grows upwards, so a row top measured down from the content's top becomes a negative
    // position.
    Vector2 position{padding_.left + static_cast<float>(column) * (measuredWidth_ + columnSpacing_),
                     -rowTops_[row]};
    // The item gets its own height, not the row's. AdoptLaidOutHeights relies on this: a size that
    // differs later was set by something else.
    Vector2 size{measuredWidth_, heights_[index]};
    if (!(rt->anchoredPosition() == position)) rt->SetAnchoredPosition(position);
    if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);
}

void VirtualList::Refresh() {
    // An early return leaves dirty_ set, so the pending changes are picked up by a later call.
    if (refreshing_ || !isActiveAndEnabled()) return;
    ScrollRect* scroll = scrollRect();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) {
        if (!warnedNoContent_)
            Log::Warning("VirtualList '" + Where(*this) +
                         "': no scroll view with a content rect above it; nothing is shown");
        warnedNoContent_ = true;
        return;
    }
    if (!source_.bind) return;
    // From here to the end the source's callbacks may run, and BeginChange turns away edits while
    // this is set.
    refreshing_ = true;
    // The listener follows the scroll view: it is taken off the old one and added to the new one
    // just once.
    if (hooked_.Get() != scroll) {
        if (ScrollRect* old = hooked_.Get())
            old->onValueChanged().RemoveListener(
                Delegate<void(Vector2)>::Bind(this, &VirtualList::OnScrolled));
        scroll->onValueChanged().AddListener(
            Delegate<void(Vector2)>::Bind(this, &VirtualList::OnScrolled));
        hooked_ = scroll;
    }

    // Pass 1: the content pinned to the viewport's top, so that its height grows downwards.
    if (content->anchorMin().y != 1 || content->anchorMax().y != 1 || content->pivot().y != 1) {
        content->SetAnchors({content->anchorMin().x, 1}, {content->anchorMax().x, 1});
        content->SetPivot({content->pivot().x, 1});
        content->SetAnchoredPosition({content->anchoredPosition().x, 0});
    }

    // Pass 2: heights at the current cell width, rows and the content's height.
    float width = CellWidth();
    // Heights were measured for the old width, so none can be kept. This also covers changed
    // padding, columns and column spacing.
    if (width != measuredWidth_) {
        measuredWidth_ = width;
        std::fill(heights_.begin(), heights_.end(), -1.0f);
        unmeasuredFrom_ = 0;
        validRows_ = 0;
    }
    UpdateRows();
    float height = contentHeight();
    if (content->sizeDelta().y != height) content->SetSizeDelta({content->sizeDelta().x, height});

    // Pass 3: after a change, keep the view where the reader left it.
    if (dirty_ && !scroll->isDragging()) {
        float maxOffset = MaxScrollOffset();
        float offset = ScrollOffset();
        // Following the end comes before staying at the top, so a list that fitted its view
        // scrolls to the newest item once it outgrows it.
        if (followEnd_ && atEnd_)
            offset = maxOffset;
        else if (atTop_ || heights_.empty())
            offset = 0;
        else
            offset = rowTops_[std::min(anchorItem_, heights_.size() - 1) /
                              static_cast<size_t>(columns_)] +
                     anchorOffset_;
        SetScrollOffset(std::clamp(offset, 0.0f, maxOffset));
    }

    // Pass 4: the rows in the view and the margin around it.
    float offset = ScrollOffset();
    float viewHeight = scroll->viewport()->WorldRect().height;
    // With tops 0, 110, 220, heights of 100, an offset of 150, a view of 50 and a margin of 20,
    // the range is 130 to 220: only row 1 is kept, as row 2 starts exactly at the bottom.
    float top = offset - margin_, bottom = offset + viewHeight + margin_;
    size_t rows = validRows_;
    size_t firstRow = rows, endRow = rows;
    if (rows > 0) {
        // First row whose bottom lies below `top`; rows end before the first top at `bottom`.
        auto it = std::upper_bound(rowTops_.begin(), rowTops_.end(), top);
        firstRow = it == rowTops_.begin() ? 0 : static_cast<size_t>(it - rowTops_.begin()) - 1;
        if (rowTops_[firstRow] + rowHeights_[firstRow] <= top) ++firstRow;
        endRow = static_cast<size_t>(std::lower_bound(rowTops_.begin(), rowTops_.end(), bottom) -
                                     rowTops_.begin());
        // Keeps `end - first` below from wrapping around to a huge size.
        if (endRow < firstRow) endRow = firstRow;
    }
    size_t c = static_cast<size_t>(columns_);
    // The last row may be partly filled, so row numbers times columns can run past the last item.
    size_t first = std::min(firstRow * c, heights_.size());
    size_t end = std::min(endRow * c, heights_.size());

    // Pass 5: items that left go to the pools first, so that the ones that came can reuse them.
    size_t windowEnd = windowFirst_ + window_.size();
    for (size_t i = windowFirst_; i < windowEnd; ++i)
        if (i < first || i >= end) Release(window_[i - windowFirst_], i);
    // Clearing before resizing gives fresh empty slots, with nothing left from the window swapped
    // in last time.
    spare_.clear();
    spare_.resize(end - first);
    for (size_t i = first; i < end; ++i) {
        Slot& slot = spare_[i - first];
        // An item that stays keeps its object and is not bound again; it is only placed.
        if (i >= windowFirst_ && i < windowEnd) slot = std::move(window_[i - windowFirst_]);
        // Covers items that just came into range as well as slots left empty by an edit. If no
        // object can be had the slot stays empty, and the next Refresh tries again.
        if (!slot.object) {
            slot.kind = KindOf(i);
            slot.object = Acquire(slot.kind);
            if (GameObject* obj = slot.object.Get()) source_.bind(obj, i);
        }
        if (GameObject* obj = slot.object.Get()) Place(obj, i);
    }
    window_.swap(spare_);
    windowFirst_ = first;

    dirty_ = false;
    // What this pass ended with; Update and OnScrolled compare against these values to see whether
    // another one is needed.
    lastOffset_ = ScrollOffset();
    lastViewHeight_ = viewHeight;
    lastContentWidth_ = content->rect().width;
    refreshing_ = false;
}

// ----- lifecycle -------------------------------------------------------------------------------

void VirtualList::OnEnable() {
    // Only marks the list; the work is done by the next Update or by a query that refreshes first.
    dirty_ = true;
}

void VirtualList::Update() {
    ScrollRect* scroll = scrollRect();
    RectTransform* content = scroll ? scroll->content() : nullptr;
    if (!content) {
        if (dirty_) Refresh();  // logs the missing content once
        return;
    }
    float viewHeight = scroll->viewport()->WorldRect().height;
    float width = content->rect().width;
    // Goes through BeginChange so that the anchor is taken from the old rows before the new size
    // makes them stale.
    if (!dirty_ && (width != lastContentWidth_ || viewHeight != lastViewHeight_))
        BeginChange("resize");
    AdoptLaidOutHeights();
    if (dirty_ || ScrollOffset() != lastOffset_) Refresh();
}

void VirtualList::AdoptLaidOutHeights() {
    // While a change is pending, heights may be unknown and positions stale, so a comparison would
    // mean nothing; a fixed height is not up for change by the items.
    if (dirty_ || fixedItemHeight_ > 0) return;
    for (size_t k = 0; k < window_.size(); ++k) {
        GameObject* object = window_[k].object.Get();
        if (!object) continue;
        size_t i = windowFirst_ + k;
        // Place wrote the known height here, so a different value means the item was resized
        // since, for example by its own layout. The small tolerance keeps rounding from causing
        // endless refreshes.
        float laidOut = object->rectTransform()->sizeDelta().y;
        if (std::fabs(laidOut - heights_[i]) <= 0.01f || !std::isfinite(laidOut) || laidOut < 0)
            continue;
        // Captures the view before the first height changes; for further items in the same loop
        // the capture is skipped, as dirty_ is already set.
        BeginChange("resize");
        heights_[i] = laidOut;
        InvalidateFrom(i);
    }
}

void VirtualList::OnDestroy() {
    // The scroll view may outlive the list, and its listener would then call into a destroyed
    // object.
    if (ScrollRect* old = hooked_.Get())
        old->onValueChanged().RemoveListener(
            Delegate<void(Vector2)>::Bind(this, &VirtualList::OnScrolled));
}

}  // namespace Engine
