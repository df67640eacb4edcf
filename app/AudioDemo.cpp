/*
 * Draws an immediate-mode panel that drives an audio manager. Awake obtains the manager, then
 * OnGUI lays out the same controls for each event and acts in the pass where a button reports its
 * press. Between passes the component itself keeps just the manager reference and the volume
 * toggle.
 */
#include "app/AudioDemo.h"

#include "engine/assets/AssetLoader.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/media/AudioDevice.h"
#include "engine/ui/ImmediateGui.h"

namespace OrinChat {
namespace {

using OrinBasic::Common::AudioMgr;

constexpr const char* kSounds[] = {"Audio/MessageIn", "Audio/Banner", "Audio/Send"};
// Also one of the effect clips, so the same sound can be started as an effect and as music.
constexpr const char* kMusic = "Audio/Banner";

}  // namespace

void AudioDemo::Awake() {
    audio_ = AudioMgr::Create(Engine::AssetLoader());
    gameObject()->world()->Service<Engine::ImmediateGui>();
    Engine::Log::Info(std::string("demo audio: playing on the ") +
                      std::string(Engine::AudioDevice::Current().Name()) + " device");
}

void AudioDemo::OnGUI(const Engine::GuiEvent& event) {
    AudioMgr* audio = audio_.Get();
    if (!audio) return;
    Engine::GuiLayout gui(*this, event);
    for (const char* sound : kSounds)
        if (gui.Button(std::string("Play ") + sound)) {
            audio->Play(sound, false, AudioMgr::PlayType::NoLimit, AudioMgr::AudioType::effect);
            Engine::Log::Info(std::string("demo audio: ") + sound);
        }
    gui.Space(30);
    if (gui.Button("Loop music")) {
        audio->Play(kMusic, true, AudioMgr::PlayType::OnlyOne, AudioMgr::AudioType::back);
        Engine::Log::Info("demo audio: music loops");
    }
    if (gui.Button("Fade music out")) {
        // Stops by name, so this must match the clip started above; the log text repeats the fade
        // time.
        audio->Stop(kMusic, 1.0f);
        Engine::Log::Info("demo audio: music fades out over 1 s");
    }
    gui.Space(30);
    // The label names what a press will do: while halved_ is false it offers 50%, and pressing
    // sets 0.5.
    if (gui.Button(halved_ ? "Effects at 100%" : "Effects at 50%")) {
        halved_ = !halved_;
        audio->SetVoice(AudioMgr::AudioType::effect, halved_ ? 0.5f : 1.0f);
    }
    if (gui.Button("Give idle channels back")) audio->ClearNoUse();
    gui.Space(30);
    gui.Label("channels " + std::to_string(audio->channelCount()) + " · clips " +
              std::to_string(audio->clipCount()));
}

}  // namespace OrinChat
