#pragma once
// The bits of RectTransform::LayoutState: the work the canvas system's layout pass still has to
// do for a node. Setting a laid-out property sets them (see CanvasSystem); the pass clears them
// as it does the work, and visits only the nodes that have some.
#include <cstdint>

namespace Engine::LayoutBits {

constexpr uint32_t kMeasureX = 1u << 0;      // layout inputs changed: measure widths again
constexpr uint32_t kMeasureY = 1u << 1;      // ... heights
constexpr uint32_t kPlaceX = 1u << 2;        // its layout group places its children across again
constexpr uint32_t kPlaceY = 1u << 3;        // ... along
constexpr uint32_t kStaleX = 1u << 4;        // the kept sizes (LayoutUtility::CachedSizes) are old
constexpr uint32_t kStaleY = 1u << 5;        // ...
constexpr uint32_t kTreeDirty = 1u << 6;     // on a layout root: its tree is rebuilt this frame
constexpr uint32_t kRectDirty = 1u << 7;     // its rect changed shape: check its size
constexpr uint32_t kSubtree = 1u << 8;       // a descendant has work
constexpr uint32_t kRevisit = 1u << 9;       // visit the whole subtree (it was inactive, or is new)
constexpr uint32_t kDrawDirty = 1u << 10;    // on a root canvas: its draw list is rebuilt
constexpr uint32_t kChangedX = 1u << 11;     // measured again, or its rect changed shape, since
constexpr uint32_t kChangedY = 1u << 12;     // its parent's group last read its sizes
constexpr uint32_t kFromScratch = 1u << 13;  // a full rebuild: its group reads and places all

// What makes the layout phase visit a node.
constexpr uint32_t kVisit = kTreeDirty | kRectDirty | kSubtree | kRevisit;

constexpr uint32_t Measure(int axis) {
    return axis == 0 ? kMeasureX : kMeasureY;
}
constexpr uint32_t Place(int axis) {
    return axis == 0 ? kPlaceX : kPlaceY;
}
constexpr uint32_t SizesStale(int axis) {
    return axis == 0 ? kStaleX : kStaleY;
}
constexpr uint32_t Changed(int axis) {
    return axis == 0 ? kChangedX : kChangedY;
}

// A laid-out property changed: everything about the node's measuring is due.
constexpr uint32_t kInputsChanged = kMeasureX | kMeasureY | kPlaceX | kPlaceY | kStaleX | kStaleY;

// The bits that keep a node in its parent's list of children with work.
constexpr uint32_t kWork = kVisit | kInputsChanged | kChangedX | kChangedY;

}  // namespace Engine::LayoutBits
