/*
 * Plays named effects through one audio manager, which Play creates on first need and keeps in
 * GameMain::Ins for later calls. Play and Apply both take their level from Volume, so new and
 * running sounds follow the same settings.
 */
#include "game/core/GameSounds.h"

#include <algorithm>
#include <cmath>

#include "OrinBasic/Common/AudioMgr.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/media/AudioDevice.h"
#include "game/core/GameMain.h"

using OrinBasic::Common::AudioMgr;

float GameSounds::Volume(const Engine::World& world) {
    const Engine::Settings* settings = world.FindService<Engine::Settings>();
    // Without a settings service the level is full; with one, mute gives 0 whatever the volume
    // says.
    if (!settings || settings->GetBool(kMute, false)) return settings ? 0.0f : 1.0f;
    const float volume = settings->GetFloat(kVolume, 1.0f);
    // std::clamp would pass a NaN through, so a non-finite setting counts as 1; 1.7 also becomes
    // 1, and -0.2 becomes 0.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
}

void GameSounds::Play(const char* name) {
    if (!Engine::AudioDevice::Current().Audible()) return;
    GameMain* main = GameMain::Ins;
    Engine::World* world = Engine::World::Current();
    if (!main || !world) return;
    if (world->Service<Engine::Settings>().GetBool(kMute, false)) return;
    AudioMgr* audio = main->Audio.Get();
    if (!audio) {
        audio = AudioMgr::Create(main->Assets ? *main->Assets : Engine::AssetLoader());
        if (!audio) return;
        world->DontDestroyOnLoad(audio->gameObject());
        main->Audio = audio;
    }
    audio->SetVoice(AudioMgr::AudioType::effect, Volume(*world));
    audio->Play(name, false, AudioMgr::PlayType::NoLimit, AudioMgr::AudioType::effect);
}

void GameSounds::Apply(Engine::World& world) {
    GameMain* main = GameMain::Ins;
    if (AudioMgr* audio = main ? main->Audio.Get() : nullptr)
        audio->SetVoice(AudioMgr::AudioType::effect, Volume(world));
}
