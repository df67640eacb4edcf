/*
 * Compares the widget's size with the scroll view's and turns each scroll axis on or off to match.
 * Awake looks for a view when none is set, and size changes run Apply again.
 */
#include "OrinBasic/UI/SizeToDragMode.h"

#include <string>

#include "OrinBasic/XDebug/XDebug.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace OrinBasic::UI {
namespace {

// Debug-log key of the missing scroll view.
constexpr uint32_t kScrollRectKey = 0x40000;

}  // namespace

void SizeToDragMode::Awake() {
    if (scrollRect) return;
    // The search starts at the parent, so a scroll view on this object itself is not picked.
    Engine::GameObject* parent = gameObject()->parent();
    if (!parent) return;
    if (auto* found = parent->GetComponentInParent<Engine::ScrollRect>()) {
        scrollRect = found;
        Apply();
    }
}

void SizeToDragMode::Apply() {
    Engine::ScrollRect* view = scrollRect.Get();
    if (!view) {
        XDebug::Log(std::string(" scrollRect is null"), kScrollRectKey);
        return;
    }
    Engine::Vector2 own = rectTransform()->rectSize();
    Engine::Vector2 port = view->rectTransform()->rectSize();
    // An equal size does not scroll: a 300 x 900 widget in a 300 x 600 view scrolls only
    // vertically.
    view->SetHorizontal(own.x > port.x);
    view->SetVertical(own.y > port.y);
}

}  // namespace OrinBasic::UI
