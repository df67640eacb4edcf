/*
 * Turns one 64-bit seed into a repeatable stream of numbers. Both constructors and both ways of
 * reseeding end in Seed, which fills the four state words; NextU64 alone advances them, and Value
 * and Range derive their results from it. Range may draw more than once, so adding, removing or
 * reordering calls shifts what later callers of the same generator receive.
 */
#include "engine/core/Random.h"

#include <chrono>
#include <climits>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace Engine {
namespace {

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Needs k from 1 to 63: with 0 the right shift would be by 64 bits, which is undefined.
uint64_t RotateLeft(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}

// A seed in the setting's range from the wall clock, for a window run that asked for a fresh one.
uint64_t ClockSeed() {
    auto ticks = static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count() ^
                                       std::chrono::steady_clock::now().time_since_epoch().count());
    // The remainder is 0 to INT_MAX - 1, so the seed returned is 1 to INT_MAX and the logged value
    // fits the int setting when passed back.
    uint64_t mixed = SplitMix64(ticks) % static_cast<uint64_t>(INT_MAX);
    return mixed + 1;  // never 0, which would read as "from the clock" again
}

}  // namespace

Random::Random(World& world) : world_(&world) {
    SeedFromSettings();
}

Random::Random(uint64_t seed) {
    Seed(seed);
}

void Random::SeedFromSettings() {
    // A generator built from a bare seed has no world and keeps its current sequence.
    if (!world_) return;
    const Settings& settings = world_->Service<Settings>();
    uint64_t seed = kDefaultSeed;
    if (settings.Has(kSeedSetting)) {
        int value = settings.GetInt(kSeedSetting, static_cast<int>(kDefaultSeed));
        if (value < 0)
            Log::WarningOnce("settings: '" + std::string(kSeedSetting) +
                             "' = " + std::to_string(value) +
                             " is negative; use a whole number from 0 to 2147483647 (0: from the "
                             "clock in a window run); using the default 1");
        else
            seed = static_cast<uint64_t>(value);
    }
    if (seed == 0 && world_->virtualClock() == nullptr) {
        seed = ClockSeed();
        Log::Info("random: " + std::string(kSeedSetting) + " 0 took the seed " +
                  std::to_string(seed) + " from the clock; --set " + kSeedSetting + "=" +
                  std::to_string(seed) + " repeats this run");
    }
    Seed(seed);
}

void Random::Seed(uint64_t seed) {
    seed_ = seed;
    uint64_t x = seed;
    // SplitMix64 advances x by reference, so each word comes from a different input. Its mixing is
    // one-to-one, so even seed 0 cannot give the all-zero state, from which xoshiro would never
    // leave.
    for (uint64_t& s : state_)
        s = SplitMix64(x);
}

uint64_t Random::NextU64() {
    // xoshiro256**
    const uint64_t result = RotateLeft(state_[1] * 5, 7) * 9;
    const uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = RotateLeft(state_[3], 45);
    return result;
}

double Random::Value() {
    // The top 53 bits: every double in [0, 1) on the 2^-53 grid, equally likely.
    return static_cast<double>(NextU64() >> 11) * 0x1.0p-53;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // Widened first because max - min can exceed an int, as from -2147483648 to 2147483647.
    const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
    // Multiply-and-shift with rejection of the few values that would favour low results.
    uint64_t x = NextU64();
    unsigned __int128 m = static_cast<unsigned __int128>(x) * span;
    auto low = static_cast<uint64_t>(m);
    if (low < span) {
        // This is 2^64 mod span: for a span of 6 it is 4, so low values 0 to 3 are redrawn. It is
        // always below span, which lets the outer test skip the division for most draws.
        const uint64_t threshold = (0 - span) % span;
        while (low < threshold) {
            x = NextU64();
            m = static_cast<unsigned __int128>(x) * span;
            low = static_cast<uint64_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 64));
}

}  // namespace Engine
