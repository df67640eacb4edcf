/*
 * Puts a 3-D collider into the world's physics while it is enabled; leaving does nothing without a
 * physics service.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsSystem.h"

namespace Engine {

void Collider::OnEnable() {
    gameObject()->world()->Service<PhysicsSystem>().Add(this);
}

void Collider::OnDisable() {
    if (auto* physics = gameObject()->world()->FindService<PhysicsSystem>()) physics->Remove(this);
}

}  // namespace Engine
