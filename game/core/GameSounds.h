#pragma once
// The game's interface sounds: a soft rise when a character's message arrives in the chat in
// front, a chime when a notification banner comes down, a pop when the player's reply goes out
// (synthesised by scripts/make-sounds.py into content/Audio). They play as effects through the
// framework's audio manager, at `audio.volume` (0 to 1) and not at all with `audio.mute`.
//
// Only a run with a sound card hears them: on the silent device (headless runs, tests, a machine
// without a card) nothing is played at all, unless a test installs a device of its own.
#include <string_view>

namespace Engine {
class World;
}

class GameSounds {
public:
    static constexpr const char* kMessageIn = "Audio/MessageIn";
    static constexpr const char* kBanner = "Audio/Banner";
    static constexpr const char* kSend = "Audio/Send";
    static constexpr std::string_view kMute = "audio.mute";
    static constexpr std::string_view kVolume = "audio.volume";

    static void Play(const char* name);
    // The effects' volume the settings of `world` ask for: `audio.volume` clamped to 0..1, or 0
    // with `audio.mute`.
    static float Volume(const Engine::World& world);
    // Hands a changed volume or mute to the sounds playing now, so a change on the settings
    // screen is heard at once, not only from the next sound on.
    static void Apply(Engine::World& world);
};
