#pragma once
// Trigger events of one world (`world.Service<PhysicsSystem>()`, made by the first collider
// enabled): the 2-D colliders in Box2D, the 3-D ones in Bullet, both stepped in the frame's
// physics phase (after Update and the due delayed calls, before tweens). After each step the
// events go to the ITriggerHandler components of both objects (TriggerHandler.h), in the order
// found; an event whose collider was destroyed meanwhile is dropped.
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/TriggerEvent.h"
#include "engine/physics/TriggerWorld2D.h"
#include "engine/physics/TriggerWorld3D.h"

namespace Engine {

class PhysicsSystem final : public WorldService, public FrameSystem {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    void Add(Collider2D* collider) { world2D_.Add(collider); }
    void Remove(Collider2D* collider) { world2D_.Remove(collider); }
    void Add(Collider* collider) { world3D_.Add(collider); }
    void Remove(Collider* collider) { world3D_.Remove(collider); }

    // One step and the delivery of its events (the physics phase; tools and tests may call it).
    void Tick(float deltaTime) override;

    size_t colliders2D() const { return world2D_.size(); }
    size_t colliders3D() const { return world3D_.size(); }

private:
    World& world_;
    TriggerWorld2D world2D_;
    TriggerWorld3D world3D_;
    std::vector<TriggerEvent<Collider2D>> events2D_;
    std::vector<TriggerEvent<Collider>> events3D_;
};

}  // namespace Engine
