#pragma once
// The device without sound: a channel is playing from Play until the clip's length has passed on
// the game clock of the world current when it is asked (Engine::Time), forever when looping, and
// stops at Stop. Volume is kept and has no effect.
#include "engine/media/AudioDevice.h"

namespace Engine {

class SilentAudioDevice final : public AudioDevice {
public:
    std::unique_ptr<AudioVoice> CreateVoice() override;
    std::string_view Name() const override { return "silent"; }
    bool Audible() const override { return false; }
};

}  // namespace Engine
