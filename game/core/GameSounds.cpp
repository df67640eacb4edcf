#include "game/core/GameSounds.h"

#include <algorithm>

#include "OrinBasic/Common/AudioMgr.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/media/AudioDevice.h"
#include "game/core/GameMain.h"

void GameSounds::Play(const char* name) {
    if (!Engine::AudioDevice::Current().Audible()) return;
    GameMain* main = GameMain::Ins;
    Engine::World* world = Engine::World::Current();
    if (!main || !world) return;
    const Engine::Settings& settings = world->Service<Engine::Settings>();
    if (settings.GetBool("audio.mute", false)) return;
    using OrinBasic::Common::AudioMgr;
    AudioMgr* audio = main->Audio.Get();
    if (!audio) {
        audio = AudioMgr::Create(main->Assets ? *main->Assets : Engine::AssetLoader());
        if (!audio) return;
        world->DontDestroyOnLoad(audio->gameObject());
        main->Audio = audio;
    }
    audio->SetVoice(AudioMgr::AudioType::effect,
                    std::clamp(settings.GetFloat("audio.volume", 1.0f), 0.0f, 1.0f));
    audio->Play(name, false, AudioMgr::PlayType::NoLimit, AudioMgr::AudioType::effect);
}
