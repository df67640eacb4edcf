#include "engine/core/Time.h"

#include "engine/core/Clock.h"

namespace Engine {
namespace {
struct TimeState {
    const Clock* clock = nullptr;
    float delta = 0;
    double gameTime = 0;
    uint64_t frames = 0;
    int targetFps = -1;
};
TimeState g_time;
}  // namespace

float Time::deltaTime() {
    return g_time.delta;
}
double Time::time() {
    return g_time.gameTime;
}
double Time::realtimeSinceStartup() {
    return g_time.clock ? g_time.clock->Now() : 0.0;
}
uint64_t Time::frameCount() {
    return g_time.frames;
}
DateTime Time::LocalNow() {
    return g_time.clock ? g_time.clock->LocalNow() : DateTime::LocalNow();
}
void Time::SetTargetFrameRate(int fps) {
    g_time.targetFps = fps;
}
int Time::TargetFrameRate() {
    return g_time.targetFps;
}

void Time::Bind(const Clock* clock) {
    g_time = TimeState{};
    g_time.clock = clock;
}

void Time::BeginFrame(float delta) {
    g_time.delta = delta;
    g_time.gameTime += delta;
    ++g_time.frames;
}

}  // namespace Engine
