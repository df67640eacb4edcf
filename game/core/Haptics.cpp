/*
 * Reports a pulse by raising a process-wide counter and emitting a trace event with the pattern's
 * name. The counter is atomic, so pulses from several threads are all counted.
 */
#include "game/core/Haptics.h"

#include <atomic>

#include "engine/core/Trace.h"

namespace {
std::atomic<uint64_t> g_pulses{0};
}

void Haptics::Play(HapticTypes type) {
    ++g_pulses;
    Engine::Trace::Emit("haptic", {{"type", std::string(Name(type))}});
}

std::string_view Haptics::Name(HapticTypes type) {
    switch (type) {
        case HapticTypes::LightImpact:
            return "LightImpact";
        case HapticTypes::MediumImpact:
            return "MediumImpact";
        case HapticTypes::HeavyImpact:
            return "HeavyImpact";
    }
    // Reached only by a value outside the enumerators, such as a cast 7.
    return "Unknown";
}

uint64_t Haptics::count() {
    return g_pulses;
}

void Haptics::ResetCount() {
    g_pulses = 0;
}
