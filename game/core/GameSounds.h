#pragma once
// The game's interface sounds: a soft rise when a character's message arrives in the chat in
// front, a chime when a notification banner comes down, a pop when the player's reply goes out
// (synthesised by scripts/make-sounds.py into content/Audio). They play as effects through the
// framework's audio manager, at `audio.volume` (0 to 1) and not at all with `audio.mute`.
//
// Only a run with a sound card hears them: on the silent device (headless runs, tests, a machine
// without a card) nothing is played at all, unless a test installs a device of its own.
class GameSounds {
public:
    static constexpr const char* kMessageIn = "Audio/MessageIn";
    static constexpr const char* kBanner = "Audio/Banner";
    static constexpr const char* kSend = "Audio/Send";

    static void Play(const char* name);
};
