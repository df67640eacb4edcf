#pragma once
// The frame state of one world: what Engine::Time reports while that world is current.
#include <cstdint>

namespace Engine {

struct FrameTime {
    // Seconds the last frame took on the world's clock.
    float delta = 0;
    // Seconds of game time since the world started: the summed frame deltas.
    double time = 0;
    // Frames stepped so far; 1 during the first frame.
    uint64_t frames = 0;
};

}  // namespace Engine
