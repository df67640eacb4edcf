#pragma once
// Sound files for tests: a PCM WAV of any length written on the spot, and a one-second Ogg Vorbis
// tone kept beside the tests.
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

namespace Engine::test {

// 16-bit mono PCM at `rate` samples per second, `seconds` long, of silence.
inline std::string WavBytes(double seconds, int rate = 8000) {
    const uint32_t samples = static_cast<uint32_t>(seconds * rate);
    const uint32_t dataBytes = samples * 2;
    std::string out;
    auto u32 = [&out](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
    };
    auto u16 = [&out](uint16_t v) {
        out.push_back(static_cast<char>(v & 0xff));
        out.push_back(static_cast<char>(v >> 8));
    };
    out += "RIFF";
    u32(36 + dataBytes);
    out += "WAVEfmt ";
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<uint32_t>(rate));
    u32(static_cast<uint32_t>(rate) * 2);
    u16(2);
    u16(16);
    out += "data";
    u32(dataBytes);
    out.append(dataBytes, '\0');
    return out;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline std::string OggTonePath() {
    return ORIN_SOURCE_DIR "/tests/engine/media/fixtures/tone.ogg";
}

}  // namespace Engine::test
