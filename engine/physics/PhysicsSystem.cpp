/*
 * Steps the 2-D and the 3-D trigger world once per physics phase and passes the events they found
 * to the handlers on both objects. Both worlds finish stepping before the first handler runs, so a
 * handler that enables or disables colliders does not disturb a step under way. Events hold Refs,
 * which are checked again at delivery.
 */
#include "engine/physics/PhysicsSystem.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/TriggerHandler.h"

namespace Engine {
namespace {

// Calls `call(handler)` on every active and enabled trigger handler of `object`; the list is
// taken first, as a handler may add or destroy components.
template <class F>
void EachHandler(GameObject* object, F call) {
    std::vector<Ref<Component>> handlers;
    for (auto& c : object->components())
        if (dynamic_cast<ITriggerHandler*>(c.get())) handlers.emplace_back(c.get());
    // Refs rather than plain pointers: a handler called earlier in this loop may have destroyed or
    // disabled a later one, which is then passed over.
    for (Ref<Component>& ref : handlers) {
        Component* c = ref.Get();
        if (c && c->isActiveAndEnabled()) call(*dynamic_cast<ITriggerHandler*>(c));
    }
}

template <class C, class F>
void Deliver(const TriggerEvent<C>& event, F call) {
    C* a = event.a.Get();
    C* b = event.b.Get();
    if (!a || !b) return;
    EachHandler(a->gameObject(), [&](ITriggerHandler& h) {
        // Looked up for each handler, since the one before it may have destroyed the other
        // collider.
        if (C* other = event.b.Get()) call(h, *other);
    });
    EachHandler(b->gameObject(), [&](ITriggerHandler& h) {
        if (C* other = event.a.Get()) call(h, *other);
    });
}

}  // namespace

PhysicsSystem::PhysicsSystem(World& world) : world_(world) {
    world_.AddSystem(FramePhase::Physics, this);
}

PhysicsSystem::~PhysicsSystem() {
    // The world holds a plain pointer to this system, so it must be taken out before the object
    // goes.
    world_.RemoveSystem(this);
}

void PhysicsSystem::Tick(float deltaTime) {
    events2D_.clear();
    events3D_.clear();
    world2D_.Step(deltaTime, events2D_);
    world3D_.Step(events3D_);
    for (const auto& e : events2D_)
        Deliver(e, [&e](ITriggerHandler& h, Collider2D& other) {
            // The 2-D world makes only Enter and Exit events, so whatever is not an Enter is an
            // Exit.
            if (e.phase == TriggerPhase::Enter)
                h.OnTriggerEnter2D(other);
            else
                h.OnTriggerExit2D(other);
        });
    for (const auto& e : events3D_)
        Deliver(e, [&e](ITriggerHandler& h, Collider& other) {
            switch (e.phase) {
                case TriggerPhase::Enter:
                    h.OnTriggerEnter(other);
                    break;
                case TriggerPhase::Stay:
                    h.OnTriggerStay(other);
                    break;
                case TriggerPhase::Exit:
                    h.OnTriggerExit(other);
                    break;
            }
        });
}

}  // namespace Engine
