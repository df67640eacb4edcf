/*
 * Fills a SoundClip with the facts about an encoded sound, without keeping decoded samples. Decode
 * picks a helper by extension; the helper opens the bytes in memory, checks rate and channels, and
 * writes to the clip only after those checks pass. On success the encoded bytes themselves are
 * moved into the clip; on failure the half-made clip is dropped and `error` holds the reason.
 */
#include "engine/assets/SoundDecoder.h"

#include <climits>
#include <type_traits>

#include <SDL.h>
// Debian's libstb holds the decoder; the header gives only its declarations here.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace Engine {
namespace {

// SDL's description of a WAV file's samples (rate, sample format, channels): the structure the
// WAV reader fills and returns a pointer to.
using WavLayout =
    std::remove_pointer_t<decltype(SDL_LoadWAV_RW(nullptr, 0, nullptr, nullptr, nullptr))>;

bool DecodeWav(const std::string& bytes, SoundClip& clip, std::string& error) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    WavLayout layout{};
    Uint8* samples = nullptr;
    Uint32 length = 0;
    // The reader closes `rw` (freesrc 1) whether it succeeds or not.
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &layout, &samples, &length)) {
        error = std::string("not a readable WAV file (") + SDL_GetError() + ")";
        return false;
    }
    // Only the byte count in `length` is needed from here on, so the decoded samples go at once,
    // before the checks below can return.
    SDL_FreeWAV(samples);
    // A frame is one sample for every channel: 16-bit stereo gives 16 / 8 * 2 = 4 bytes. The check
    // below keeps a zero out of the division for the length.
    const int frameBytes = SDL_AUDIO_BITSIZE(layout.format) / 8 * layout.channels;
    if (layout.freq <= 0 || frameBytes <= 0) {
        error = "a WAV file without a sample rate or channels";
        return false;
    }
    clip.format = SoundClip::Format::Wav;
    clip.sampleRate = layout.freq;
    clip.channels = layout.channels;
    // 176400 bytes at 4 bytes a frame and 44100 Hz give 1.0 second. The cast comes first so that
    // neither division drops its fraction.
    clip.seconds = static_cast<double>(length) / frameBytes / layout.freq;
    return true;
}

bool DecodeOgg(const std::string& bytes, SoundClip& clip, std::string& error) {
    int code = 0;
    stb_vorbis* vorbis =
        stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()), &code, nullptr);
    if (!vorbis) {
        error = "not a readable Ogg Vorbis file (decoder error " + std::to_string(code) + ")";
        return false;
    }
    // The info is returned by value, so it stays usable after the decoder is closed.
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const float seconds = stb_vorbis_stream_length_in_seconds(vorbis);
    stb_vorbis_close(vorbis);
    if (info.sample_rate == 0 || info.channels <= 0) {
        error = "an Ogg Vorbis file without a sample rate or channels";
        return false;
    }
    clip.format = SoundClip::Format::Ogg;
    clip.sampleRate = static_cast<int>(info.sample_rate);
    clip.channels = info.channels;
    clip.seconds = seconds;
    return true;
}

}  // namespace

std::shared_ptr<const SoundClip> SoundDecoder::Decode(std::string bytes, std::string_view extension,
                                                      std::string& error) {
    // Both helpers pass the size on as an int; this limit keeps their casts from changing it.
    if (bytes.size() > static_cast<size_t>(INT_MAX)) {
        error = "the sound file is larger than 2 GiB";
        return nullptr;
    }
    auto clip = std::make_shared<SoundClip>();
    const bool ok =
        extension == ".ogg" ? DecodeOgg(bytes, *clip, error) : DecodeWav(bytes, *clip, error);
    if (!ok) return nullptr;
    // The move comes last because the helpers read from `bytes`.
    clip->bytes = std::move(bytes);
    return clip;
}

}  // namespace Engine
