/*
 * Checks how an AdNetworkConfig is built from settings: a value is taken as a JSON value or as
 * text, and one that does not fit is logged as an error while the default stays. The helper hands
 * a map to the lookup form and counts the error lines logged meanwhile, so a test can compare both
 * the result and the noise. The last test goes through a Settings object and its overrides
 * instead.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/ads/AdNetworkConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"

using namespace Engine;

namespace {

// Reads `values` as settings and returns the config with the number of error lines logged.
std::pair<AdNetworkConfig, int> Read(const std::map<std::string, nlohmann::json>& values) {
    int errors = 0;
    // The lambda writes to the local counter by reference, so the listener has to be removed
    // before this function returns.
    int id = Log::AddListener([&](LogLevel level, const std::string&) {
        if (level == LogLevel::Error) ++errors;
    });
    auto c =
        AdNetworkConfig::FromLookup([&](std::string_view key) -> std::optional<nlohmann::json> {
            auto it = values.find(std::string(key));
            // An absent key gives nullopt, which is not the same as a key that is present with a
            // JSON null, as in the ads.video_seconds case below.
            if (it == values.end()) return std::nullopt;
            return it->second;
        });
    Log::RemoveListener(id);
    return {c, errors};
}

TEST(AdNetworkConfig, ReadsSettingsInTheirOwnFormAndAsText) {
    // The id is text so that its leading zero survives; as a number 0123456 could not.
    auto [c, errors] = Read({{"ads.app_id", "0123456"},
                             {"ads.init_succeeds", "false"},
                             {"ads.init_delay", 2},
                             {"ads.load_delay", "0.25"},
                             {"ads.fill_rate", 0.5},
                             {"ads.outcome", "no_reward"},
                             {"ads.video_seconds", 8},
                             {"ads.skip_after", "2"}});
    EXPECT_EQ(errors, 0);
    EXPECT_EQ(c.appId, "0123456");
    EXPECT_FALSE(c.initSucceeds);
    EXPECT_DOUBLE_EQ(c.initDelay, 2);
    EXPECT_DOUBLE_EQ(c.loadDelay, 0.25);
    EXPECT_DOUBLE_EQ(c.fillRate, 0.5);
    EXPECT_EQ(c.outcome, AdOutcome::NoReward);
    EXPECT_DOUBLE_EQ(c.videoSeconds, 8);
    EXPECT_DOUBLE_EQ(c.skipAfter, 2);
}

TEST(AdNetworkConfig, EveryBadValueLogsOnceAndKeepsTheDefault) {
    const AdNetworkConfig defaults;
    struct Case {
        const char* key;
        nlohmann::json value;
    };
    // The id cases are six digits, a number instead of text, eight digits, and seven characters
    // with a space among them. "0.5x" starts like a number but has a trailing character, and 1.5
    // lies above the accepted fill rates.
    for (const Case& bad :
         {Case{"ads.app_id", "123456"}, Case{"ads.app_id", 1234567}, Case{"ads.app_id", "12345678"},
          Case{"ads.app_id", "12 4567"}, Case{"ads.init_succeeds", "yes"},
          Case{"ads.init_delay", -1}, Case{"ads.load_delay", "soon"}, Case{"ads.fill_rate", 1.5},
          Case{"ads.fill_rate", "0.5x"}, Case{"ads.outcome", "skipped"}, Case{"ads.outcome", 1},
          Case{"ads.video_seconds", nullptr}}) {
        // A good id is put in first, because a missing one logs an error of its own and the count
        // would be 2. The ads.app_id cases overwrite it.
        std::map<std::string, nlohmann::json> values = {{"ads.app_id", "1234567"}};
        values[bad.key] = bad.value;
        auto [c, errors] = Read(values);
        EXPECT_EQ(errors, 1) << bad.key << " = " << bad.value.dump();
        EXPECT_EQ(c.initSucceeds, defaults.initSucceeds);
        EXPECT_DOUBLE_EQ(c.initDelay, defaults.initDelay);
        EXPECT_DOUBLE_EQ(c.loadDelay, defaults.loadDelay);
        EXPECT_DOUBLE_EQ(c.fillRate, defaults.fillRate);
        EXPECT_EQ(c.outcome, defaults.outcome);
        EXPECT_DOUBLE_EQ(c.videoSeconds, defaults.videoSeconds);
    }
}

TEST(AdNetworkConfig, MissingAppIdIsReported) {
    auto [c, errors] = Read({});
    // With nothing set at all the count is still 1: the other absent keys fall back to their
    // defaults silently.
    EXPECT_EQ(errors, 1);
    EXPECT_TRUE(c.appId.empty());
}

TEST(AdNetworkConfig, ReadsTheWorldSettingsWithTheirOverrides) {
    Settings settings;
    settings.Override("ads.app_id", "7654321");
    settings.Override("ads.fill_rate", "0.25");
    settings.Override("ads.init_succeeds", "false");
    settings.Override("ads.outcome", "error");
    auto c = AdNetworkConfig::FromSettings(settings);
    EXPECT_EQ(c.appId, "7654321");
    EXPECT_DOUBLE_EQ(c.fillRate, 0.25);
    EXPECT_FALSE(c.initSucceeds);
    EXPECT_EQ(c.outcome, AdOutcome::Error);
}

}  // namespace
