#pragma once
// One playback channel of the audio device: plays one clip at a time, once or looping, at its own
// volume. AudioSource (AudioSource.h) is the component that carries one on a scene object.
#include <memory>

#include "engine/core/SoundClip.h"

namespace Engine {

class AudioVoice {
public:
    virtual ~AudioVoice() = default;
    // Starts `clip` from its beginning, replacing whatever the channel played.
    virtual void Play(std::shared_ptr<const SoundClip> clip, bool loop) = 0;
    virtual void Stop() = 0;
    virtual bool IsPlaying() const = 0;
    // 0 (silent) to 1 (the clip as recorded); applies at once, also while playing.
    virtual void SetVolume(float volume) = 0;
};

}  // namespace Engine
