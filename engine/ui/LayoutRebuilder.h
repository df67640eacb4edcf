#pragma once
// Layout rebuilds. A layout tree is a root object with layout controllers (a layout group, a
// content size fitter) and, below every node that has an enabled layout group, the children that
// take part in it. The canvas system rebuilds a tree in the late layout phase whenever its
// signature (sizes, anchors, active flags, texts, settings ...) changed or it was marked; a
// screen that needs the sizes at once calls ForceRebuildLayoutImmediate.
//
// A rebuild, widths before heights because text heights depend on the widths:
//   Pass 1: measure widths, children before parents; a self controller sizes its own rect right
//           after its object was measured, so its parent measures the fitted size.
//   Pass 2: layout groups place and size their children horizontally, parents before children.
//   Pass 3: measure heights, children before parents (texts wrap at the widths from pass 2).
//   Pass 4: layout groups place and size their children vertically, parents before children.
#include <cstdint>
#include <vector>

namespace Engine {

class GameObject;
class RectTransform;

class LayoutRebuilder {
public:
    // Runs the four passes on the layout tree rooted at `rect` now (even when `rect` itself sits
    // in a parent's layout group; that parent's tree then notices the new size in the layout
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
    // The change-detection hash of the tree rooted at `root`.
    static uint64_t Signature(GameObject* root);

    static void Rebuild(GameObject* root);
};

}  // namespace Engine
