/*
 * Static access to the current world's input: each call looks up the EventSystem again and
 * forwards to it, keeping no state here, so a change of current world takes effect at once.
 */
#include "engine/ui/Input.h"

#include "engine/core/World.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
namespace {

// Null without a current world or when it has no EventSystem; callers then report nothing pressed
// and a zero position.
const EventSystem* Current() {
    World* w = World::Current();
    return w ? w->FindService<EventSystem>() : nullptr;
}

}  // namespace

bool Input::GetKey(KeyCode key) {
    auto* e = Current();
    return e && e->GetKey(key);
}
bool Input::GetKeyDown(KeyCode key) {
    auto* e = Current();
    return e && e->GetKeyDown(key);
}
bool Input::GetKeyUp(KeyCode key) {
    auto* e = Current();
    return e && e->GetKeyUp(key);
}
bool Input::GetMouseButton(int button) {
    auto* e = Current();
    return e && e->GetMouseButton(button);
}
bool Input::GetMouseButtonDown(int button) {
    auto* e = Current();
    return e && e->GetMouseButtonDown(button);
}
bool Input::GetMouseButtonUp(int button) {
    auto* e = Current();
    return e && e->GetMouseButtonUp(button);
}
Vector2 Input::mousePosition() {
    auto* e = Current();
    return e ? e->mousePosition() : Vector2{};
}

}  // namespace Engine
