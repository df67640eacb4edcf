#pragma once
// Plays named sound clips through a growing set of playback channels that live on one scene
// object ("AudioMgr"). A clip is loaded by name through the asset loader on its first play and
// kept while a channel is bound to its name; idle channels are reused; each sound category (back,
// effect) has its own volume; Stop fades a sound out before it stops.
//
//   AudioMgr* audio = AudioMgr::Create(assets);
//   audio->Play("Audio/MessageIn", false, AudioMgr::PlayType::NoLimit, AudioMgr::AudioType::effect);
//   audio->SetVoice(AudioMgr::AudioType::effect, 0.5f);
//   audio->Stop("Audio/Theme", 1.0f);
//
// ClearNoUse destroys the idle channels it forgets, so a scene that played many sounds at once
// does not keep their channels for the rest of the run.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/core/Component.h"
#include "engine/core/SoundClip.h"
#include "engine/media/AudioSource.h"

namespace OrinBasic::Common {

class AudioMgr : public Engine::Component {
public:
    enum class PlayType { OnlyOne = 0, NoLimit = 1, OnShot = 2 };
    enum class AudioType { back = 0, effect = 1 };

    // One channel and what it is bound to.
    struct MAudioSource {
        std::string clipName;
        AudioType aType = AudioType::back;
        Engine::AudioSource* mAS = nullptr;
        bool IsPlay() const { return mAS && mAS->isPlaying(); }
    };

    std::string_view TypeName() const override { return "AudioMgr"; }

    // A new root object "AudioMgr" carrying the manager, which loads through a copy of `assets`
    // (a copy shares the loader's count of open handles).
    static AudioMgr* Create(const Engine::AssetLoader& assets);

    void Play(std::string_view name, bool loop, PlayType type, AudioType aType);
    // Fades every playing channel bound to `name` to silence over `Fadeout` seconds and stops it;
    // at once when `Fadeout` is 0 or less.
    void Stop(std::string_view name, float Fadeout = 0);
    float GetVoice(AudioType type);
    void SetVoice(AudioType type, float v);
    void ClearNoUse();
    void DestroyAll();

    // For tests and the inspector: channels made so far, and clips loaded now.
    size_t channelCount() const { return asList.size(); }
    size_t clipCount() const { return audioDic.size(); }

private:
    void Init(const Engine::AssetLoader& assets);
    std::shared_ptr<const Engine::SoundClip> GetAC(const std::string& name);
    MAudioSource* GetAS(const std::string& name, PlayType type, AudioType aType);
    std::vector<MAudioSource*>* GetAllAS(const std::string& name);
    // Removes `source` from its name's and category's lists; drops the name's clip when no
    // channel is bound to the name any more, unless the name is `keep`.
    void Unbind(MAudioSource& source, std::string_view keep);
    void DropClip(const std::string& name);

    std::map<AudioType, float> voiceDic;
    std::map<std::string, std::vector<MAudioSource*>, std::less<>> asDic;
    std::map<std::string, AudioType, std::less<>> name2Type;
    std::map<AudioType, std::vector<MAudioSource*>> audioTypeDic;
    std::vector<std::unique_ptr<MAudioSource>> asList;
    std::map<std::string, std::shared_ptr<const Engine::SoundClip>, std::less<>> audioDic;
    std::map<std::string, std::shared_ptr<Engine::AssetHandle>, std::less<>> AssetDic;
    Engine::AssetLoader assets;
};

}  // namespace OrinBasic::Common
