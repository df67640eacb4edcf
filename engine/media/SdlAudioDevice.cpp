/*
 * Plays clips through SDL_mixer, with one Mixer shared by the device and its voices. Open starts
 * the audio system and the card, CreateVoice gives each voice its own channel, and a voice's Play
 * gets the decoded clip from the Mixer. The channel list and the clip cache have no lock, so
 * devices and voices belong on one thread.
 */
#include "engine/media/SdlAudioDevice.h"

#include <algorithm>
#include <map>
#include <vector>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/core/Log.h"

namespace Engine {

// The open card: the channels handed out and the decoded clips, by clip.
struct SdlAudioDevice::Mixer {
    int allocated = 0;
    std::vector<int> freeChannels;
    // Weak pointers, so the cache alone keeps no clip decoded; the voices' shared pointers do.
    std::map<uint64_t, std::weak_ptr<Mix_Chunk>> chunks;

    ~Mixer() {
        Mix_HaltChannel(-1);
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    int TakeChannel() {
        if (!freeChannels.empty()) {
            int channel = freeChannels.back();
            freeChannels.pop_back();
            return channel;
        }
        // Channels count from 0, so growing from 8 to 9 yields channel 8.
        allocated = Mix_AllocateChannels(allocated + 1);
        return allocated - 1;
    }

    // The clip decoded for the card, shared while any voice plays it; null and one log line
    // when the mixer cannot decode it.
    std::shared_ptr<Mix_Chunk> Chunk(const SoundClip& clip) {
        if (auto it = chunks.find(clip.id); it != chunks.end())
            if (auto chunk = it->second.lock()) return chunk;
        SDL_RWops* rw = SDL_RWFromConstMem(clip.bytes.data(), static_cast<int>(clip.bytes.size()));
        // The 1 tells SDL_mixer to close rw itself, also when decoding fails.
        Mix_Chunk* raw = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
        if (!raw) {
            Log::WarningOnce(clip.source + ": the sound card's mixer cannot decode the clip (" +
                             Mix_GetError() + "); it plays silently");
            return nullptr;
        }
        std::shared_ptr<Mix_Chunk> chunk(raw, Mix_FreeChunk);
        chunks[clip.id] = chunk;
        // Drops entries whose last voice has let go, so the map does not grow with every clip ever
        // played. The new entry survives because `chunk` still holds it.
        std::erase_if(chunks, [](const auto& entry) { return entry.second.expired(); });
        return chunk;
    }
};

namespace {

class SdlVoice final : public AudioVoice {
public:
    explicit SdlVoice(std::shared_ptr<SdlAudioDevice::Mixer> mixer)
        : mixer_(std::move(mixer)), channel_(mixer_->TakeChannel()) {}
    ~SdlVoice() override {
        // Halting comes before the channel is offered for reuse and before chunk_ is freed, so the
        // mixer never reads a freed chunk.
        Mix_HaltChannel(channel_);
        mixer_->freeChannels.push_back(channel_);
    }

    void Play(std::shared_ptr<const SoundClip> clip, bool loop) override {
        std::shared_ptr<Mix_Chunk> chunk = clip ? mixer_->Chunk(*clip) : nullptr;
        if (!chunk) {
            Stop();
            return;
        }
        // The channel lets go of the old chunk when the new one starts, so the old one may go.
        Mix_PlayChannel(channel_, chunk.get(), loop ? -1 : 0);
        chunk_ = std::move(chunk);
    }
    void Stop() override {
        Mix_HaltChannel(channel_);
        chunk_.reset();
    }
    // A clip that ends by itself leaves chunk_ set until the next Play or Stop, so the mixer has
    // to be asked too.
    bool IsPlaying() const override { return chunk_ && Mix_Playing(channel_) != 0; }
    void SetVolume(float volume) override {
        // SDL_mixer counts volume from 0 to 128, so 0.5 becomes 64.
        Mix_Volume(channel_, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    }

private:
    // Declared before chunk_ and therefore destroyed after it: the chunk is freed while the card
    // is still open, even when this voice is the Mixer's last owner.
    std::shared_ptr<SdlAudioDevice::Mixer> mixer_;
    int channel_;
    std::shared_ptr<Mix_Chunk> chunk_;
};

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::Warning(std::string("no sound: the audio system does not start (") + SDL_GetError() +
                     "); the game plays silently");
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log::Warning(std::string("no sound: no sound card opens (") + Mix_GetError() +
                     "); the game plays silently");
        // No Mixer exists yet whose destructor would do this.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    auto mixer = std::make_shared<Mixer>();
    mixer->allocated = Mix_AllocateChannels(0);
    // The channels the mixer starts with are handed out before new ones are made.
    for (int channel = mixer->allocated - 1; channel >= 0; --channel)
        mixer->freeChannels.push_back(channel);
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<SdlAudioDevice>(new SdlAudioDevice(std::move(mixer)));
}

SdlAudioDevice::SdlAudioDevice(std::shared_ptr<Mixer> mixer) : mixer_(std::move(mixer)) {}

SdlAudioDevice::~SdlAudioDevice() = default;

std::unique_ptr<AudioVoice> SdlAudioDevice::CreateVoice() {
    return std::make_unique<SdlVoice>(mixer_);
}

}  // namespace Engine
