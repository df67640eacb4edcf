/*
 * Keeps the interactable, pressed and hovered flags of a button and turns them into a tint on its
 * target graphic. Pointer handlers and setters change a flag or field, then call ApplyTint, which
 * works out the colour afresh from the current state. A left click goes through Press, which
 * checks interactability again before it runs the listeners.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"

namespace Engine {

void Button::SetInteractable(bool value) {
    interactable_ = value;
    // Pointer down sets this only while interactable, so a press under way is dropped here and
    // does not reappear when the button is turned on again.
    if (!value) pressed_ = false;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return interactable_ && isActiveAndEnabled();
}

Graphic* Button::targetGraphic() const {
    if (Graphic* g = targetGraphic_.Get()) return g;
    Graphic* own = ownGraphic_.Get();
    // The cached graphic counts only while it is still on this object and not about to be
    // destroyed; otherwise it is looked up again.
    if (own && !own->destroyPending() && own->gameObject() == gameObject()) return own;
    own = GetComponent<Graphic>();
    ownGraphic_ = own;
    return own;
}

void Button::SetTargetGraphic(Graphic* graphic) {
    // Must run before the assignment: afterwards the old graphic could no longer be found and
    // would keep its last tint.
    if (Graphic* old = targetGraphic()) old->SetTransitionTint(Color::White());
    targetGraphic_ = graphic;
    ApplyTint();
}

void Button::SetTransition(Transition t) {
    transition_ = t;
    ApplyTint();
}

void Button::SetColors(const ColorBlock& colors) {
    colors_ = colors;
    ApplyTint();
}

void Button::Press() {
    if (IsInteractable()) onClick_.Invoke();
}

void Button::ApplyTint() {
    Graphic* g = targetGraphic();
    if (!g) return;
    if (transition_ != Transition::ColorTint || !isActiveAndEnabled()) {
        g->SetTransitionTint(Color::White());
        return;
    }
    // Disabled wins over pressed, and pressed over hovered.
    Color c = !interactable_ ? colors_.disabledColor
              : pressed_     ? colors_.pressedColor
              : hovered_     ? colors_.highlightedColor
                             : colors_.normalColor;
    // The multiplier scales alpha too: a channel of 0.5 with multiplier 2 becomes 1.0.
    float m = colors_.colorMultiplier;
    g->SetTransitionTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Button::OnPointerDown(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left || !IsInteractable()) return;
    pressed_ = true;
    ApplyTint();
}

void Button::OnPointerUp(PointerEventData& eventData) {
    // Interactability is not checked here, so a release still clears the press.
    if (eventData.button != PointerButton::Left) return;
    pressed_ = false;
    ApplyTint();
}

void Button::OnPointerClick(PointerEventData& eventData) {
    if (eventData.button != PointerButton::Left) return;
    Press();
}

void Button::OnPointerEnter(PointerEventData&) {
    hovered_ = true;
    ApplyTint();
}

void Button::OnPointerExit(PointerEventData&) {
    hovered_ = false;
    ApplyTint();
}

void Button::OnEnable() {
    ApplyTint();
}

void Button::OnDisable() {
    pressed_ = false;
    hovered_ = false;
    if (Graphic* g = targetGraphic()) g->SetTransitionTint(Color::White());
}

}  // namespace Engine
