#pragma once
// The seeded random numbers of one world: `world.Service<Random>()`. The engine's and the game's
// draws (tween shakes, the simulated ad network's fill, the game's random helpers) all come from
// here, so a run with the same seed and the same input repeats exactly, trace and all; a second
// world draws from its own generator and leaves the first one's sequence alone.
//
// The seed is the setting `random.seed`: a whole number from 0 to 2147483647, 1 when absent or
// malformed. 0 asks for a fresh seed from the wall clock, which only a world on the real clock
// (a window run) takes; it logs the seed it chose, so the run can be repeated with --set. On the
// virtual clock (headless runs, tests) 0 is simply the seed 0: those runs are always
// reproducible.
//
// The generator is xoshiro256** with its state filled by splitmix64 from the seed: the same
// sequence on every platform and standard library.
#include <cstdint>

#include "engine/core/World.h"

namespace Engine {

class Random final : public WorldService {
public:
    static constexpr const char* kSeedSetting = "random.seed";
    static constexpr uint64_t kDefaultSeed = 1;

    // Seeded from the world's settings as they stand now.
    explicit Random(World& world);
    // A generator of its own, outside any world.
    explicit Random(uint64_t seed);

    // Reads `random.seed` from the world's settings again and restarts the sequence; the app
    // calls it once the settings file and the overrides are loaded.
    void SeedFromSettings();
    // Restarts the sequence from `seed`.
    void Seed(uint64_t seed);
    // The seed of the current sequence (after a clock seed: the one chosen).
    uint64_t seed() const { return seed_; }

    // 64 uniformly random bits.
    uint64_t NextU64();
    // A number from 0 (inclusive) to 1 (exclusive).
    double Value();
    // An int from `min` (inclusive) to `max` (exclusive), every value equally likely; `min` when
    // the range is empty.
    int Range(int min, int max);

private:
    World* world_ = nullptr;
    uint64_t seed_ = kDefaultSeed;
    uint64_t state_[4] = {};
};

}  // namespace Engine
