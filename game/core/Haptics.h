#pragma once
// The platform's haptics, as the game expects it: play one predefined pattern. A desktop has no
// vibration motor, so a pulse is reported instead: one trace line
//   {"t":3.2,"ev":"haptic","type":"LightImpact"}
// and a count that tests and the inspector read.
#include <cstdint>
#include <string_view>

enum class HapticTypes : int32_t {
    LightImpact = 0,
    MediumImpact = 1,
    HeavyImpact = 2,
};

class Haptics {
public:
    static void Play(HapticTypes type);
    static std::string_view Name(HapticTypes type);
    // Pulses played since start-up (or the last ResetCount).
    static uint64_t count();
    static void ResetCount();
};
