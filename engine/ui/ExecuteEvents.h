#pragma once
// Sending a pointer event to the handlers of an object, and finding the object that handles an
// event for a raycast target (itself or the nearest ancestor with a live handler). A UIBehaviour's
// handler interfaces are known from its cached interface bits; only other components are cast.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace Engine {

class ExecuteEvents {
public:
    // Whether `component` implements H.
    template <class H>
    static bool Implements(const Component* component) {
        if (const UIBehaviour* ui = AsUi(component))
            return (ui->interfaces().handlers & kHandlerBit<H>) != 0;
        return dynamic_cast<const H*>(component) != nullptr;
    }

    // Whether `object` has an active and enabled component implementing H.
    template <class H>
    static bool CanHandle(const GameObject* object) {
        if (!object || !object->activeInHierarchy()) return false;
        for (auto& c : object->components())
            if (c->isActiveAndEnabled() && Implements<H>(c.get())) return true;
        return false;
    }

    // The nearest of `object` and its ancestors that can handle H; null when none.
    template <class H>
    static GameObject* GetEventHandler(GameObject* object) {
        for (GameObject* o = object; o; o = o->parent())
            if (CanHandle<H>(o)) return o;
        return nullptr;
    }

    // Calls `method` on every live H of `object`; a handler may destroy things, so each one is
    // checked again before it runs. Returns whether any ran.
    template <class H, class Arg>
    static bool Execute(GameObject* object, Arg& arg, void (H::*method)(Arg&)) {
        if (!object) return false;
        std::vector<Ref<Component>> targets;
        for (auto& c : object->components())
            if (c->isActiveAndEnabled() && Implements<H>(c.get())) targets.emplace_back(c.get());
        bool ran = false;
        for (auto& ref : targets) {
            Component* c = ref.Get();
            if (!c || !c->isActiveAndEnabled()) continue;
            (dynamic_cast<H*>(c)->*method)(arg);
            ran = true;
        }
        return ran;
    }

    // Execute on GetEventHandler<H>(object); returns the object that handled it, or null.
    template <class H, class Arg>
    static GameObject* ExecuteHierarchy(GameObject* object, Arg& arg, void (H::*method)(Arg&)) {
        GameObject* handler = GetEventHandler<H>(object);
        if (!handler) return nullptr;
        Ref<GameObject> keep(handler);
        Execute<H>(handler, arg, method);
        return keep.Get();
    }
};

}  // namespace Engine
