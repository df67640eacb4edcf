/*
 * Checks the random generator against fixed reference numbers, tests the bounds and spread of its
 * draws, and follows how a world picks its seed. The sequence tests use a bare Random, while the
 * seed tests go through a World whose Settings hold the seed text. That text has to be set before
 * the world is first asked for its Random, or be applied afterwards with SeedFromSettings.
 * Captured log lines show which seed texts are refused.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

// Takes the generator by reference, so the caller's generator moves on by n numbers.
std::vector<uint64_t> Draws(Random& r, int n) {
    std::vector<uint64_t> out;
    for (int i = 0; i < n; ++i)
        out.push_back(r.NextU64());
    return out;
}

TEST(Random, IsXoshiro256StarStarSeededBySplitMix64) {
    // The reference sequence: the same on every platform and standard library.
    Random one(1);
    EXPECT_EQ(Draws(one, 3), (std::vector<uint64_t>{0xb3f2af6d0fc710c5ull, 0x853b559647364ceaull,
                                                    0x92f89756082a4514ull}));
    Random zero(0);
    EXPECT_EQ(Draws(zero, 2),
              (std::vector<uint64_t>{0x99ec5f36cb75f2b4ull, 0xbf6e1f784956452aull}));
    // Three numbers have been drawn from this generator by now, so getting the first one again
    // shows that Seed drops the old state.
    one.Seed(1);
    EXPECT_EQ(one.NextU64(), 0xb3f2af6d0fc710c5ull) << "Seed restarts the sequence";
}

TEST(Random, RangeStaysInsideAndCoversItsValuesEvenly) {
    Random r(42);
    // The upper bound is excluded, so Range(-2, 4) has six values, -2 to 3, and 6000 draws give
    // about 1000 each. The standard deviation is about 29, so a tolerance of 150 is wide, and the
    // fixed seed makes the counts repeatable.
    std::map<int, int> counts;
    for (int i = 0; i < 6000; ++i) {
        int v = r.Range(-2, 4);
        ASSERT_GE(v, -2);
        ASSERT_LT(v, 4);
        ++counts[v];
    }
    // The loop below visits only values that were drawn, so a value that never came up has to be
    // caught here.
    ASSERT_EQ(counts.size(), 6u);
    for (auto& [value, n] : counts)
        EXPECT_NEAR(n, 1000, 150) << value;

    struct Case {
        int min, max;
    };
    // The first case spans 2^32 - 1 values, more than an int can hold. The other two leave a
    // single possible result each: INT_MAX - 1 and 0.
    for (Case c : {Case{INT_MIN, INT_MAX}, Case{INT_MAX - 1, INT_MAX}, Case{0, 1}}) {
        for (int i = 0; i < 50; ++i) {
            int v = r.Range(c.min, c.max);
            EXPECT_GE(v, c.min);
            EXPECT_LT(v, c.max);
        }
    }
    // An empty or reversed range gives back its lower argument, so Range(9, 2) is 9.
    EXPECT_EQ(r.Range(5, 5), 5);
    EXPECT_EQ(r.Range(9, 2), 9);
}

TEST(Random, ValueIsFromZeroToBelowOne) {
    Random r(7);
    double low = 1, high = 0;
    for (int i = 0; i < 10000; ++i) {
        double v = r.Value();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    // With 10000 even draws, the chance that none falls below 0.01 is 0.99^10000, which is
    // practically zero.
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);
}

// The seed a world's Random takes from `random.seed` (unset: nullptr).
uint64_t SeedOf(const char* setting, std::unique_ptr<Clock> clock) {
    World world(std::move(clock));
    // The override comes before the first request for Random, so the seed read below reflects it.
    if (setting) world.Service<Settings>().Override(Random::kSeedSetting, setting);
    return world.Service<Random>().seed();
}

TEST(Random, SeedComesFromTheSetting) {
    test::LogCapture log;
    EXPECT_EQ(SeedOf(nullptr, std::make_unique<VirtualClock>()), Random::kDefaultSeed);
    EXPECT_EQ(SeedOf("12345", std::make_unique<VirtualClock>()), 12345u);
    EXPECT_EQ(SeedOf("0", std::make_unique<VirtualClock>()), 0u)
        << "a headless run never takes a seed from the clock";
    EXPECT_TRUE(log.lines.empty()) << log.Joined();

    EXPECT_EQ(SeedOf("-3", std::make_unique<VirtualClock>()), Random::kDefaultSeed);
    EXPECT_EQ(SeedOf("seven", std::make_unique<VirtualClock>()), Random::kDefaultSeed);
    // Each SeedOf call builds its own world, so both refused texts log a line: one for "-3" and
    // one for "seven".
    EXPECT_EQ(log.Count("random.seed"), 2) << log.Joined();
}

TEST(Random, SeedZeroOnTheRealClockIsChosenFromTheClockAndLogged) {
    test::LogCapture log;
    uint64_t seed = SeedOf("0", std::make_unique<RealClock>());
    EXPECT_NE(seed, 0u);
    EXPECT_LE(seed, static_cast<uint64_t>(INT_MAX)) << "a seed one can pass back with --set";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("random.seed=" + std::to_string(seed)), std::string::npos)
        << log.lines[0];
}

TEST(Random, SeedFromSettingsRestartsWithTheSettingAsItStandsNow) {
    World world;
    Random& random = world.Service<Random>();
    // Moves the generator off its starting point, so the match below can only come from a restart.
    random.NextU64();
    world.Service<Settings>().Override(Random::kSeedSetting, "1");
    random.SeedFromSettings();
    EXPECT_EQ(random.NextU64(), 0xb3f2af6d0fc710c5ull);
    world.Service<Settings>().Override(Random::kSeedSetting, "99");
    random.SeedFromSettings();
    EXPECT_EQ(random.seed(), 99u);
}

}  // namespace
