/*
 * Passes the pointer events it handles to the matching callback fields, handing on the same event
 * data by reference, so a change made in a callback reaches the sender's object. An event whose
 * callback is empty is dropped.
 */
#include "OrinBasic/UI/Event_OnPointerEvent.h"

#include "engine/core/GameObject.h"

Event_OnPointerEvent* Event_OnPointerEvent::Add(Engine::GameObject* obj) {
    if (!obj) return nullptr;
    // Reusing the component means a second Add on one object shares the callbacks, and assigning
    // one replaces the earlier.
    if (auto* found = obj->GetComponent<Event_OnPointerEvent>()) return found;
    return obj->AddComponent<Event_OnPointerEvent>();
}

void Event_OnPointerEvent::OnPointerUp(Engine::PointerEventData& e) {
    if (OnPointerEventUpEvent) OnPointerEventUpEvent(e);
}

void Event_OnPointerEvent::OnPointerEnter(Engine::PointerEventData& e) {
    if (OnPointerEnterEvent) OnPointerEnterEvent(e);
}

void Event_OnPointerEvent::OnPointerExit(Engine::PointerEventData& e) {
    if (OnPointerEventExitEvent) OnPointerEventExitEvent(e);
}

void Event_OnPointerEvent::OnBeginDrag(Engine::PointerEventData& e) {
    if (OnBeginDragEvent) OnBeginDragEvent(e);
}

void Event_OnPointerEvent::OnPointerClick(Engine::PointerEventData& e) {
    if (OnPointerClickEvent) OnPointerClickEvent(e);
}

void Event_OnPointerEvent::OnDrag(Engine::PointerEventData& e) {
    if (OnDragEvent) OnDragEvent(e);
}

void Event_OnPointerEvent::OnEndDrag(Engine::PointerEventData& e) {
    if (OnEndDragEvent) OnEndDragEvent(e);
}
