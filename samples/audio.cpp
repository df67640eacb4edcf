// The audio manager as a game uses it: one manager object, sounds played by name in two
// categories, a category's volume turned down, a looping sound faded out, idle channels given
// back.
//
//   sample_audio          on the silent device and the virtual clock (what tests and headless
//                         runs hear: nothing, with the same timing)
//   sample_audio --card   through the sound card, in real time
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "OrinBasic/Common/AudioMgr.h"
#include "engine/core/Clock.h"
#include "engine/core/World.h"
#include "engine/media/AudioDevice.h"
#include "engine/media/SdlAudioDevice.h"

using OrinBasic::Common::AudioMgr;

namespace {

void Report(const char* moment, const AudioMgr& audio) {
    std::printf("%-34s channels %zu, clips loaded %zu\n", moment, audio.channelCount(),
                audio.clipCount());
}

// Lets `seconds` of game time pass: at once on the virtual clock, as they happen on the real one.
void Pass(Engine::World& world, double seconds) {
    if (world.virtualClock()) {
        world.Advance(seconds);
        return;
    }
    const double end = world.clock().Now() + seconds;
    while (world.clock().Now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
        world.Step();
    }
}

}  // namespace

int main(int argc, char** argv) {
    const bool card = argc > 1 && std::strcmp(argv[1], "--card") == 0;
    if (card) {
        std::unique_ptr<Engine::SdlAudioDevice> device = Engine::SdlAudioDevice::Open();
        if (!device) return 1;
        Engine::AudioDevice::Install(std::move(device));
    }
    int status = 0;
    {
        std::unique_ptr<Engine::Clock> clock;
        if (card)
            clock = std::make_unique<Engine::RealClock>();
        else
            clock = std::make_unique<Engine::VirtualClock>();
        Engine::World world(std::move(clock));
        std::printf("device: %s\n", std::string(Engine::AudioDevice::Current().Name()).c_str());

        // Sounds are resources under the content folder ("Audio/Send" is content/Audio/Send.wav).
        AudioMgr* audio = AudioMgr::Create(Engine::AssetLoader());
        audio->Play("Audio/Banner", true, AudioMgr::PlayType::OnlyOne, AudioMgr::AudioType::back);
        audio->Play("Audio/MessageIn", false, AudioMgr::PlayType::NoLimit,
                    AudioMgr::AudioType::effect);
        audio->Play("Audio/Send", false, AudioMgr::PlayType::OnShot, AudioMgr::AudioType::effect);
        Report("three sounds started:", *audio);

        audio->SetVoice(AudioMgr::AudioType::effect, 0.5f);
        audio->Stop("Audio/Banner", 1.0f);  // the loop fades out over a second
        Pass(world, 1.5);
        Report("after 1.5 s, the loop faded out:", *audio);

        audio->ClearNoUse();
        world.Step();
        Report("idle channels given back:", *audio);
        if (audio->channelCount() != 0 || audio->clipCount() != 0) status = 1;
        audio->DestroyAll();
        world.Step();
    }
    Engine::AudioDevice::Install(nullptr);
    return status;
}
