#pragma once
// Walks the canvases of a world and places every enabled graphic: its rect from the parent's, its
// output pixels through the local scales around each pivot and the root canvas's scale, the clip
// of the enclosing RectMasks, and its drawing-order group. The result is in drawing order: groups
// by sorting order (the root canvas's own order for its tree, a canvas-order override's for its
// subtree), and within a group in tree order, parents before children and earlier siblings
// first. Hit tests walk the same list from the end. Graphics wholly outside the output or their
// clip are left out: they are neither drawn nor hit, and so are the graphics of objects whose
// render layer is not in the culling mask (the main camera's).
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/DrawItem.h"

namespace Engine {

class GameObject;
class World;

class DrawListBuilder {
public:
    // `output` is the output size in pixels and the outermost clip; subtrees under a mask that
    // lies entirely outside it are not visited.
    static void Build(World& world, Vector2 output, std::vector<DrawItem>& out,
                      uint32_t cullingMask = ~0u);
    // The same for the one root canvas on `root` (the canvas system keeps one list per canvas).
    // With `skipOutside`, each node's subtree box (RectTransform::LayoutState::drawBounds) is
    // kept, and a subtree whose kept box lies wholly outside its clip is not visited; only a
    // caller that clears the boxes on every change (the canvas system) may ask for that.
    // Returns the number of nodes visited.
    static size_t BuildCanvas(GameObject* root, Vector2 output, std::vector<DrawItem>& out,
                              uint32_t cullingMask = ~0u, bool skipOutside = false);
};

}  // namespace Engine
