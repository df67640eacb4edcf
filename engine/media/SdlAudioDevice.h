#pragma once
// The sound card through SDL_mixer. Implements: one mixer channel per voice (the channel count
// grows with the voices and channels of destroyed voices are reused), WAV and Ogg Vorbis clips
// decoded once per clip and shared by the voices that play it, volume per channel. Lacks: panning,
// pitch, 3-D positions and streamed music (every clip is decoded whole; the game's sounds are
// short).
#include <memory>

#include "engine/media/AudioDevice.h"

namespace Engine {

class SdlAudioDevice final : public AudioDevice {
public:
    // Opens the sound card; null and one log line when there is none (then keep the silent
    // device).
    static std::unique_ptr<SdlAudioDevice> Open();
    ~SdlAudioDevice() override;

    std::unique_ptr<AudioVoice> CreateVoice() override;
    std::string_view Name() const override { return "mixer"; }

    struct Mixer;

private:
    explicit SdlAudioDevice(std::shared_ptr<Mixer> mixer);
    // Voices hold it too, so the card closes after the last of them.
    std::shared_ptr<Mixer> mixer_;
};

}  // namespace Engine
