#pragma once
// Forwards the pointer events of its object to callbacks, so a screen can hear them without a
// component class of its own:
//   Event_OnPointerEvent::Add(card)->OnPointerClickEvent = Delegate<void(PointerEventData&)>(...);
// The object needs a graphic that takes pointer rays (an Image, or an Empty4Raycast).
#include "engine/core/Delegate.h"
#include "engine/core/Reflection.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

class Event_OnPointerEvent : public Engine::UIBehaviour,
                             public Engine::IPointerUpHandler,
                             public Engine::IPointerEnterHandler,
                             public Engine::IPointerExitHandler,
                             public Engine::IBeginDragHandler,
                             public Engine::IPointerClickHandler,
                             public Engine::IDragHandler,
                             public Engine::IEndDragHandler {
public:
    using Callback = Engine::Delegate<void(Engine::PointerEventData&)>;

    Event_OnPointerEvent() = default;
    std::string_view TypeName() const override { return "Event_OnPointerEvent"; }

    // The forwarder on `obj`, added when missing; null without an object.
    static Event_OnPointerEvent* Add(Engine::GameObject* obj);

    Callback OnPointerEventUpEvent;
    Callback OnPointerEnterEvent;
    Callback OnPointerEventExitEvent;
    Callback OnBeginDragEvent;
    Callback OnPointerClickEvent;
    Callback OnDragEvent;
    Callback OnEndDragEvent;

    void OnPointerUp(Engine::PointerEventData& eventData) override;
    void OnPointerEnter(Engine::PointerEventData& eventData) override;
    void OnPointerExit(Engine::PointerEventData& eventData) override;
    void OnBeginDrag(Engine::PointerEventData& eventData) override;
    void OnPointerClick(Engine::PointerEventData& eventData) override;
    void OnDrag(Engine::PointerEventData& eventData) override;
    void OnEndDrag(Engine::PointerEventData& eventData) override;

    static void Reflect(Engine::TypeBuilder<Event_OnPointerEvent>& t) {
        t.Name("Event_OnPointerEvent");
    }
};
