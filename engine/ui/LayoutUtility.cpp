/*
 * Reduces the answers of an object's layout elements to one minimum, preferred and flexible size
 * per axis and keeps them in the rect's LayoutState. CachedSizes answers from that store until the
 * axis is marked stale; then MeasureAndKeep measures again, clears the mark and flags the node as
 * changed for its parent's group. Marks go through AddBits, which also sees to it that the parent
 * lists the node. The other functions scan components for what steers layout: groups, controllers
 * and children that opt out.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutState.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {
namespace {

// Elements without an opinion drop out before priorities are compared, so they cannot hide a lower
// one. Answers of 50 at priority 0, 30 at priority 1 and -1 at priority 2 give 30.
template <class Getter>
float Property(const RectTransform* rect, Getter get, float fallback) {
    if (!rect || !rect->gameObject()) return fallback;
    float result = fallback;
    int bestPriority = -1000000;
    bool found = false;
    for (auto& c : rect->gameObject()->components()) {
        const UIBehaviour* ui = AsUi(c.get());
        ILayoutElement* element = ui ? ui->interfaces().element : nullptr;
        if (!element || !c->isActiveAndEnabled()) continue;
        float v = get(*element);
        if (!(v >= 0)) continue;  // no opinion (also NaN)
        int priority = element->layoutPriority();
        if (!found || priority > bestPriority) {
            result = v;
            bestPriority = priority;
            found = true;
        } else if (priority == bestPriority && v > result) {
            result = v;
        }
    }
    return result;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return Property(
            rect, [](const ILayoutElement& e) { return e.minWidth(); }, 0);
    return Property(
        rect, [](const ILayoutElement& e) { return e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    float preferred =
        axis == 0 ? Property(
                        rect, [](const ILayoutElement& e) { return e.preferredWidth(); }, 0)
                  : Property(
                        rect, [](const ILayoutElement& e) { return e.preferredHeight(); }, 0);
    // Minimum and preferred may come from different elements, so they can contradict each other:
    // minimum 60 with preferred 40 gives 60.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return Property(
            rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0);
    return Property(
        rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

LayoutUtility::Sizes LayoutUtility::MeasureAndKeep(RectTransform* rect, int axis) {
    Sizes s{GetMinSize(rect, axis), GetPreferredSize(rect, axis), GetFlexibleSize(rect, axis)};
    RectTransform::LayoutState& st = rect->layoutState();
    st.min[axis] = s.min;
    st.preferred[axis] = s.preferred;
    st.flexible[axis] = s.flexible;
    // Only this axis is fresh now; the other keeps its own stale bit until it is measured.
    st.bits &= ~LayoutBits::SizesStale(axis);
    // Set even when the new sizes equal the old ones. The guard is needed because AddBits
    // dereferences the object.
    if (rect->gameObject()) AddBits(rect->gameObject(), LayoutBits::Changed(axis));
    return s;
}

LayoutUtility::Sizes LayoutUtility::CachedSizes(RectTransform* rect, int axis) {
    const RectTransform::LayoutState& st = rect->layoutState();
    if (st.bits & LayoutBits::SizesStale(axis)) return MeasureAndKeep(rect, axis);
    return {st.min[axis], st.preferred[axis], st.flexible[axis]};
}

void LayoutUtility::AddBits(GameObject* object, uint32_t bits) {
    RectTransform* rt = object->rectTransform();
    RectTransform::LayoutState& st = rt->layoutState();
    st.bits |= bits;
    // Mostly the node is listed in its parent already, by an earlier mark.
    GameObject* parent = object->parent();
    // A node that is being destroyed goes on to ListInParent even when it is already listed.
    if (parent && st.listedIn == parent->rectTransform() && !object->destroyPending()) return;
    rt->ListInParent();
}

bool LayoutUtility::TakesPartInLayout(const GameObject* child) {
    if (!child || !child->activeSelf() || child->destroyPending()) return false;
    if (!(child->componentTraits() & kLayoutElementTrait)) return true;
    for (auto& c : child->components()) {
        const UIBehaviour* ui = AsUi(c.get());
        LayoutElement* e = ui ? ui->interfaces().layoutElement : nullptr;
        // Tests the component's own enabled flag, not isActiveAndEnabled, so an inactive ancestor
        // does not change the answer.
        if (e && e->enabled() && e->ignoreLayout()) return false;
    }
    return true;
}

ILayoutGroup* LayoutUtility::FindEnabledGroup(const GameObject* object) {
    for (auto& c : object->components()) {
        const UIBehaviour* ui = AsUi(c.get());
        ILayoutGroup* g = ui ? ui->interfaces().group : nullptr;
        // With several enabled groups the first in component order wins.
        if (g && c->isActiveAndEnabled()) return g;
    }
    return nullptr;
}

bool LayoutUtility::HasController(const GameObject* object) {
    if (!object) return false;
    for (auto& c : object->components()) {
        const UIBehaviour* ui = AsUi(c.get());
        if (ui && ui->interfaces().controller && c->isActiveAndEnabled()) return true;
    }
    return false;
}

}  // namespace Engine
