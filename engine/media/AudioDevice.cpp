/*
 * Keeps the process's one audio device, made silent on first use, so Current() has one to return
 * before any Install.
 */
#include "engine/media/AudioDevice.h"

#include "engine/media/SilentAudioDevice.h"

namespace Engine {
namespace {

std::unique_ptr<AudioDevice>& Installed() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}

}  // namespace

AudioDevice& AudioDevice::Current() {
    return *Installed();
}

void AudioDevice::Install(std::unique_ptr<AudioDevice> device) {
    // The old device is destroyed here, so a reference kept from Current() must not be used
    // afterwards.
    Installed() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
}

}  // namespace Engine
