#pragma once
// A tap target: runs its onClick listeners when a pointer goes down and up on it without
// dragging (routing in EventSystem.h). While not interactable it ignores taps and its target
// graphic (the Graphic on its object unless set) is tinted with the disabled colour; it also
// tints the graphic while hovered and pressed. Taps on children (a label) reach the button.
// The tint is applied when something changes it (enabling, a setter, the pointer), never per
// frame: the fields a template writes are in place before the button is first enabled.
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/ColorBlock.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UIEvent.h"

namespace Engine {

enum class Transition { None = 0, ColorTint = 1 };

inline void ReflectEnum(TypeBuilder<Transition>& t, Transition*) {
    t.Name("Transition").Member("None", 0).Member("ColorTint", 1);
}

class Button : public UIBehaviour,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler,
               public IPointerEnterHandler,
               public IPointerExitHandler {
public:
    Button() = default;
    std::string_view TypeName() const override { return "Button"; }

    UIEvent<>& onClick() { return onClick_; }

    bool interactable() const { return interactable_; }
    void SetInteractable(bool value);
    // Interactable, and the button itself active and enabled.
    bool IsInteractable() const;

    // The graphic that shows the state; defaults to the Graphic on the button's object.
    Graphic* targetGraphic() const;
    void SetTargetGraphic(Graphic* graphic);
    Transition transition() const { return transition_; }
    void SetTransition(Transition t);
    const ColorBlock& colors() const { return colors_; }
    void SetColors(const ColorBlock& colors);

    // Runs the listeners as a tap would (nothing when not interactable); for automation.
    void Press();

    // Sets the target graphic's tint for the state the button is in now.
    void ApplyTint();

    bool isPressed() const { return pressed_; }
    bool isHighlighted() const { return hovered_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerClick(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;

    static void Reflect(TypeBuilder<Button>& t) {
        t.Name("Button")
            .Field("interactable", &Button::interactable_)
            .Field("transition", &Button::transition_)
            .Field("targetGraphic", &Button::targetGraphic_)
            .Field("colors", &Button::colors_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    UIEvent<> onClick_;
    bool interactable_ = true;
    Transition transition_ = Transition::ColorTint;
    Ref<Graphic> targetGraphic_;
    // The Graphic on the button's object last found by targetGraphic(): looking the component up
    // each time is a cast per component.
    mutable Ref<Graphic> ownGraphic_;
    ColorBlock colors_;
    bool pressed_ = false;
    bool hovered_ = false;
};

}  // namespace Engine
