#pragma once
// Registers the colliders with the template component registry (see ComponentRegistry.h for why
// each module has one explicit registration function).
namespace Engine {

void RegisterPhysicsComponents();

}  // namespace Engine
