#pragma once
// Components that the game keeps as "the instance" of their class in a static field
// (GameMain::Ins, OutWaiManager::ins, ...) claim it when they wake. A second one in a scene is
// refused with one log line and does nothing for the rest of its life: no start-up, no frames,
// no events. Everything reaches the class through its static field, so the first one stays the
// instance, and a second start-up would run the game twice on one save.
//
//   void Awake() override { if (!Engine::ClaimSingleInstance(ins, this)) return; ... }
//   void Update() override { if (ins != this) return; ... }
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace Engine {

template <class T>
bool ClaimSingleInstance(T*& instance, T* self) {
    if (instance && instance != self) {
        const std::string type(self->TypeName());
        const GameObject* owner = self->gameObject();
        const GameObject* first = instance->gameObject();
        Log::Error(
            type + ": object '" + (owner ? owner->name() : std::string()) + "' holds a second " +
            type + " while the one on '" + (first ? first->name() : std::string()) +
            "' is the instance; the second does nothing. Keep one " + type + " in the scene");
        return false;
    }
    instance = self;
    return true;
}

}  // namespace Engine
