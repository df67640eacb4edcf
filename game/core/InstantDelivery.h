#pragma once
// The `chat.instant` setting: live messages show at once, without the character's reaction
// delay, the typing phase, the stagger between bubbles or the shake, and panels and screens
// appear without their slides (the world's tweens land on their end values at once). Only the
// timing changes: the story's order, the saves and the trace events (apart from the bubbles'
// "typing" phase, which is skipped) stay the same.
#include <string_view>

namespace Engine {
class World;
}

class InstantDelivery {
public:
    static constexpr std::string_view kSetting = "chat.instant";

    // The setting of the current world; false without one.
    static bool On();
    // `seconds`, or 0 while instant delivery is on.
    static float Delay(float seconds);
    // Tells the world's tween engine; called every frame, so a change applies at once.
    static void Apply(Engine::World& world);
};
