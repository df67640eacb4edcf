#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/core/RectTransform.h"
#include "engine/ui/ILayoutController.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/LayoutElement.h"

namespace Engine {
namespace {

template <class Getter>
float Property(const RectTransform* rect, Getter get, float fallback) {
    if (!rect || !rect->gameObject()) return fallback;
    float result = fallback;
    int bestPriority = -1000000;
    bool found = false;
    for (auto& c : rect->gameObject()->components()) {
        auto* element = dynamic_cast<ILayoutElement*>(c.get());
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
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    if (axis == 0)
        return Property(
            rect, [](const ILayoutElement& e) { return e.flexibleWidth(); }, 0);
    return Property(
        rect, [](const ILayoutElement& e) { return e.flexibleHeight(); }, 0);
}

bool LayoutUtility::TakesPartInLayout(const GameObject* child) {
    if (!child || !child->activeSelf() || child->destroyPending()) return false;
    for (auto& c : child->components()) {
        auto* e = dynamic_cast<LayoutElement*>(c.get());
        if (e && e->enabled() && e->ignoreLayout()) return false;
    }
    return true;
}

ILayoutGroup* LayoutUtility::EnabledGroup(const GameObject* object) {
    if (!object) return nullptr;
    for (auto& c : object->components()) {
        auto* g = dynamic_cast<ILayoutGroup*>(c.get());
        if (g && c->isActiveAndEnabled()) return g;
    }
    return nullptr;
}

}  // namespace Engine
