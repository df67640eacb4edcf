#pragma once
// A sound asset as loaded from content: the file's bytes (WAV or Ogg Vorbis, checked when loaded)
// and what the mixers need to know without decoding it again. The window's mixer decodes the
// bytes into its own format on first play; the silent mixer only needs the length.
#include <cstdint>
#include <string>

#include "engine/core/Picture.h"

namespace Engine {

struct SoundClip {
    enum class Format { Wav, Ogg };

    Format format = Format::Wav;
    std::string bytes;
    double seconds = 0;  // playing time once through
    int sampleRate = 0;
    int channels = 0;
    uint64_t id = Picture::NewId();  // unique per clip, for the mixers' caches
    std::string source;              // resource path, for log lines
};

}  // namespace Engine
