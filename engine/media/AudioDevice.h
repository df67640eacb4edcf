#pragma once
// The sound output of the process. Until the app installs another, it is the silent device: its
// channels "play" for a clip's length on the current world's game clock and make no sound, so
// headless runs, tests and machines without a sound card behave like a window run with its
// volume down (a clip is playing for exactly as long). A window run installs the mixer device
// (SdlAudioDevice.h) when a sound card opens.
#include <memory>
#include <string_view>

#include "engine/media/AudioVoice.h"

namespace Engine {

class AudioDevice {
public:
    virtual ~AudioDevice() = default;
    virtual std::unique_ptr<AudioVoice> CreateVoice() = 0;
    // "silent", "mixer": for log lines and the inspector.
    virtual std::string_view Name() const = 0;
    // Whether what it plays is heard (the silent device: no).
    virtual bool Audible() const { return true; }

    static AudioDevice& Current();
    // Null puts the silent device back. Channels made by the device before keep working (each
    // holds what it needs); new channels come from the new one.
    static void Install(std::unique_ptr<AudioDevice> device);
};

}  // namespace Engine
