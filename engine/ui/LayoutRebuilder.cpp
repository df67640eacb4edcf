#include "engine/ui/LayoutRebuilder.h"

#include <cassert>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutHash.h"
#include "engine/ui/LayoutUtility.h"

namespace Engine {
namespace {

void Collect(GameObject* node, std::vector<GameObject*>& out) {
    out.push_back(node);
    if (!LayoutUtility::EnabledGroup(node)) return;
    for (auto& child : node->children())
        if (LayoutUtility::TakesPartInLayout(child.get())) Collect(child.get(), out);
}

template <class T, class F>
void ForEachEnabled(GameObject* node, F f) {
    for (auto& c : node->components()) {
        if (!c->isActiveAndEnabled()) continue;
        if (auto* t = dynamic_cast<T*>(c.get())) f(*t);
    }
}

void HashNode(GameObject* node, LayoutHash& h) {
    RectTransform* rt = node->rectTransform();
    h.Add(rt->sizeDelta()).Add(rt->anchorMin()).Add(rt->anchorMax()).Add(rt->pivot());
    for (auto& c : node->components()) {
        bool on = c->isActiveAndEnabled();
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) {
            h.Add(on);
            if (on) h.Add(e->LayoutInputHash());
        }
        if (auto* l = dynamic_cast<ILayoutController*>(c.get())) {
            h.Add(on);
            if (on) h.Add(l->LayoutSettingsHash());
        }
    }
    if (!LayoutUtility::EnabledGroup(node)) return;
    h.Add(static_cast<uint64_t>(node->childCount()));
    for (auto& child : node->children()) {
        bool takesPart = LayoutUtility::TakesPartInLayout(child.get());
        h.Add(takesPart);
        if (takesPart) HashNode(child.get(), h);
    }
}

}  // namespace

GameObject* LayoutRebuilder::LayoutRoot(GameObject* object) {
    GameObject* root = object;
    while (root && root->parent() && LayoutUtility::EnabledGroup(root->parent()) &&
           LayoutUtility::TakesPartInLayout(root))
        root = root->parent();
    return root;
}

bool LayoutRebuilder::HasController(const GameObject* object) {
    for (auto& c : object->components())
        if (dynamic_cast<ILayoutController*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
}

std::vector<GameObject*> LayoutRebuilder::CollectTree(GameObject* root) {
    std::vector<GameObject*> nodes;
    if (root) Collect(root, nodes);
    return nodes;
}

uint64_t LayoutRebuilder::Signature(GameObject* root) {
    LayoutHash h;
    // The root's own size comes from its parent and anchors as well as from its sizeDelta.
    h.Add(root->rectTransform()->rect().size());
    HashNode(root, h);
    return h.value();
}

void LayoutRebuilder::Rebuild(GameObject* root) {
    if (!root || !root->activeInHierarchy()) return;
    std::vector<GameObject*> nodes = CollectTree(root);
    assert(!nodes.empty() && nodes.front() == root);

    // Pass 1: measure widths, children before parents (reverse pre-order puts every node after
    // its descendants); self controllers fit their own width at once.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        ForEachEnabled<ILayoutElement>(
            *it, [](ILayoutElement& e) { e.CalculateLayoutInputHorizontal(); });
        ForEachEnabled<ILayoutSelfController>(
            *it, [](ILayoutSelfController& c) { c.SetLayoutHorizontal(); });
    }
    // Pass 2: groups place their children across, parents first.
    for (GameObject* node : nodes)
        ForEachEnabled<ILayoutGroup>(node, [](ILayoutGroup& g) { g.SetLayoutHorizontal(); });
    // Pass 3: measure heights at the widths just set, children before parents.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        ForEachEnabled<ILayoutElement>(*it,
                                       [](ILayoutElement& e) { e.CalculateLayoutInputVertical(); });
        ForEachEnabled<ILayoutSelfController>(
            *it, [](ILayoutSelfController& c) { c.SetLayoutVertical(); });
    }
    // Pass 4: groups place their children along, parents first.
    for (GameObject* node : nodes)
        ForEachEnabled<ILayoutGroup>(node, [](ILayoutGroup& g) { g.SetLayoutVertical(); });
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->gameObject()) return;
    Rebuild(rect->gameObject());
}

void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject()) return;
    GameObject* root = LayoutRoot(rect->gameObject());
    rect->gameObject()->world()->Service<CanvasSystem>().MarkForRebuild(root);
}

}  // namespace Engine
