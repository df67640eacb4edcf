#pragma once
// Frame timing as the game reads it. Filled by the World once per frame from its clock.
#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"

namespace Engine {

class Clock;

class Time {
public:
    // Seconds the last frame took (on the game clock).
    static float deltaTime();
    // Seconds of game time since start, summed frame deltas.
    static double time();
    // Seconds since start-up on the clock, also inside a frame.
    static double realtimeSinceStartup();
    static uint64_t frameCount();
    static DateTime LocalNow();
    static std::string LocalNowText() { return LocalNow().ToString(); }

    // Frame rate the app asks the platform for; the window backend paces to it.
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();

    // Used by the World.
    static void Bind(const Clock* clock);
    static void BeginFrame(float delta);
};

}  // namespace Engine
