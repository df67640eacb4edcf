#pragma once
// Checks a sound file's bytes and reads its format, rate, channels and length: WAV through SDL's
// WAV reader (PCM, ADPCM and float in RIFF; no audio device needed), Ogg Vorbis through
// stb_vorbis. Nothing else is a sound here.
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SoundClip.h"

namespace Engine {

class SoundDecoder {
public:
    // The clip, or null with `error` saying what is wrong ("not a WAV or Ogg Vorbis file").
    static std::shared_ptr<const SoundClip> Decode(std::string bytes, std::string_view extension,
                                                   std::string& error);
};

}  // namespace Engine
