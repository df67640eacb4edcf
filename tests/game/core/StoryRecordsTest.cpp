/*
 * Runs the StoryRecords loaders against JSON files written into a temporary content tree, with a
 * log capture beside them, so each test fixes both what is returned and what is logged. Absent
 * files yield null or a gap and stay silent, while malformed, duplicate or excessive input costs
 * exactly one log line. Content has to be written before the load that should see it, and a file
 * added after an earlier lookup needs the resource cache cleared first.
 */
#include "game/core/StoryRecords.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/engine/assets/ContentFixture.h"

namespace {

using AssetsTest::LogCapture;
using AssetsTest::TempContent;

// The name is spliced in unescaped, so it must hold no quote or backslash. The record carries no
// number of its own.
std::string Profile(const std::string& name) {
    return R"({"Name": ")" + name + R"(", "AINianLing": 20, "ZHANGHAO": "10001"})";
}
// ImageIDs run from 0 to pictures - 1: ImageSet(7, 2) gives PlayerID 7 with the pictures 0 and 1.
std::string ImageSet(int playerId, int pictures) {
    std::string all;
    // Only entries after the first get a leading comma, which keeps the array valid JSON for one
    // picture and for none.
    for (int i = 0; i < pictures; ++i)
        all += std::string(i ? "," : "") + R"({"ImageID": )" + std::to_string(i) + "}";
    return R"({"PlayerID": )" + std::to_string(playerId) + R"(, "AllImage": [)" + all + "]}";
}

TEST(StoryRecords, TuningAndPacingComeFromTheirPaths) {
    TempContent content;
    LogCapture log;
    // Loading before the file exists gives null, and the check at the end of the test proves that
    // this miss logged nothing.
    EXPECT_EQ(StoryRecords::LoadPlayConfig(), nullptr);
    content.Write("Config/Player_0.json",
                  R"({"AIhand": "Art/Head/Player", "TimeToAdd": 30.5, "Dian": 5, "Dians": 30,
                      "AiTimeToGetSpeakS": 0.4, "AiNumberToPlaye": 8})");
    content.Write("Config/Load_0.json", R"({"LoadTime": 20, "LoadNumber": 3, "Playtime": 60,
                                            "HomeSprite": "Art/Place/Home"})");
    // The lookup above ran before the files existed; clearing the cache makes the loads below read
    // the content afresh.
    Engine::Resources::ClearCache();

    auto play = StoryRecords::LoadPlayConfig();
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->AIhand, "Art/Head/Player");
    EXPECT_FLOAT_EQ(play->TimeToAdd, 30.5f);
    EXPECT_EQ(play->Dians, 30);
    EXPECT_EQ(play->AiNumberToPlaye, 8);
    auto load = StoryRecords::LoadLoadConfig();
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->LoadNumber, 3);
    EXPECT_EQ(load->HomeSprite, "Art/Place/Home");
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

