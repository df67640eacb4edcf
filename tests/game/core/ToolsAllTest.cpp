/*
 * Checks the number formatting and the random draws of ToolsAll. Draws come from the running
 * world's Random service, so those tests create a world first, except the last, which checks the
 * fallback without one.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "game/core/ToolsAll.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(ToolsAll, NumberToStringCutsToTheDigitBudget) {
    struct Case {
        int64_t value;
        int digits;
        const char* text;
    };
    // Digits are cut, not rounded: 15999 with two digits is 15K. When the whole part exceeds the
    // budget, zeros fill it: 1234567890 is 1234M, cut to 1230M.
    const Case cases[] = {
        {999, 3, "999"},     {1000, 3, "1K"},      {12345, 3, "12.3K"},    {1234567, 3, "1.23M"},
        {999999, 3, "999K"}, {2300000, 3, "2.3M"}, {123456789, 3, "123M"}, {1234567890, 3, "1230M"},
        {0, 3, "0"},         {-5000, 3, "-5000"},  {15999, 2, "15K"},      {1999, 1, "1K"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ToolsAll::NumberToString(c.value, c.digits), c.text)
            << c.value << " with " << c.digits << " digits";
}

TEST(ToolsAll, RamonderStaysInItsHalfOpenRangeAndReachesEveryValue) {
    Engine::World world;
    std::set<int> seen;
    for (int i = 0; i < 200; ++i) {
        int v = ToolsAll::Ramonder(3, 6);
        EXPECT_GE(v, 3);
        EXPECT_LT(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen, (std::set<int>{3, 4, 5}));
    EXPECT_EQ(ToolsAll::Ramonder(4, 5), 4);
    // An empty or reversed range returns its first argument.
    EXPECT_EQ(ToolsAll::Ramonder(7, 7), 7);
    EXPECT_EQ(ToolsAll::Ramonder(9, 2), 9);
}

TEST(ToolsAll, RamonderDrawsFromTheWorldsSeededRandom) {
    auto draws = [](const char* seed) {
        Engine::World world;
        // The seed is overridden before Random is first requested, so the service starts from it.
        world.Service<Engine::Settings>().Override(Engine::Random::kSeedSetting, seed);
        world.Service<Engine::Random>();
        std::vector<int> out;
        for (int i = 0; i < 32; ++i)
            out.push_back(ToolsAll::Ramonder(0, 1000));
        return out;
    };
    EXPECT_EQ(draws("7"), draws("7"));
    EXPECT_NE(draws("7"), draws("8"));
}

TEST(ToolsAll, RamonderWithoutAWorldLogsAndReturnsTheLowEnd) {
    Engine::test::LogCapture log;
    EXPECT_EQ(ToolsAll::Ramonder(3, 6), 3);
    EXPECT_TRUE(log.Contains("no world is running")) << log.Joined();
}

}  // namespace
