#pragma once
// Layout rebuilds. A layout tree is a root object with layout controllers (a layout group, a
// content size fitter) and, below every node that has an enabled layout group, the children that
// take part in it. Setting a laid-out property (a rect's size or anchors, a text, an active flag,
// a layout setting, a child added or removed ...) marks the node and its layout parents; the
// canvas system rebuilds the trees that have marks in the late layout phase. A screen that needs
// the sizes at once calls ForceRebuildLayoutImmediate.
//
// A rebuild, widths before heights because text heights depend on the widths:
//   Pass 1: measure widths, children before parents; a self controller sizes its own rect right
//           after its object was measured, so its parent measures the fitted size.
//   Pass 2: layout groups place and size their children horizontally, parents before children.
//   Pass 3: measure heights, children before parents (texts wrap at the widths from pass 2).
//   Pass 4: layout groups place and size their children vertically, parents before children.
// Only marked nodes are measured again (the others keep what they measured last time), and only
// groups that were measured again or changed size place their children again. Each node lists
// its children that have marks (RectTransform::LayoutState::listed), so the passes walk those
// instead of every child of a long column.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class GameObject;
class RectTransform;

// What a rebuild did, for the canvas system's counters.
struct LayoutWork {
    size_t measured = 0;  // nodes measured along one axis
    size_t placed = 0;    // groups that placed their children along one axis
};

class LayoutRebuilder {
public:
    // Lays out the tree rooted at `rect` now, from scratch: every node is measured again and
    // every group reads and places all its children (even when `rect` itself sits in a
    // parent's layout group; that parent's tree then notices the new size in the layout
    // phase).
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Asks for a rebuild of the tree containing `rect` in this frame's layout phase.
    static void MarkLayoutForRebuild(RectTransform* rect);

    // The root of the layout tree `object` belongs to: climbs while the parent has an enabled
    // layout group and the object takes part in it.
    static GameObject* LayoutRoot(GameObject* object);
    // Whether `object` has an enabled layout controller.
    static bool HasController(const GameObject* object);
    // The nodes of the tree rooted at `root`, parents before children.
    static std::vector<GameObject*> CollectTree(GameObject* root);

    // Marks every node of the tree and lays it out from scratch.
    static void Rebuild(GameObject* root);
    // Lays out what is marked in the tree rooted at `root` (the layout phase's rebuild).
    static void RebuildMarked(GameObject* root, LayoutWork* work = nullptr);
};

}  // namespace Engine
