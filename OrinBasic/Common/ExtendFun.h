#pragma once
// Small helpers on scene objects:
//
//   ExtendFun::DelayDoSecond(this, 0.5f, [] { ... });   // a routine of this component
//   auto* mover = ExtendFun::Get2AddCompont<Mover>(go);
//
// Delayed calls run as routines of the given component, so they stop, as routines do, when its
// object is deactivated or destroyed before the delay ends.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Engine {
class RectTransform;
}

namespace OrinBasic::Common {

class ExtendFun {
public:
    // After `delay` seconds of game time.
    static void DelayDoSecond(Engine::Component* mono, float delay, std::function<void()> fun);
    // After `delay` frames (in the frame's routine phase; at once when `delay` <= 0).
    static void DelayDoFrame(Engine::Component* mono, int32_t delay, std::function<void()> fun);

    template <class T>
    static T* Get2AddCompont(Engine::GameObject* go) {
        if (!go) return nullptr;
        if (T* found = go->GetComponent<T>()) return found;
        return go->AddComponent<T>();
    }

    // A copy of `go` under the same parent, at the same place and scale (see ObjectCloner for
    // what is copied); null for none.
    static Engine::GameObject* Clone(Engine::GameObject* go);
    // The copy's T component (null when it has none).
    template <class T>
    static T* Clone(Engine::GameObject* go) {
        Engine::GameObject* copy = Clone(go);
        return copy ? copy->GetComponent<T>() : nullptr;
    }

    // Moves `tf` under `parent`; with `init` its local scale becomes (1, 1, 1) and its local
    // position (0, 0, 0). (Rects carry no rotation here.)
    static void SetParent(Engine::RectTransform* tf, Engine::RectTransform* parent, bool init);
};

}  // namespace OrinBasic::Common
