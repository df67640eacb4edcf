#pragma once
// A playback channel on a scene object: a clip, a loop flag and a volume, played through a voice
// of the process's audio device (AudioDevice.h), taken when the component is made. The sound
// stops when the component goes away.
#include <memory>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/SoundClip.h"
#include "engine/media/AudioVoice.h"

namespace Engine {

class AudioSource : public Component {
public:
    AudioSource();
    ~AudioSource() override;
    std::string_view TypeName() const override { return "AudioSource"; }

    const std::shared_ptr<const SoundClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const SoundClip> clip) { clip_ = std::move(clip); }
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    // Clamped to 0..1; applies at once.
    void SetVolume(float volume);

    // Plays the clip from its start (with the loop flag); nothing without a clip.
    void Play();
    // Plays `clip` once on this channel, whatever its own clip and loop flag are.
    void PlayOneShot(std::shared_ptr<const SoundClip> clip);
    void Stop();
    bool isPlaying() const;

protected:
    void OnDestroy() override;

private:
    std::unique_ptr<AudioVoice> voice_;
    std::shared_ptr<const SoundClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
};

}  // namespace Engine