TEST(StoryRecords, MissingProfilesAreLeftOutWithoutAWord) {
    TempContent content;
    LogCapture log;
    content.Write("Config/AiShowLook/PlayerShow_1.json", Profile("一"));
    content.Write("Config/AiShowLook/PlayerShow_3.json", Profile("三"));
    content.Write("Config/AiShowLook/PlayerShow_9.json", Profile("九"));  // beyond the count

    // Since the JSON holds no number, the keys 1 and 3 can only come from the file names. The gap
    // at 2 neither ends the search nor logs.
    auto profiles = StoryRecords::LoadProfiles(4);
    ASSERT_EQ(profiles.size(), 2u);
    EXPECT_EQ(profiles.at(1)->Name, "一");
    EXPECT_EQ(profiles.at(3)->Name, "三");
    EXPECT_EQ(profiles.at(3)->ZHANGHAO, "10001");
    // A count of zero or below is a valid request for nothing and gives an empty map without a log
    // line.
    EXPECT_TRUE(StoryRecords::LoadProfiles(0).empty());
    EXPECT_TRUE(StoryRecords::LoadProfiles(-3).empty());
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

TEST(StoryRecords, ImageSetsAreKeptByTheirPlayerId) {
    TempContent content;
    LogCapture log;
    content.Write("Config/ImageConfig/ConfigToImage_1.json", ImageSet(7, 2));
    content.Write("Config/ImageConfig/ConfigToImage_2.json", ImageSet(1, 3));
    content.Write("Config/ImageConfig/ConfigToImage_4.json", ImageSet(7, 1));  // 7 again

    // Here the key comes from inside the record, not from the file name: file 1 is filed under 7
    // and file 2 under 1. File 3 does not exist and is passed over.
    auto sets = StoryRecords::LoadImageSets(4);
    ASSERT_EQ(sets.size(), 2u);
    EXPECT_EQ(sets.at(7)->AllImage.size(), 2u);  // the first set of a PlayerID stays
    EXPECT_EQ(sets.at(1)->AllImage.size(), 3u);
    EXPECT_EQ(sets.at(1)->Image(2)->ImageID, 2);
    // Three pictures make 2 the last valid argument; one step past either end finds null.
    EXPECT_EQ(sets.at(1)->Image(3), nullptr);
    EXPECT_EQ(sets.at(1)->Image(-1), nullptr);
    // The one line is for the repeated PlayerID in file 4, so the missing file 3 must not have
    // added any.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("ConfigToImage_4.json"), std::string::npos) << log.lines[0];
}

TEST(StoryRecords, NodeKindsAreReadByNumberOrMemberName) {
    TempContent content;
    LogCapture log;
    // In this raw string the doubled backslash reaches the file as it stands, and JSON decodes it
    // to a single backslash followed by n. The ordinary literal compared below spells those same
    // two characters, not a line break.
    content.Write("Config/AllAi/PlayerAi_5.json", R"({
      "AiID": 5, "tmpAiKey": 50, "tmpAiName": "五", "tmpCanShow": "你好\\n在吗",
      "tmpAllLeves": {"Allleves": [{"key": 0, "NumberToDian": 10, "timeToNext": 2,
        "allLevesSpeak": [{"LevelNumber": 0, "timeToAiGoPlayer": 1.5, "allSpeakData": [
          {"NumberToAi": 0, "tmpEve": "文字",
           "GoOutStr": {"AiSpeakOut": ["a\\nb"], "getOutStrOnes": "好",
                        "tmpGOWhereOne": {"GetGoLevel": 0, "getGoLevelSpeakNumber": 1}}},
          {"NumberToAi": 1, "tmpEve": 3, "tmpAddPlayerUI": {"AddAiId": 3,
           "tmpGOWhereTwo": {"GetGoLevel": -1}}},
          {"NumberToAi": 2, "tmpEve": "提醒性非强制触发提醒",
           "tmpOptionalPlayerAi": {"tmpGOWhereOne": {"ToPlayerAiID": 2}}},
          {"NumberToAi": 3, "tmpEve": "无回复", "DontGo": {"CanShowWin": true, "CanWin": 1}}
        ]}]}]}})");

    auto script = StoryRecords::LoadScript(5);
    ASSERT_NE(script, nullptr) << log.Joined();
    EXPECT_EQ(script->AiID, 5);
    EXPECT_EQ(script->tmpCanShow, "你好\\n在吗");  // the line break stays written until shown
    EXPECT_EQ(script->ChapterCount(), 1);
    // The arguments index Allleves, allLevesSpeak and allSpeakData in that order. Finding the last
    // of the four nodes first means the dereferences of 0 to 3 below have something to point at.
    ASSERT_NE(script->Node(0, 0, 3), nullptr);
    EXPECT_EQ(script->Node(0, 0, 0)->tmpEve, OutSpeakToEve::文字);
    EXPECT_EQ(script->Node(0, 0, 0)->GoOutStr.tmpGOWhereOne.getGoLevelSpeakNumber, 1);
    // This node gives its kind as the number 3, where its neighbours use member names.
    EXPECT_EQ(script->Node(0, 0, 1)->tmpEve, OutSpeakToEve::添加好友);
    EXPECT_EQ(script->Node(0, 0, 1)->tmpAddPlayerUI.tmpGOWhereTwo.GetGoLevel, -1);
    EXPECT_EQ(script->Node(0, 0, 2)->tmpEve, OutSpeakToEve::提醒性非强制触发提醒);
    EXPECT_EQ(script->Node(0, 0, 2)->tmpOptionalPlayerAi.tmpGOWhereOne.ToPlayerAiID, 2);
    EXPECT_EQ(script->Node(0, 0, 3)->DontGo.CanWin, 1);
    // Positions outside the lists find nothing.
    EXPECT_EQ(script->Node(0, 0, 4), nullptr);
    EXPECT_EQ(script->Node(0, 1, 0), nullptr);
    EXPECT_EQ(script->Node(1, 0, 0), nullptr);
    EXPECT_EQ(script->Node(-1, 0, 0), nullptr);
    // A script whose file is absent is null and silent, unlike a malformed one.
    EXPECT_EQ(StoryRecords::LoadScript(6), nullptr);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
}

// The cases cover an unknown kind name, a kind number out of range, a value of the wrong type and
// JSON that breaks off. Each is refused as a whole, and `place` is the text its log line must
// contain.
TEST(StoryRecords, AMalformedRecordIsOneLineNamingTheFileAndIsLeftOut) {
    struct Case {
        const char* text;
        const char* place;
    };
    for (Case c : std::vector<Case>{{R"({"AiID": 5, "tmpAllLeves": {"Allleves": [{"allLevesSpeak":
                                         [{"allSpeakData": [{"tmpEve": "说话"}]}]}]}})",
                                     "tmpEve"},
                                    {R"({"AiID": 5, "tmpAllLeves": {"Allleves": [{"allLevesSpeak":
                                         [{"allSpeakData": [{"tmpEve": 9}]}]}]}})",
                                     "tmpEve"},
                                    {R"({"AiID": "five"})", "AiID"},
                                    {R"({"AiID": 5,)", "parse"}}) {
        // All cases write the same file name, so each gets its own content tree and its own log;
        // otherwise the count of one line could not be checked per case.
        TempContent content;
        LogCapture log;
        content.Write("Config/AllAi/PlayerAi_5.json", c.text);
        EXPECT_EQ(StoryRecords::LoadScript(5), nullptr) << c.text;
        EXPECT_EQ(StoryRecords::LoadScript(5), nullptr) << c.text;  // reported once
        ASSERT_EQ(log.lines.size(), 1u) << log.Joined();
        EXPECT_NE(log.lines[0].find("PlayerAi_5.json"), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.place), std::string::npos) << log.lines[0];
    }
}

// The largest int stands for a mistyped setting. The loader must cut the count to a limit, still
// return character 2 below that limit, and name the setting in its log line.
TEST(StoryRecords, AnOversizedCharacterCountIsReportedAndCapped) {
    TempContent content;
    LogCapture log;
    content.Write("Config/AiShowLook/PlayerShow_2.json", Profile("二"));
    EXPECT_EQ(StoryRecords::LoadProfiles(2147483647).size(), 1u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("AiNumberToPlaye"), std::string::npos) << log.lines[0];
}

}  // namespace
