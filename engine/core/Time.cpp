/*
 * Forwards to the current world, looked up anew on each call, so a change of world shows at the
 * next one. Without a world the getters return fallbacks and SetTargetFrameRate does nothing.
 */
#include "engine/core/Time.h"

#include "engine/core/Clock.h"
#include "engine/core/World.h"

namespace Engine {

float Time::deltaTime() {
    World* w = World::Current();
    return w ? w->frameTime().delta : 0.0f;
}
double Time::time() {
    World* w = World::Current();
    return w ? w->frameTime().time : 0.0;
}
double Time::realtimeSinceStartup() {
    World* w = World::Current();
    // Asks the clock itself, while time() reads the stored frame state.
    return w ? w->clock().Now() : 0.0;
}
uint64_t Time::frameCount() {
    World* w = World::Current();
    return w ? w->frameTime().frames : 0;
}
DateTime Time::LocalNow() {
    World* w = World::Current();
    return w ? w->clock().LocalNow() : DateTime::LocalNow();
}
void Time::SetTargetFrameRate(int fps) {
    if (World* w = World::Current()) w->SetTargetFrameRate(fps);
}
int Time::TargetFrameRate() {
    World* w = World::Current();
    return w ? w->targetFrameRate() : -1;
}

}  // namespace Engine
