/*
 * Passes 2-D and 3-D trigger events to their callback fields and ignores those whose callback is
 * empty. The handlers take the other collider by reference and hand on its address, so a callback
 * gets a non-null pointer.
 */
#include "OrinBasic/UI/Event_OnTriggerEnter.h"

#include "engine/core/GameObject.h"

Event_OnTriggerEnter* Event_OnTriggerEnter::Add(Engine::GameObject* obj) {
    if (!obj) return nullptr;
    if (auto* found = obj->GetComponent<Event_OnTriggerEnter>()) return found;
    return obj->AddComponent<Event_OnTriggerEnter>();
}

void Event_OnTriggerEnter::OnTriggerEnter2D(Engine::Collider2D& other) {
    if (OnTriggerEnter2DAction) OnTriggerEnter2DAction(&other);
}

void Event_OnTriggerEnter::OnTriggerExit2D(Engine::Collider2D& other) {
    if (OnTriggerExit2DAction) OnTriggerExit2DAction(&other);
}

void Event_OnTriggerEnter::OnTriggerEnter(Engine::Collider& other) {
    if (OnTriggerEnterAction) OnTriggerEnterAction(&other);
}

void Event_OnTriggerEnter::OnTriggerStay(Engine::Collider& other) {
    if (OnTriggerStayAction) OnTriggerStayAction(&other);
}

void Event_OnTriggerEnter::OnTriggerExit(Engine::Collider& other) {
    if (OnTriggerExitAction) OnTriggerExitAction(&other);
}

void Event_OnTriggerEnter::OnDestroy() {
    // With the callbacks emptied, a trigger event that still arrives after this finds nothing to
    // call.
    OnTriggerEnter2DAction = nullptr;
    OnTriggerExit2DAction = nullptr;
    OnTriggerEnterAction = nullptr;
    OnTriggerStayAction = nullptr;
    OnTriggerExitAction = nullptr;
}
