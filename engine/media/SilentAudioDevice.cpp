/*
 * Imitates playback by time alone: Play stores the game time at which the clip would end and
 * IsPlaying compares the clock with it, so no voice needs updating.
 */
#include "engine/media/SilentAudioDevice.h"

#include <limits>

#include "engine/core/Time.h"

namespace Engine {
namespace {

class SilentVoice final : public AudioVoice {
public:
    void Play(std::shared_ptr<const SoundClip> clip, bool loop) override {
        if (!clip) {
            Stop();
            return;
        }
        // A 2-second clip started at time 5 plays until the clock reaches 7.
        end_ = loop ? std::numeric_limits<double>::infinity() : Time::time() + clip->seconds;
    }
    void Stop() override { end_ = -std::numeric_limits<double>::infinity(); }
    bool IsPlaying() const override { return Time::time() < end_; }
    void SetVolume(float) override {}

private:
    // Minus infinity lies before any clock value, so a new voice is not playing.
    double end_ = -std::numeric_limits<double>::infinity();
};

}  // namespace

std::unique_ptr<AudioVoice> SilentAudioDevice::CreateVoice() {
    return std::make_unique<SilentVoice>();
}

}  // namespace Engine
