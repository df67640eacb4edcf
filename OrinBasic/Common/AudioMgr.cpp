/*
 * Plays sounds by name on reusable channels and keeps loaded clips in step with the channels bound
 * to them. Play finds or loads the clip, then GetAS picks or makes a channel and binds it by name
 * in asDic and by category in audioTypeDic; Unbind undoes both when a channel is reused or
 * cleared. asList owns the channel records while those two maps hold bare pointers to them, so a
 * record must be unbound before it is erased. A clip is released when the last channel bound to
 * its name is rebound elsewhere or cleared.
 */
#include "OrinBasic/Common/AudioMgr.h"

#include <algorithm>

#include "OrinBasic/XDebug/XDebug.h"
#include "engine/anim/Tweens.h"
#include "engine/core/World.h"

namespace OrinBasic::Common {
namespace {

// The debug-log key of the manager's lines.
constexpr uint32_t kAudioLogKey = 0x80000000u;

// Removing the first match is enough: GetAS binds a channel only when it is new or just unbound,
// so a list holds it once.
template <class T>
void EraseOne(std::vector<T*>& list, const T* item) {
    if (auto it = std::find(list.begin(), list.end(), item); it != list.end()) list.erase(it);
}

}  // namespace

AudioMgr* AudioMgr::Create(const Engine::AssetLoader& assets) {
    Engine::World* world = Engine::World::Current();
    if (!world) {
        Engine::Log::Error("AudioMgr::Create needs a running world for its object");
        return nullptr;
    }
    AudioMgr* mgr = world->CreateGameObject("AudioMgr")->AddComponent<AudioMgr>();
    // AddComponent takes no loader, so Init must hand it over before the first Play.
    mgr->Init(assets);
    return mgr;
}

void AudioMgr::Init(const Engine::AssetLoader& loader) {
    assets = loader;
}

std::shared_ptr<const Engine::SoundClip> AudioMgr::GetAC(const std::string& name) {
    if (auto it = audioDic.find(name); it != audioDic.end()) return it->second;
    std::shared_ptr<Engine::AssetHandle> handle = assets.LoadSync(name, Engine::AssetKind::Sound);
    if (!handle->sound()) {
        // Nothing is remembered for a failed load, so the next Play of this name tries again.
        handle->Release();
        return nullptr;
    }
    std::shared_ptr<const Engine::SoundClip> clip = handle->sound();
    AssetDic[name] = std::move(handle);
    audioDic[name] = clip;
    return clip;
}

std::vector<AudioMgr::MAudioSource*>* AudioMgr::GetAllAS(const std::string& name) {
    auto it = asDic.find(name);
    return it == asDic.end() ? nullptr : &it->second;
}

void AudioMgr::DropClip(const std::string& name) {
    audioDic.erase(name);
    if (auto it = AssetDic.find(name); it != AssetDic.end()) {
        it->second->Release();
        AssetDic.erase(it);
    }
}

void AudioMgr::Unbind(MAudioSource& source, std::string_view keep) {
    const std::string oldName = source.clipName;
    if (auto it = asDic.find(oldName); it != asDic.end()) {
        EraseOne(it->second, &source);
        if (it->second.empty()) {
            asDic.erase(it);
            // When the only channel of a name is idle and is reused for that same name, the clip
            // GetAC has just returned must stay in the maps.
            if (oldName != keep) DropClip(oldName);
        }
    }
    if (auto it = audioTypeDic.find(source.aType); it != audioTypeDic.end())
        EraseOne(it->second, &source);
}

AudioMgr::MAudioSource* AudioMgr::GetAS(const std::string& name, PlayType type,
                                        AudioType aType) {
    MAudioSource* chosen = nullptr;
    std::vector<MAudioSource*>* bound = GetAllAS(name);
    // OnlyOne takes over the name's first channel even while it is playing, and that channel keeps
    // its earlier category.
    if (type == PlayType::OnlyOne && bound && !bound->empty()) {
        chosen = bound->front();
    } else {
        // Any idle channel will do, whatever it played before. Three sounds at once make three
        // channels; a fourth started after one has ended reuses that one.
        for (auto& source : asList)
            if (!source->IsPlay()) {
                chosen = source.get();
                break;
            }
        if (chosen) {
            Unbind(*chosen, name);
        } else {
            auto made = std::make_unique<MAudioSource>();
            made->mAS = gameObject()->AddComponent<Engine::AudioSource>();
            chosen = made.get();
            // The list holds pointers, so the records bound in the maps keep their addresses as it
            // grows.
            asList.push_back(std::move(made));
        }
        chosen->clipName = name;
        chosen->aType = aType;
        asDic[name].push_back(chosen);
        audioTypeDic[aType].push_back(chosen);
    }
    // A channel still fading out from an earlier Stop is taken over: its fade must not stop the
    // new sound when it ends.
    Engine::Tweens::KillAll(chosen->mAS);
    // Set on each use, because a fade may have left the volume low and SetVoice passes over idle
    // channels.
    chosen->mAS->SetVolume(GetVoice(chosen->aType));
    return chosen;
}

void AudioMgr::Play(std::string_view nameView, bool loop, PlayType type, AudioType aType) {
    const std::string name(nameView);
    name2Type[name] = aType;
    std::shared_ptr<const Engine::SoundClip> clip = GetAC(name);
    if (!clip) {
        XDebug::LogError("no audio:" + name, kAudioLogKey);
        return;
    }
    MAudioSource* source = GetAS(name, type, aType);
    source->mAS->SetClip(clip);
    source->mAS->SetLoop(loop);
    if (type == PlayType::OnShot)
        source->mAS->PlayOneShot(clip);
    else
        source->mAS->Play();
}

void AudioMgr::Stop(std::string_view nameView, float Fadeout) {
    std::vector<MAudioSource*>* bound = GetAllAS(std::string(nameView));
    if (!bound) return;
    for (MAudioSource* source : *bound) {
        if (!source->IsPlay()) continue;
        Engine::AudioSource* channel = source->mAS;
        // Ends an earlier fade first, so two fades never drive one volume and an old one cannot
        // stop the channel later.
        Engine::Tweens::KillAll(channel);
        if (Fadeout <= 0) {
            channel->Stop();
            continue;
        }
        // The channel is also the tween's target, which is how KillAll finds this fade when GetAS
        // takes the channel over.
        Engine::Tweens::To<float>(
            channel, [channel] { return channel->volume(); },
            [channel](float v) { channel->SetVolume(v); }, 0.0f, Fadeout)
            .OnComplete([channel] { channel->Stop(); });
    }
}

float AudioMgr::GetVoice(AudioType type) {
    // The first request for a category stores full volume, 1; later ones return what is stored.
    return voiceDic.try_emplace(type, 1.0f).first->second;
}

void AudioMgr::SetVoice(AudioType type, float v) {
    voiceDic[type] = v;
    if (auto it = audioTypeDic.find(type); it != audioTypeDic.end())
        for (MAudioSource* source : it->second)
            if (source->IsPlay()) source->mAS->SetVolume(v);
}

void AudioMgr::ClearNoUse() {
    for (auto it = asList.begin(); it != asList.end();) {
        MAudioSource& source = **it;
        if (source.IsPlay()) {
            ++it;
            continue;
        }
        // Must come before the erase below, which frees the record; otherwise asDic and
        // audioTypeDic would keep a dangling pointer.
        Unbind(source, {});
        // asList owns only the record, so the playback component has to be removed from the scene
        // object separately.
        if (Engine::World* world = gameObject()->world()) world->Destroy(source.mAS);
        it = asList.erase(it);
    }
}

void AudioMgr::DestroyAll() {
    for (auto& [name, handle] : AssetDic)
        handle->Release();
    AssetDic.clear();
    audioDic.clear();
    asDic.clear();
    name2Type.clear();
    audioTypeDic.clear();
    asList.clear();
    voiceDic.clear();
    // The manager and its channels' components all sit on this object, so this stays the last
    // step.
    if (Engine::World* world = gameObject()->world()) world->Destroy(gameObject());
}

}  // namespace OrinBasic::Common
