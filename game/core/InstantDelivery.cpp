/*
 * Reads one boolean setting on each call and keeps no copy, so a change reaches the next Delay at
 * once and the tweens at the next Apply.
 */
#include "game/core/InstantDelivery.h"

#include "engine/anim/TweenManager.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"

bool InstantDelivery::On() {
    Engine::World* world = Engine::World::Current();
    return world && world->Service<Engine::Settings>().GetBool(kSetting, false);
}

float InstantDelivery::Delay(float seconds) {
    return On() ? 0.0f : seconds;
}

void InstantDelivery::Apply(Engine::World& world) {
    world.Service<Engine::TweenManager>().SetInstant(
        world.Service<Engine::Settings>().GetBool(kSetting, false));
}
