#pragma once
// Frame timing as the game reads it: the frame state and clock of the current world
// (World::Current()). Each world keeps its own (World::frameTime()), so a second world (a tool
// run, a test) never moves the first one's time. With no world everything reads zero and the
// local date-time is the real one.
#include <cstdint>
#include <string>

#include "engine/core/DateTime.h"

namespace Engine {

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

    // Frame rate the current world asks the platform for; the window backend paces to it. -1
    // when none was asked for (or there is no world).
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
};

}  // namespace Engine
