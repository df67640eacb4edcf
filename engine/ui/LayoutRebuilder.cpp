/*
 * Runs layout by passing marks along in the bits of each rect's layout state. Measuring a node
 * replaces its measure mark with a place mark, and placing uses that up and goes on to the
 * children that carry one. Rebuild marks a whole tree and then takes the same path as an
 * incremental RebuildMarked, so the two differ only in how much is marked beforehand. The canvas
 * system is told which pass is running, but the passes also work without one.
 */
#include "engine/ui/LayoutRebuilder.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
namespace {

using namespace LayoutBits;

// Returns a reference into the layout state, so assigning through it changes the node's marks.
uint32_t& Bits(GameObject* o) {
    return o->rectTransform()->layoutState().bits;
}

void Collect(GameObject* node, std::vector<GameObject*>& out) {
    out.push_back(node);
    // A node without an enabled group is still part of the tree, but as a leaf: nothing below it
    // is laid out by this tree.
    if (!LayoutUtility::EnabledGroup(node)) return;
    for (auto& child : node->children())
        if (LayoutUtility::TakesPartInLayout(child.get())) Collect(child.get(), out);
}

// Calls `f` for the listed children of `node` that have one of `bits` and take part in its
// layout. The children of one group are laid out independently of each other, so the order of
// the list does not matter here. Slots are read by index: the work may list more children.
template <class F>
void ForEachListed(GameObject* node, uint32_t bits, F f) {
    const std::vector<RectTransform*>& listed = node->rectTransform()->layoutState().listed;
    for (size_t i = 0; i < listed.size(); ++i) {
        RectTransform* entry = listed[i];
        // Slots can be null, and an entry can outlive its mark, so the bits are tested again at
        // each visit.
        if (!entry || !(entry->layoutState().bits & bits)) continue;
        GameObject* child = entry->gameObject();
        // A child may have moved to another parent or left the layout since it was listed.
        if (child->parent() == node && LayoutUtility::TakesPartInLayout(child)) f(child);
    }
}

// Hands over the interfaces of each active and enabled UI component. Indexing keeps the loop valid
// if a callback adds a component, where an iterator could dangle.
template <class F>
void ForEachEnabled(GameObject* node, F f) {
    const auto& components = node->components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (!c->isActiveAndEnabled()) continue;
        if (UIBehaviour* ui = AsUi(c)) f(ui->interfaces());
    }
}

struct Passes {
    LayoutWork* work;

    // Passes 1 and 3: the marked nodes, children before parents.
    void Measure(GameObject* node, int axis) {
        // An unmarked node ends the walk without a look at its children, so a mark deep in the
        // tree is reached only when the nodes above it are marked too.
        if (!(Bits(node) & (LayoutBits::Measure(axis) | SizesStale(axis)))) return;
        // Children go first because the group's own calculation below reads their sizes.
        if (LayoutUtility::EnabledGroup(node))
            ForEachListed(node, LayoutBits::Measure(axis) | SizesStale(axis),
                          [&](GameObject* child) { Measure(child, axis); });
        ForEachEnabled(node, [axis](const UIBehaviour::Interfaces& i) {
            if (!i.element) return;
            if (axis == 0)
                i.element->CalculateLayoutInputHorizontal();
            else
                i.element->CalculateLayoutInputVertical();
        });
        LayoutUtility::MeasureAndKeep(node->rectTransform(), axis);
        if (work) ++work->measured;
        if (axis == 1) Bits(node) &= ~kFromScratch;  // its group has taken it in
        // The marks change before the self controllers run, so a mark that is set while they
        // resize the rect is not wiped here.
        Bits(node) &= ~LayoutBits::Measure(axis);
        LayoutUtility::AddBits(node, LayoutBits::Place(axis));
        ForEachEnabled(node, [axis](const UIBehaviour::Interfaces& i) {
            if (!i.selfController) return;
            if (axis == 0)
                i.selfController->SetLayoutHorizontal();
            else
                i.selfController->SetLayoutVertical();
        });
    }

    // Passes 2 and 4: groups that were measured again or whose size changed, parents first.
    void Place(GameObject* node, int axis) {
        uint32_t& bits = Bits(node);
        bool due = bits & LayoutBits::Place(axis);
        // Cleared before the group runs, so a mark set during placing survives. A node without an
        // enabled group just drops its mark.
        bits &= ~LayoutBits::Place(axis);
        if (!LayoutUtility::EnabledGroup(node)) return;
        if (due) {
            ForEachEnabled(node, [axis](const UIBehaviour::Interfaces& i) {
                if (!i.group) return;
                if (axis == 0)
                    i.group->SetLayoutHorizontal();
                else
                    i.group->SetLayoutVertical();
            });
            if (work) ++work->placed;
        }
        // Runs even when this group was not due, since a group further down may be. It comes after
        // placing so that children resized just now are visited in the same pass.
        ForEachListed(node, LayoutBits::Place(axis),
                      [&](GameObject* child) { Place(child, axis); });
    }
};

}  // namespace

// For a text inside group B inside group A, the climb goes to B and then to A, and stops there if
// A's parent has no enabled group. If B ignores layout, it stops at B. Null gives null.
GameObject* LayoutRebuilder::LayoutRoot(GameObject* object) {
    GameObject* root = object;
    while (root && root->parent() && LayoutUtility::EnabledGroup(root->parent()) &&
           LayoutUtility::TakesPartInLayout(root))
        root = root->parent();
    return root;
}

bool LayoutRebuilder::HasController(const GameObject* object) {
    return LayoutUtility::HasController(object);
}

std::vector<GameObject*> LayoutRebuilder::CollectTree(GameObject* root) {
    std::vector<GameObject*> nodes;
    if (root) Collect(root, nodes);
    return nodes;
}

// An inactive root is left alone, with no marks added.
void LayoutRebuilder::Rebuild(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    for (GameObject* node : CollectTree(root))
        LayoutUtility::AddBits(node, kInputsChanged | kFromScratch);
    RebuildMarked(root);
}

void LayoutRebuilder::RebuildMarked(GameObject* root, LayoutWork* work) {
    if (!root || !root->activeInHierarchy()) return;
    CanvasSystem* canvases = root->world() ? root->world()->FindService<CanvasSystem>() : nullptr;
    // Holds what BeginRebuild returns until EndRebuild gets it back, so the two calls must stay
    // paired around the passes.
    CanvasSystem::Rebuilding outer;
    if (canvases) outer = canvases->BeginRebuild(root);
    auto pass = [canvases](int n) {
        if (canvases) canvases->SetRebuildPass(n);
    };
    Passes passes{work};
    pass(1);
    // The order is fixed: heights are measured only after pass 2 has settled the widths.
    passes.Measure(root, 0);
    pass(2);
    passes.Place(root, 0);
    pass(3);
    passes.Measure(root, 1);
    pass(4);
    passes.Place(root, 1);
    if (canvases) canvases->EndRebuild(outer);
    // Only the root's tree mark is cleared, once all four passes are done.
    Bits(root) &= ~kTreeDirty;
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->gameObject()) return;
    Rebuild(rect->gameObject());
}

// Only records the request and lays out nothing itself. Without a world or a canvas system the
// request is dropped.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject() || !rect->gameObject()->world()) return;
    if (auto* canvases = rect->gameObject()->world()->FindService<CanvasSystem>())
        canvases->MarkLayoutInputs(rect->gameObject());
}

}  // namespace Engine
