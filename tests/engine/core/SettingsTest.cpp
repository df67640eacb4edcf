/*
 * Checks how Settings layers three sources of values, the loaded JSON, the player's choices and
 * overrides, and how its typed getters convert a value, fall back to the caller's default and log.
 * The fixture's tests feed JSON text through one helper and read the values back by key. Where log
 * lines matter, a LogCapture is made just before the calls it should hear, so earlier loads don't
 * count. The last test goes through World instead, to show that two worlds don't share their
 * settings.
 */
#include "engine/core/Settings.h"

#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

using namespace Engine;

namespace {

using Engine::test::LogCapture;

// The app reads settings.json through ContentFile; here the settings take the parsed text.
class SettingsTest : public ::testing::Test {
protected:
    // The parser throws on invalid JSON, so the text must parse; a false return then means that
    // Settings itself refused the value. The second argument is the source name that a log line
    // about a bad value has to carry.
    bool Load(const std::string& text) {
        return settings.Load(nlohmann::json::parse(text), "content/settings.json");
    }
    // GoogleTest builds a new fixture for each test, so nothing carries over between tests, but
    // repeated loads within one test go to the same object.
    Settings settings;
};

TEST_F(SettingsTest, ReadsDottedKeysOfEachKind) {
    ASSERT_TRUE(Load(R"({
        "stats.base_url": "http://127.0.0.1:8080",
        "ads.fill": 0.75,
        "ads.latency_ms": 300,
        "ads.enabled": true
    })"));
    // The dot is part of a flat key in the JSON, not a path into nested objects.
    EXPECT_EQ(settings.GetString("stats.base_url"), "http://127.0.0.1:8080");
    EXPECT_EQ(settings.GetFloat("ads.fill"), 0.75f);
    EXPECT_EQ(settings.GetInt("ads.latency_ms"), 300);
    EXPECT_TRUE(settings.GetBool("ads.enabled"));
    EXPECT_TRUE(settings.Has("ads.fill"));
    // Absent keys give the caller's default without a word.
    LogCapture log;
    EXPECT_FALSE(settings.Has("ads.slot"));
    EXPECT_EQ(settings.GetString("ads.slot", "none"), "none");
    EXPECT_EQ(settings.GetInt("ads.retries", 3), 3);
    EXPECT_EQ(settings.GetFloat("ads.scale", 1.5f), 1.5f);
    EXPECT_TRUE(settings.GetBool("ads.debug", true));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(SettingsTest, ValuesConvertBetweenKindsWhereTheyMeanTheSame) {
    // An empty optional means the value has no such form, so the getter must give back the
    // caller's default.
    struct Case {
        const char* json;  // the value as written in the file
        std::string asString;
        std::optional<int> asInt;
        std::optional<float> asFloat;
        std::optional<bool> asBool;
    };
    // A number is an int only without a fraction and within range: 3.0 gives 3, 2.5 gives none,
    // and 4294967296, which is 2^32, is too big for an int but fine as a float. 1e300 is beyond
    // float as well. Of the numbers just 0 and 1 pass as bools, and text has to convert as a
    // whole, so "12abc" and " 12" give nothing.
    const Case cases[] = {
        {"12", "12", 12, 12.0f, std::nullopt},
        {"-7", "-7", -7, -7.0f, std::nullopt},
        {"1", "1", 1, 1.0f, true},
        {"0", "0", 0, 0.0f, false},
        {"2.5", "2.5", std::nullopt, 2.5f, std::nullopt},
        {"3.0", "3.0", 3, 3.0f, std::nullopt},
        {"4294967296", "4294967296", std::nullopt, 4294967296.0f, std::nullopt},
        {"18446744073709551615", "18446744073709551615", std::nullopt, 1.8446744e19f, std::nullopt},
        {"1e300", "1e+300", std::nullopt, std::nullopt, std::nullopt},
        {"true", "true", std::nullopt, std::nullopt, true},
        {"\"42\"", "42", 42, 42.0f, std::nullopt},
        {"\"0.5\"", "0.5", std::nullopt, 0.5f, std::nullopt},
        {"\"false\"", "false", std::nullopt, std::nullopt, false},
        {"\"12abc\"", "12abc", std::nullopt, std::nullopt, std::nullopt},
        {"\" 12\"", " 12", std::nullopt, std::nullopt, std::nullopt},
        {"\"\"", "", std::nullopt, std::nullopt, std::nullopt},
        {"\"nan\"", "nan", std::nullopt, std::nullopt, std::nullopt},
    };
    LogCapture log;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // The case text is pasted in raw, which is why string cases carry their own escaped
        // quotes. Each load has to replace the previous k.
        ASSERT_TRUE(Load(std::string(R"({"k": )") + c.json + "}"));
        EXPECT_EQ(settings.GetString("k", "default"), c.asString);
        // INT_MIN and -99 appear nowhere in the table, so a returned default can't pass for a
        // converted value.
        EXPECT_EQ(settings.GetInt("k", INT_MIN), c.asInt.value_or(INT_MIN));
        EXPECT_EQ(settings.GetFloat("k", -99.0f), c.asFloat.value_or(-99.0f));
        // A bool has no spare value to mark the default, so it is read twice with opposite
        // defaults: a real value stays the same, a missing one follows the default.
        EXPECT_EQ(settings.GetBool("k", true), c.asBool.value_or(true));
        EXPECT_EQ(settings.GetBool("k", false), c.asBool.value_or(false));
    }
}

TEST_F(SettingsTest, AMalformedValueLogsOnceAndGivesTheDefault) {
    ASSERT_TRUE(Load(R"({"ads.latency_ms": "soon"})"));
    LogCapture log;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(settings.GetInt("ads.latency_ms", 250), 250);
    // Three failed reads of one key leave a single line, which names the key, the source and the
    // default used.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("'ads.latency_ms'"), std::string::npos);
    EXPECT_NE(log.lines[0].find("settings.json"), std::string::npos);
    EXPECT_NE(log.lines[0].find("250"), std::string::npos);
}

TEST_F(SettingsTest, AFileThatIsNotAnObjectLogsOneLineAndLeavesDefaults) {
    // Good values go in first, so each refused load must also clear what was there, not just
    // return false.
    ASSERT_TRUE(Load(R"({"stats.base_url": "http://x", "a": 1})"));
    for (const char* text : {R"(["stats.base_url"])", R"("stats.base_url")", "null", "1"}) {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_FALSE(Load(text));
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(settings.GetString("stats.base_url", "default"), "default");
        EXPECT_FALSE(settings.Has("a"));
    }
}

TEST_F(SettingsTest, NestedValuesAreSkippedOneByOne) {
    LogCapture log;
    // A bad entry doesn't fail the load: a, c and d cost one line each, and e still gets through.
    EXPECT_TRUE(Load(R"({"a": {"b": 1}, "c": [1], "d": null, "e": "kept"})"));
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_FALSE(settings.Has("a"));
    EXPECT_FALSE(settings.Has("d"));
    EXPECT_EQ(settings.GetString("e"), "kept");
}

TEST_F(SettingsTest, OverridesWinOverTheFileWhateverTheOrder) {
    settings.Override("stats.base_url", "http://10.0.0.2:9000");
    settings.Override("ads.fill", "0.25");
    ASSERT_TRUE(Load(R"({"stats.base_url": "http://127.0.0.1:8080", "ads.fill": 1})"));
    settings.Override("ads.enabled", "false");
    EXPECT_EQ(settings.GetString("stats.base_url"), "http://10.0.0.2:9000");
    EXPECT_EQ(settings.GetFloat("ads.fill"), 0.25f);
    EXPECT_FALSE(settings.GetBool("ads.enabled", true));

    LogCapture log;
    settings.Override("ads.fill", "lots");
    EXPECT_EQ(settings.GetFloat("ads.fill", 1), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    // The file has this key too, but the line must name --set, since the override is the value
    // that was tried.
    EXPECT_NE(log.lines[0].find("--set"), std::string::npos);
}

// A player's choice wins over the file and loses to --set, whichever is set first; a malformed
// choice names where it came from.
TEST_F(SettingsTest, APlayersChoiceLiesBetweenTheFileAndAnOverride) {
    settings.SetPlayerChoice("chat.instant", "true");
    ASSERT_TRUE(Load(R"({"chat.instant": false, "ui.size": 1})"));
    EXPECT_TRUE(settings.GetBool("chat.instant"));
    settings.Override("chat.instant", "false");
    // Set again after the override, the choice still loses: rank goes by source, not by the latest
    // write.
    settings.SetPlayerChoice("chat.instant", "true");
    EXPECT_FALSE(settings.GetBool("chat.instant", true));

    LogCapture log;
    settings.SetPlayerChoice("ui.size", "huge");
    EXPECT_EQ(settings.GetFloat("ui.size", 1), 1);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("the player's choice"), std::string::npos) << log.lines[0];
}

TEST_F(SettingsTest, TheShippedFileIsValidAndNamesTheStatisticsServer) {
    LogCapture log;
    std::ifstream file(std::string(ORIN_SOURCE_DIR) + "/content/settings.json");
    ASSERT_TRUE(settings.Load(nlohmann::json::parse(file), "content/settings.json"));
    EXPECT_TRUE(log.lines.empty());
    // Searching backwards from position 0 can match only at the start, so 0 means the address
    // begins with "http".
    EXPECT_EQ(settings.GetString("stats.base_url").rfind("http", 0), 0u);
}

TEST(SettingsService, IsPerWorld) {
    World world;
    // The service is fetched anew for the read below, so both calls must reach the same Settings
    // of this world.
    world.Service<Settings>().Override("k", "1");
    EXPECT_EQ(world.Service<Settings>().GetInt("k"), 1);
    World other;
    EXPECT_FALSE(other.Service<Settings>().Has("k"));
}

}  // namespace
