/*
 * Plays clips in two ways: through AudioSource components whose time moves only with
 * World::Advance, and through voices opened on SDL's dummy audio driver. The first test can
 * therefore pass a minute of play without waiting, while the second looks at voices right after
 * they start and stop.
 */
#include <gtest/gtest.h>

#include "engine/assets/SoundDecoder.h"
#include "engine/core/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/SdlAudioDevice.h"
#include "engine/media/SilentAudioDevice.h"
#include "tests/engine/media/SoundTestFiles.h"
#include "tests/support/ScopedEnv.h"

namespace Engine {
namespace {

// Builds the clip in memory as silent WAV data; the decoder's error text is dropped.
std::shared_ptr<const SoundClip> Clip(double seconds) {
    std::string error;
    return SoundDecoder::Decode(test::WavBytes(seconds), ".wav", error);
}

TEST(SilentAudioDevice, PlaysForTheClipsLengthOnTheGameClock) {
    World world;
    AudioSource* once = world.CreateGameObject("Once")->AddComponent<AudioSource>();
    AudioSource* looped = world.CreateGameObject("Loop")->AddComponent<AudioSource>();
    once->SetClip(Clip(0.5));
    looped->SetClip(Clip(0.5));
    looped->SetLoop(true);
    EXPECT_FALSE(once->isPlaying());
    once->Play();
    looped->Play();
    world.Advance(0.4);
    EXPECT_TRUE(once->isPlaying());
    // 0.4 and 0.2 make 0.6 seconds, past the clip's 0.5, so the single play has ended while the
    // loop goes on.
    world.Advance(0.2);
    EXPECT_FALSE(once->isPlaying());
    EXPECT_TRUE(looped->isPlaying());
    world.Advance(60);
    EXPECT_TRUE(looped->isPlaying());
    looped->Stop();
    EXPECT_FALSE(looped->isPlaying());
    // A one-shot plays once, whatever the channel's loop flag.
    looped->PlayOneShot(Clip(0.25));
    // The loop flag is still set from above, yet 0.3 seconds outlast the 0.25-second one-shot.
    world.Advance(0.3);
    EXPECT_FALSE(looped->isPlaying());
}

TEST(SdlAudioDevice, PlaysAndStopsOnTheDummyDriver) {
    // The dummy driver mixes into nothing, on any machine.
    test::ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
    // The driver variable must be set before this call, since SDL reads it when audio starts up.
    std::unique_ptr<SdlAudioDevice> device = SdlAudioDevice::Open();
    ASSERT_TRUE(device);
    std::unique_ptr<AudioVoice> a = device->CreateVoice();
    std::unique_ptr<AudioVoice> b = device->CreateVoice();
    std::string error;
    auto ogg = SoundDecoder::Decode(test::ReadBytes(test::OggTonePath()), ".ogg", error);
    ASSERT_TRUE(ogg) << error;
    a->Play(Clip(2), true);
    b->Play(ogg, false);
    EXPECT_TRUE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    a->SetVolume(0.5f);
    // Stopping one voice must leave the other playing.
    a->Stop();
    EXPECT_FALSE(a->IsPlaying());
    EXPECT_TRUE(b->IsPlaying());
    // Voices may outlive the device object: the card closes after the last of them.
    device.reset();
    b->Stop();
    EXPECT_FALSE(b->IsPlaying());
}

}  // namespace
}  // namespace Engine
