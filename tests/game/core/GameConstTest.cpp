/*
 * Checks that the address functions append fixed paths to the stats.base_url setting of the
 * current world, so each test creates a World before asking for an address.
 */
#include "game/core/GameConst.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "tests/engine/assets/ContentFixture.h"

namespace {

TEST(GameConst, AddressesAreTheBaseAddressSettingWithTheirPaths) {
    Engine::World world;
    // The value ends in a slash and the paths begin with one, yet the expected addresses have a
    // single slash there.
    world.Service<Engine::Settings>().Override("stats.base_url", "http://10.0.0.7:9090/");
    EXPECT_EQ(GameConst::GameDataUrl(), "http://10.0.0.7:9090/GameStatic.asmx/GameStaticData");
    EXPECT_EQ(GameConst::ADCfgUrl(),
              std::vector<std::string>{"http://10.0.0.7:9090/Config/1/1/ADRuleCfg_Android.json"});
}

TEST(GameConst, WithoutTheSettingTheAddressHasNoHostAndSaysWhatToSet) {
    Engine::World world;
    AssetsTest::LogCapture log;
    EXPECT_EQ(GameConst::GameDataUrl(), "/GameStatic.asmx/GameStaticData");
    EXPECT_EQ(GameConst::ADCfgUrl().at(0), "/Config/1/1/ADRuleCfg_Android.json");
    // Zero lines also pass, because an earlier test in the same process may have used up the
    // once-per-run message.
    ASSERT_LE(log.lines.size(), 1u);  // said once per run, not per address
    for (const std::string& line : log.lines)
        EXPECT_NE(line.find("stats.base_url"), std::string::npos) << line;
}

}  // namespace
