/*
 * Forwards playback to one voice, taken from the device current at construction and kept even if
 * another is installed later. Clip and loop flag are read only in Play, so changing them leaves a
 * running sound alone.
 */
#include "engine/media/AudioSource.h"

#include <algorithm>

#include "engine/media/AudioDevice.h"

namespace Engine {

AudioSource::AudioSource() : voice_(AudioDevice::Current().CreateVoice()) {}

AudioSource::~AudioSource() = default;

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    voice_->SetVolume(volume_);
}

void AudioSource::Play() {
    if (!clip_) return;
    voice_->SetVolume(volume_);
    voice_->Play(clip_, loop_);
}

void AudioSource::PlayOneShot(std::shared_ptr<const SoundClip> clip) {
    if (!clip) return;
    voice_->SetVolume(volume_);
    // Uses the same voice as Play, so it cuts off the sound already running there.
    voice_->Play(std::move(clip), false);
}

void AudioSource::Stop() {
    voice_->Stop();
}

bool AudioSource::isPlaying() const {
    return voice_->IsPlaying();
}

void AudioSource::OnDestroy() {
    voice_->Stop();
}

}  // namespace Engine
