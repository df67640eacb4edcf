#pragma once
// Forwards the trigger events of its object (Engine::ITriggerHandler) to callbacks, so a screen
// can hear them without a component class of its own:
//   Event_OnTriggerEnter::Add(coin)->OnTriggerEnter2DAction = Delegate<void(Collider2D*)>(...);
// The callbacks are cleared when the object is destroyed. Beside the 2-D enter there is a 2-D
// exit, so a 2-D sensor's leaving can be heard as well.
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "engine/core/Reflection.h"
#include "engine/physics/TriggerHandler.h"

namespace Engine {
class GameObject;
}

class Event_OnTriggerEnter : public Engine::Component, public Engine::ITriggerHandler {
public:
    Event_OnTriggerEnter() = default;
    std::string_view TypeName() const override { return "Event_OnTriggerEnter"; }

    // The forwarder on `obj`, added when missing; null without an object.
    static Event_OnTriggerEnter* Add(Engine::GameObject* obj);

    Engine::Delegate<void(Engine::Collider2D*)> OnTriggerEnter2DAction;
    Engine::Delegate<void(Engine::Collider2D*)> OnTriggerExit2DAction;
    Engine::Delegate<void(Engine::Collider*)> OnTriggerEnterAction;
    Engine::Delegate<void(Engine::Collider*)> OnTriggerStayAction;
    Engine::Delegate<void(Engine::Collider*)> OnTriggerExitAction;

    void OnTriggerEnter2D(Engine::Collider2D& other) override;
    void OnTriggerExit2D(Engine::Collider2D& other) override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerStay(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

    static void Reflect(Engine::TypeBuilder<Event_OnTriggerEnter>& t) {
        t.Name("Event_OnTriggerEnter");
    }

protected:
    void OnDestroy() override;
};
