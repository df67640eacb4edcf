/*
 * Runs the content linter over small content trees and checks the problems, texts and exit codes
 * it gives back. A fixture holds a valid tree in memory as JSON records and raw files; a test
 * changes something in it, writes it under a temporary root, lints that root and compares the
 * result. The tests lean on the untouched fixture giving no problem, so that whatever is reported
 * comes from the change. Where a test loops over cases, it empties the root first, because writing
 * a fixture adds and overwrites files but removes none. The last two tests leave this pattern: one
 * loads changed records through the game's own reader, the other lints the content directory of
 * the source tree.
 */
#include "game/tools/ContentLint.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/core/Define.h"
#include "game/core/StoryRecords.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;
using Level = LintProblem::Level;

// These paths must equal the record keys the fixture builds for character 1. The map's operator[]
// inserts a null record for an unknown key, so a differing spelling would make a test edit a new
// file instead of the existing one.
const char* const kScript1 = "Config/AllAi/PlayerAi_1.json";
const char* const kSet1 = "Config/ImageConfig/ConfigToImage_1.json";
// The linter's notation for node 0 of section 0 in chapter 0, the node most cases edit. Expected
// paths are built by appending member names to it.
const std::string kNode0 = "tmpAllLeves.Allleves[0].allLevesSpeak[0].allSpeakData[0]";

// A script of one chapter with one section: a picture node whose both replies go to a chapter
// end.
Json Script(int id) {
    // In `tmpSpeakNumber` a '0' takes the next entry of AiSpeakOut and a '1' the next entry of Go,
    // so "0" uses up the one line and needs no picture. Both replies lead to section 0, node 1,
    // which keeps that node reachable when a case spoils one of them. The two nodes also cover
    // both spellings of a kind: a name for the first, a number for the second.
    Json script = Json::parse(R"({
      "AiID": 0, "tmpAiKey": 1, "tmpAiHandSpr": "", "tmpAiName": "A", "tmpCanShow": "hi",
      "tmpAllLeves": {"Allleves": [{"key": 0, "NumberToDian": 10, "timeToNext": 1,
        "allLevesSpeak": [{"LevelNumber": 0, "timeToSpeakOut": 0, "timeToAiGoPlayer": 0,
          "allSpeakData": [
            {"NumberToAi": 0, "tmpEve": "图片", "GoOutSpr": {
              "AiSpeakOut": ["look"], "Go": [], "tmpSpeakNumber": "0",
              "getOutStrOne": "a", "getOutSpr": "a", "tmpGOWhereOne": {"GetGoLevel": 0, "getGoLevelSpeakNumber": 1},
              "getOutStrTwo": "b", "getOutSpr2": "b", "tmpGOWhereTwo": {"GetGoLevel": 0, "getGoLevelSpeakNumber": 1}}},
            {"NumberToAi": 1, "tmpEve": 7, "DontGo": {"AiSpeakOut": ["bye"], "CanShowWin": true, "CanWin": 1}}
          ]}]}]}})");
    // The text above always says 0; the id has to agree with the number in the file name the
    // script is stored under.
    script["AiID"] = id;
    return script;
}

// Go-to members of the payloads of kinds 3, 4, 5 and 8, built on the picture node's replies.
Json Payload(const std::string& kind) {
    // Section 0, node 1: the chapter end in Script(), so a node given this payload still leads
    // somewhere valid.
    Json go = {{"GetGoLevel", 0}, {"getGoLevelSpeakNumber", 1}};
    // Braces around a single string make a one-element array, but empty braces would make null,
    // hence the explicit Json::array() for `Go`.
    Json p = {{"AiSpeakOut", {"x"}},  {"Go", Json::array()},  {"tmpSpeakNumber", "0"},
              {"getOutStrOne", "a"},  {"getOutStrOnes", "a"}, {"getOutStrTwo", "b"},
              {"getOutStrOnes2", "b"}};
    // This kind replaces the whole object rather than adding to it, so its payload has no lines,
    // pictures or sequence.
    if (kind == "tmpAddPlayerUI") {
        p = {{"AddAiId", 2},
             {"getOutStrOne", "a"},
             {"getOutStrOnes", "a"},
             {"getOutStrTwo", "b"},
             {"getOutStrOnes2", "b"}};
    } else if (kind == "tmpCompelPlayerAi") {
        // The target is chapter 0, section 0, node 1 of character 2, which exists in the fixture.
        // Cases that want a bad target change one of these numbers.
        go.update(Json{{"PlayerIntID", 2},
                       {"PlayerLeveKey", 0},
                       {"PlayerLeveSNumber", 0},
                       {"PlayerSpeakTogo", 1}});
    } else if (kind == "tmpOptionalPlayerAi") {
        // Character 2 has both a script and a profile in the fixture, so the reminder is valid
        // until a case removes one or changes the id.
        go["ToPlayerAiID"] = 2;
    } else if (kind == "tmpSpecialImageToSpeak") {
        // This kind labels its replies with `getOutSpr` and `getOutSpr2` in place of the two
        // members removed here. `IDToGo` 0 is the single picture in character 1's image set, so
        // the payload is valid in script 1 but not in script 2.
        p.erase("getOutStrOnes");
        p.erase("getOutStrOnes2");
        p.update(Json{{"IDToGo", 0}, {"BigToGo", ""}, {"getOutSpr", "a"}, {"getOutSpr2", "b"}});
    }
    // Set last because the friend request branch assigns a new object to `p` and would drop go-tos
    // stored earlier. Both are copies, so a test can change one without touching the other.
    p["tmpGOWhereOne"] = go;
    p["tmpGOWhereTwo"] = go;
    return p;
}

// Small valid content: two starting characters with scripts, profiles and one image set, and
// every screen template as an empty file.
struct Fixture {
    // Keyed by path relative to the content root, extension included. A test removes a file by
    // erasing its key.
    std::map<std::string, Json> records;
    std::map<std::string, std::string> raw;  // files written as they are

    Fixture() {
        // `AiNumberToPlaye` is 2 to match the two profiles below; a case that adds a third
        // character raises it along with the new files.
        records["Config/Player_0.json"] = {
            {"AIhand", ""}, {"TimeToAdd", 60},          {"Dian", 5},
            {"Dians", 30},  {"AiTimeToGetSpeakS", 0.8}, {"AiNumberToPlaye", 2}};
        records["Config/Load_0.json"] = {{"LoadTime", 1},      {"LoadNumber", 1},
                                         {"Playtime", 1},      {"HomeSprite", ""},
                                         {"SchoolSprite", ""}, {"BrotherSprite", ""}};
        // Both characters get the same script apart from its id, so node positions that are valid
        // for one are valid for the other.
        for (int id : {1, 2}) {
            records[StoryRecords::ProfilePath(id) + ".json"] = {
                {"Name", "A"},        {"AIhand", ""},   {"AIbeijingmohu", ""}, {"AIbeijing", ""},
                {"AIbeijingBig", ""}, {"AIxingge", ""}, {"AINianLing", 20},    {"AIdongxi", ""},
                {"AIxingbie", ""},    {"ZHANGHAO", "1"}};
            records[StoryRecords::ScriptPath(id) + ".json"] = Script(id);
        }
        // Only character 1 gets an image set, and the case about a character without one relies on
        // that. The picture's `LevelKey` 0 names the one chapter the script has.
        records[kSet1] = Json::parse(R"({"PlayerID": 1, "PlayerAiMapID": 3, "ImageToGoss": "",
          "AllImage": [{"ImageID": 0, "ImageToShowOne": "", "ImageToShowTwo": "", "LevelKey": 0,
                        "LevelKeyToSpeakKey": 0}]})");
        // The linter wants these files to exist, and an empty object names no picture. The keys
        // use the normalized path, for example UI/UIToSpeak/UIToAi.prefab, so cases can erase or
        // replace a template by that string.
        for (const char* path :
             {Define::UIMain, Define::UIMainButton, Define::UIToSpeak, Define::UIToPlayer,
              Define::UIToAi, Define::UIMainButton2, Define::UIToAiTuPian, Define::UIToAiTuPian2,
              Define::UIToAiJiaHaoYou, Define::UIMainButton3, Define::UIImageToTiXIng,
              Define::UIImageToxinxi, Define::UIPanelToDian, Define::UICanGoShowText,
              Define::UIGoToShowOther, Define::UIGoToShowWin, Define::UIToAiTuPianTe,
              Define::UIShowTwoFuJin, Define::UIImageSueen})
            raw[*Engine::Resources::NormalizeQuiet(path) + ".prefab"] = "{}";
    }

    // Indexes are chapter, section, node. They must name an existing node, because indexing a
    // mutable JSON array past its end fills it up with nulls instead of failing.
    Json& Node(int c, int s, int n, const char* script = kScript1) {
        return records[script]["tmpAllLeves"]["Allleves"][c]["allLevesSpeak"][s]["allSpeakData"][n];
    }
    // Makes node 0 of script 1 a node of `kind` with the payload built by Payload().
    Json& SetKind(int kind, const std::string& payload) {
        // The picture payload goes first, so the node carries just the payload of its new kind.
        // Its `NumberToAi` stays, which keeps the numbering valid.
        Json& node = Node(0, 0, 0);
        node.erase("GoOutSpr");
        node["tmpEve"] = kind;
        node[payload] = Payload(payload);
        // Looked up again after the insertion. An ordered object keeps its members in a vector, so
        // the reference returned here stays usable until the node gains or loses a member or is
        // replaced.
        return node[payload];
    }

    void WriteTo(const fs::path& root) const {
        // Creates the parent directories on the way, so a case may add a file in a new folder. The
        // stream is a temporary that closes at the end of its statement, so the bytes are on disk
        // before the linter reads them.
        auto write = [&](const std::string& relative, const std::string& text) {
            fs::path file = root / relative;
            fs::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << text;
        };
        // Records go first and raw files second, so a raw entry with a record's path overwrites
        // it. The cases with unparsable JSON depend on this order, since they leave the valid
        // record in the map.
        for (const auto& [file, json] : records)
            write(file, json.dump(2));
        for (const auto& [file, text] : raw)
            write(file, text);
    }
};

// Gives a test its own content root and removes it afterwards.
class ContentLintTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes running at the same time apart, and the counter
        // keeps the tests within one process apart.
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() /
                ("orin-lint-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A killed run can leave its directory behind and the system can hand out the same process
        // id again, so old files are cleared before use.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Does not clear the root. A test that lints several fixtures must remove it in between, or
    // files from an earlier one would be linted again.
    ContentLint::Report Lint(const Fixture& fixture) {
        fixture.WriteTo(root_);
        return ContentLint::Run(root_.string());
    }
    // Joined problem texts, printed when an expectation fails so the log shows what was found.
    static std::string All(const ContentLint::Report& report) {
        std::string text;
        for (const LintProblem& p : report.problems)
            text += ContentLint::Text(p) + "\n";
        return text;
    }

    fs::path root_;
};

// The baseline for the other tests: if this fails, their problem counts mean nothing.
TEST_F(ContentLintTest, TheFixtureIsClean) {
    ContentLint::Report report = Lint(Fixture());
    EXPECT_TRUE(report.problems.empty()) << All(report);
    // Counts record files: the tuning and load records, two profiles, two scripts and one image
    // set. The templates are not included.
    EXPECT_EQ(report.files, 7);
}

// One row of the table below: a change to a fresh fixture and the single problem it must cause.
// File, path and level are compared exactly.
struct BrokenCase {
    const char* name;
    std::function<void(Fixture&)> breakIt;
    Level level;
    std::string file;
    std::string path;
    std::string message;  // a part of the message
};

TEST_F(ContentLintTest, EachProblemKindIsReportedOnceWithFileAndPlace) {
    const std::string spr = kNode0 + ".GoOutSpr";
    // A change must cause exactly one problem, so many rows also repair what it would upset.
    // Values tend to sit just past a limit: with nodes 0 and 1, a go-to to node 2 is the first one
    // outside, and a cost of 101 is the first above 100. For the sequences, "01" asks for a
    // picture although `Go` is empty, "00" asks for two lines where there is one, and "02" takes
    // the line and then ends in a digit that delivers nothing.
    const std::vector<BrokenCase> cases = {
        // ---- errors ----
        {"does not parse", [](Fixture& f) { f.raw[kScript1] = "{\"AiID\": 1,"; }, Level::Error,
         kScript1, "$", "parse error"},
        {"tuning record that does not parse: the profiles there still count",
         [](Fixture& f) {
             // With this record unreadable there is no `AiNumberToPlaye` to go by. A friend
             // request for character 2 must still be accepted, because its profile file exists,
             // and the parse error must remain the only problem.
             f.raw["Config/Player_0.json"] = "{\"AiNumberToPlaye\": }";
             f.SetKind(3, "tmpAddPlayerUI")["AddAiId"] = 2;
         },
         Level::Error, "Config/Player_0.json", "$", "parse error"},
        {"wrong type", [](Fixture& f) { f.records[kScript1]["AiID"] = "one"; }, Level::Error,
         kScript1, "AiID", "expected a 32-bit integer, got a string"},
        {"missing member", [](Fixture& f) { f.records[kScript1].erase("tmpAiName"); }, Level::Error,
         kScript1, "tmpAiName", "missing member `tmpAiName`"},
        {"missing payload of the node's kind",
         [](Fixture& f) { f.Node(0, 0, 0).erase("GoOutSpr"); }, Level::Error, kScript1,
         kNode0 + ".GoOutSpr", "needs its payload"},
        {"missing start record", [](Fixture& f) { f.records.erase("Config/Load_0.json"); },
         Level::Error, "Config/Load_0.json", "$", "cannot start"},
        {"negative chapter cost, the lowest one too",
         [](Fixture& f) {
             // The lowest 32-bit value has no positive counterpart in 32 bits, so the check and
             // its message have to cope without negating it. The LL suffix keeps the literal
             // itself in range.
             f.records[kScript1]["tmpAllLeves"]["Allleves"][0]["NumberToDian"] = -2147483648LL;
         },
         Level::Error, kScript1, "tmpAllLeves.Allleves[0].NumberToDian",
         "costs -2147483648 energy"},
        {"refill interval of 0",
         [](Fixture& f) { f.records["Config/Player_0.json"]["TimeToAdd"] = 0; }, Level::Error,
         "Config/Player_0.json", "TimeToAdd", "TimeToAdd is 0"},
        {"negative refill interval",
         [](Fixture& f) { f.records["Config/Player_0.json"]["TimeToAdd"] = -5; }, Level::Error,
         "Config/Player_0.json", "TimeToAdd", "TimeToAdd is -5"},
        {"chapter key",
         [](Fixture& f) { f.records[kScript1]["tmpAllLeves"]["Allleves"][0]["key"] = 2; },
         Level::Error, kScript1, "tmpAllLeves.Allleves[0].key", "content renumber"},
        {"section LevelNumber",
         [](Fixture& f) {
             f.records[kScript1]["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"][0]["LevelNumber"] =
                 1;
         },
         Level::Error, kScript1, "tmpAllLeves.Allleves[0].allLevesSpeak[0].LevelNumber",
         "content renumber"},
        {"node NumberToAi", [](Fixture& f) { f.Node(0, 0, 1)["NumberToAi"] = 0; }, Level::Error,
         kScript1, "tmpAllLeves.Allleves[0].allLevesSpeak[0].allSpeakData[1].NumberToAi",
         "content renumber"},
        {"picture ImageID", [](Fixture& f) { f.records[kSet1]["AllImage"][0]["ImageID"] = 3; },
         Level::Error, kSet1, "AllImage[0].ImageID", "content renumber"},
        {"go-to outside the chapter",
         [](Fixture& f) {
             // Reply one still leads to node 1, so no warning about an unreached node joins the
             // error.
             f.Node(0, 0, 0)["GoOutSpr"]["tmpGOWhereTwo"]["getGoLevelSpeakNumber"] = 2;
         },
         Level::Error, kScript1, spr + ".tmpGOWhereTwo", "outside chapter 0"},
        {"go-to into a section the chapter lacks",
         [](Fixture& f) { f.Node(0, 0, 0)["GoOutSpr"]["tmpGOWhereOne"]["GetGoLevel"] = 1; },
         Level::Error, kScript1, spr + ".tmpGOWhereOne", "outside chapter 0"},
        {"sequence takes more pictures than the node has",
         [](Fixture& f) { f.Node(0, 0, 0)["GoOutSpr"]["tmpSpeakNumber"] = "01"; }, Level::Error,
         kScript1, spr + ".tmpSpeakNumber", "takes 1 lines and 1 pictures"},
        {"sequence takes more lines than the node has",
         [](Fixture& f) { f.Node(0, 0, 0)["GoOutSpr"]["tmpSpeakNumber"] = "00"; }, Level::Error,
         kScript1, spr + ".tmpSpeakNumber", "takes 2 lines"},
        {"node kind number outside 0 to 8", [](Fixture& f) { f.Node(0, 0, 1)["tmpEve"] = 9; },
         Level::Error, kScript1, "tmpAllLeves.Allleves[0].allLevesSpeak[0].allSpeakData[1].tmpEve",
         "outside the kinds 0 to 8"},
        {"negative node kind", [](Fixture& f) { f.Node(0, 0, 1)["tmpEve"] = -1; }, Level::Error,
         kScript1, "tmpAllLeves.Allleves[0].allLevesSpeak[0].allSpeakData[1].tmpEve",
         "node kind -1 is outside the kinds 0 to 8"},
        {"node kind name that is no kind", [](Fixture& f) { f.Node(0, 0, 1)["tmpEve"] = "聊天"; },
         Level::Error, kScript1, "tmpAllLeves.Allleves[0].allLevesSpeak[0].allSpeakData[1].tmpEve",
         "is not one of the kinds"},
        {"friend request names a character without script or profile",
         [](Fixture& f) { f.SetKind(3, "tmpAddPlayerUI")["AddAiId"] = 5; }, Level::Error, kScript1,
         kNode0 + ".tmpAddPlayerUI.AddAiId", "character 5, which has no script and no profile"},
        {"forced trigger names a character without a profile",
         [](Fixture& f) {
             // Both go-tos of the payload name character 2. The second is pointed at character 1,
             // or the missing profile would be reported twice.
             f.records.erase("Config/AiShowLook/PlayerShow_2.json");
             f.SetKind(4, "tmpCompelPlayerAi")["tmpGOWhereTwo"]["PlayerIntID"] = 1;
         },
         Level::Error, kScript1, kNode0 + ".tmpCompelPlayerAi.tmpGOWhereOne.PlayerIntID",
         "character 2, which has no profile"},
        {"reminder names a character without a script",
         [](Fixture& f) {
             // As above, one go-to is moved to character 1 so that only the other names the
             // character whose script is gone.
             f.records.erase("Config/AllAi/PlayerAi_2.json");
             f.SetKind(5, "tmpOptionalPlayerAi")["tmpGOWhereTwo"]["ToPlayerAiID"] = 2;
             f.Node(0, 0, 0)["tmpOptionalPlayerAi"]["tmpGOWhereOne"]["ToPlayerAiID"] = 1;
         },
         Level::Error, kScript1, kNode0 + ".tmpOptionalPlayerAi.tmpGOWhereTwo.ToPlayerAiID",
         "character 2, which has no script"},
        {"forced trigger into a chapter the other character lacks",
         [](Fixture& f) {
             // Character 2 has only chapter 0, so 1 is the first chapter it lacks. The error is
             // placed at `PlayerLeveKey`, while a bad node in an existing chapter is placed at the
             // whole go-to.
             f.SetKind(4, "tmpCompelPlayerAi")["tmpGOWhereTwo"]["PlayerLeveKey"] = 1;
         },
         Level::Error, kScript1, kNode0 + ".tmpCompelPlayerAi.tmpGOWhereTwo.PlayerLeveKey",
         "into chapter 1, which it does not have"},
        {"forced trigger to a node the other chapter lacks",
         [](Fixture& f) {
             f.SetKind(4, "tmpCompelPlayerAi")["tmpGOWhereTwo"]["PlayerSpeakTogo"] = 7;
         },
         Level::Error, kScript1, kNode0 + ".tmpCompelPlayerAi.tmpGOWhereTwo",
         "to (0, 0, 7), which is outside its chapter 0"},
        {"IDToGo outside the image set",
         [](Fixture& f) { f.SetKind(8, "tmpSpecialImageToSpeak")["IDToGo"] = 1; }, Level::Error,
         kScript1, kNode0 + ".tmpSpecialImageToSpeak.IDToGo", "outside the image set"},
        {"special picture of a character without an image set",
         [](Fixture& f) {
             // SetKind() works on script 1 only, so the node is built there and then copied to
             // character 2, who has no image set.
             f.SetKind(8, "tmpSpecialImageToSpeak");
             f.Node(0, 0, 0, "Config/AllAi/PlayerAi_2.json") = f.Node(0, 0, 0);
             // Puts the original picture node back into script 1 from a fresh fixture, leaving
             // character 2's node as the sole difference.
             f.Node(0, 0, 0) = Fixture().Node(0, 0, 0);
         },
         Level::Error, "Config/AllAi/PlayerAi_2.json", kNode0 + ".tmpSpecialImageToSpeak.IDToGo",
         "has no image set"},
        {"picture that does not exist",
         [](Fixture& f) { f.records[kScript1]["tmpAiHandSpr"] = "Art/Head/9"; }, Level::Error,
         kScript1, "tmpAiHandSpr", "does not exist (no Art/Head/9.png)"},
        {"picture path that leaves the content root",
         [](Fixture& f) { f.Node(0, 0, 0)["GoOutSpr"]["Go"] = {"../../etc/x"}; }, Level::Error,
         kScript1, spr + ".Go[0]", "leaves the content root"},
        {"template that does not exist",
         [](Fixture& f) { f.raw.erase("UI/UIToSpeak/UIToAi.prefab"); }, Level::Error,
         "UI/UIToSpeak/UIToAi.prefab", "$", "(UIToAi) does not exist"},
        // ---- warnings ----
        {"node no reply reaches",
         [](Fixture& f) {
             // The copy of the chapter end becomes node 2 with a matching number, so the numbering
             // check stays quiet. The replies still go to node 1 and none leads to the copy.
             Json& nodes = f.records[kScript1]["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"][0]
                                    ["allSpeakData"];
             nodes.push_back(nodes[1]);
             nodes[2]["NumberToAi"] = 2;
         },
         Level::Warning, kScript1, "tmpAllLeves.Allleves[0].allLevesSpeak[0].allSpeakData[2]",
         "no reply reaches"},
        {"chapter no path reaches",
         [](Fixture& f) {
             // Chapter 1 is a valid copy of chapter 0 with its own key. Turning node 1 of chapter
             // 0 into a breakpoint takes away the chapter end that would lead on to it. A
             // breakpoint in section 0 of chapter 0 gives no warning of its own.
             Json& chapters = f.records[kScript1]["tmpAllLeves"]["Allleves"];
             chapters.push_back(chapters[0]);
             chapters[1]["key"] = 1;
             f.Node(0, 0, 1) = {{"NumberToAi", 1}, {"tmpEve", "断点"}};
         },
         Level::Warning, kScript1, "tmpAllLeves.Allleves[1]", "no path reaches chapter 1"},
        {"album picture whose chapter can never be passed",
         [](Fixture& f) { f.records[kSet1]["AllImage"][0]["LevelKey"] = 1; }, Level::Warning, kSet1,
         "AllImage[0].LevelKey", "can never be passed"},
        {"character no friend request adds",
         [](Fixture& f) {
             // Character 3 gets a full set of files and the raised count, so nothing about it is
             // missing except a friend request. Characters 1 and 2 need none because the game
             // starts with them.
             f.records["Config/Player_0.json"]["AiNumberToPlaye"] = 3;
             f.records["Config/AiShowLook/PlayerShow_3.json"] =
                 f.records["Config/AiShowLook/PlayerShow_1.json"];
             f.records["Config/AllAi/PlayerAi_3.json"] = Script(3);
         },
         Level::Warning, "Config/AllAi/PlayerAi_3.json", "$", "no friend request adds character 3"},
        {"chapter that costs more than 100 energy",
         [](Fixture& f) {
             f.records[kScript1]["tmpAllLeves"]["Allleves"][0]["NumberToDian"] = 101;
         },
         Level::Warning, kScript1, "tmpAllLeves.Allleves[0].NumberToDian", "costs 101 energy"},
        {"breakpoint outside section 0 of chapter 0",
         [](Fixture& f) {
             // Adds section 1 holding just a breakpoint and sends reply two there, so the node is
             // reachable and only its position is at fault. Reply one still reaches the chapter
             // end in section 0.
             Json& sections = f.records[kScript1]["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"];
             sections.push_back(sections[0]);
             sections[1]["LevelNumber"] = 1;
             // The outer braces make an array of one element and the inner ones the node object in
             // it.
             sections[1]["allSpeakData"] = {{{"NumberToAi", 0}, {"tmpEve", 6}}};
             f.Node(0, 0, 0)["GoOutSpr"]["tmpGOWhereTwo"] = {{"GetGoLevel", 1},
                                                             {"getGoLevelSpeakNumber", 0}};
         },
         Level::Warning, kScript1,
         "tmpAllLeves.Allleves[0].allLevesSpeak[1].allSpeakData[0].tmpEve",
         "breakpoint outside section 0 of chapter 0"},
        {"file name whose number does not fit an id",
         [](Fixture& f) { f.records["Config/AllAi/PlayerAi_99999999999.json"] = Script(1); },
         Level::Warning, "Config/AllAi/PlayerAi_99999999999.json", "$",
         "the number 99999999999 in the file name is larger than 2147483647"},
        {"sequence that ends in a digit that delivers nothing",
         [](Fixture& f) { f.Node(0, 0, 0)["GoOutSpr"]["tmpSpeakNumber"] = "02"; }, Level::Warning,
         kScript1, spr + ".tmpSpeakNumber", "ends in '2'"},
        {"picture never used", [](Fixture& f) { f.raw["Art/Story/Unused.png"] = "png"; },
         Level::Warning, "Art/Story/Unused.png", "$", "never used"},
    };
    // The assertion on the count ends the whole test when it fails, which also keeps problems[0]
    // from being read on an empty list. The cases after a failing one therefore do not run.
    for (const BrokenCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_);
        Fixture fixture;
        c.breakIt(fixture);
        ContentLint::Report report = Lint(fixture);
        ASSERT_EQ(report.problems.size(), 1u) << All(report);
        const LintProblem& p = report.problems[0];
        EXPECT_EQ(p.level, c.level);
        EXPECT_EQ(p.file, c.file);
        EXPECT_EQ(p.path, c.path);
        EXPECT_NE(p.message.find(c.message), std::string::npos) << p.message;
    }
}

// The counterpart of the table above: unusual but valid content that must give no problem at all,
// not even a warning.
TEST_F(ContentLintTest, UsedPicturesAndOneChoiceRequestsAreNoProblem) {
    const std::vector<std::pair<const char*, std::function<void(Fixture&)>>> cases = {
        {"a picture named by a record, with its extension",
         [](Fixture& f) {
             // A name that already ends in .png must find the file as it is and count as its use.
             // Otherwise this would give a missing picture, an unused one, or both.
             f.raw["Art/Head/1.png"] = "png";
             f.records[kScript1]["tmpAiHandSpr"] = "Art/Head/1.png";
         }},
        {"a picture named by a template",
         [](Fixture& f) {
             // No record names this picture. The template's sprite property alone, written without
             // the extension, must count as a use.
             f.raw["Art/Hub/Ring.png"] = "png";
             f.raw["UI/UIToSpeak/UIToAi.prefab"] =
                 R"({"components": [{"type": "Image", "properties": {"sprite": "Art/Hub/Ring"}}]})";
         }},
        {"a one-choice friend request whose second go-to is -1",
         [](Fixture& f) { f.SetKind(3, "tmpAddPlayerUI")["tmpGOWhereTwo"]["GetGoLevel"] = -1; }},
        {"a node kind written as its number", [](Fixture& f) { f.Node(0, 0, 0)["tmpEve"] = 0; }},
        {"a node kind with a fraction, which the reader drops",
         [](Fixture& f) { f.Node(0, 0, 1)["tmpEve"] = 7.5; }},
        {"a file that names its schema",
         [](Fixture& f) {
             // The extra member must not be taken for a problem in the record.
             f.records[kScript1]["$schema"] = "../../schema/PlayerNumberConfig.schema.json";
         }},
        {"a chapter without a title and members the game never reads left out",
         [](Fixture& f) { f.records["Config/Player_0.json"].erase("AIName"); }},
    };
    for (const auto& [name, change] : cases) {
        SCOPED_TRACE(name);
        fs::remove_all(root_);
        Fixture fixture;
        change(fixture);
        ContentLint::Report report = Lint(fixture);
        EXPECT_TRUE(report.problems.empty()) << All(report);
    }
}

TEST_F(ContentLintTest, OneChoiceRequestStillChecksTheChoiceItOffers) {
    Fixture fixture;
    Json& request = fixture.SetKind(3, "tmpAddPlayerUI");
    // The second go-to still points at node 1, yet the warning expected below says nothing reaches
    // that node. So a request with one choice must be judged by its first go-to, without following
    // the second.
    request["tmpGOWhereOne"]["GetGoLevel"] = -1;
    ContentLint::Report report = Lint(fixture);
    // The only choice leads nowhere, so the chapter end after it is not reached either.
    ASSERT_EQ(report.problems.size(), 2u) << All(report);
    // The order is part of the expectation: the problem at node 0 comes before the one at node 1.
    EXPECT_EQ(report.problems[0].level, Level::Error);
    EXPECT_EQ(report.problems[0].path, kNode0 + ".tmpAddPlayerUI.tmpGOWhereOne");
    EXPECT_EQ(report.problems[1].level, Level::Warning);
    EXPECT_EQ(report.problems[1].path, "tmpAllLeves.Allleves[0].allLevesSpeak[0].allSpeakData[1]");
}

TEST_F(ContentLintTest, ForcedTriggerMakesTheOtherCharactersTargetReachable) {
    // Character 2's chapter 1 is reached only through character 1's forced trigger.
    Fixture fixture;
    // Chapter 1 starts as a copy of chapter 0, so its node 0 leads to its own chapter end at node
    // 1.
    Json& chapters = fixture.records["Config/AllAi/PlayerAi_2.json"]["tmpAllLeves"]["Allleves"];
    chapters.push_back(chapters[0]);
    chapters[1]["key"] = 1;
    // A breakpoint replaces the chapter end of chapter 0. With the end still there, chapter 1
    // would be reached in the ordinary way and the trigger would prove nothing.
    fixture.Node(0, 0, 1, "Config/AllAi/PlayerAi_2.json") = {{"NumberToAi", 1}, {"tmpEve", 6}};
    Json& trigger = fixture.SetKind(4, "tmpCompelPlayerAi");
    // Only the first go-to leads to chapter 1, section 0, node 0. The second keeps its target in
    // chapter 0, so one choice is enough to make the chapter reachable.
    trigger["tmpGOWhereOne"]["PlayerLeveKey"] = 1;
    trigger["tmpGOWhereOne"]["PlayerSpeakTogo"] = 0;
    ContentLint::Report report = Lint(fixture);
    // Node 1 of character 2's chapter 1 is reached from node 0 there.
    EXPECT_TRUE(report.problems.empty()) << All(report);
}

TEST_F(ContentLintTest, ABreakpointAnotherCharactersForcedTriggerJumpsPastIsNoWarning) {
    // Character 1 has three chapters and waits at a breakpoint in chapter 1; character 2's
    // first node is a forced trigger that moves character 1 to `to`.
    struct Case {
        const char* name;
        int breakpointNode;  // in section 0 of chapter 1
        // Chapter, section and node that the trigger moves character 1 to.
        std::array<int, 3> to;
        bool warned;
    };
    // With the breakpoint at node 1, a reply at node 0 comes before it, and only a target in a
    // later chapter, {2, 0, 0}, lifts the warning. With the breakpoint at node 0 there is no
    // earlier reply, and a target further on in the same chapter, {1, 0, 1}, lifts it too. A
    // target in a chapter that does not exist, such as 5, must not count as a later one.
    const std::vector<Case> cases = {
        {"into a later chapter", 1, {2, 0, 0}, false},
        {"into the breakpoint's chapter, which has a reply by then", 1, {1, 0, 0}, true},
        {"into an earlier chapter", 1, {0, 0, 1}, true},
        {"into a chapter the character does not have", 1, {5, 0, 0}, true},
        {"past a breakpoint that is its chapter's first node", 0, {1, 0, 1}, false},
        {"onto the breakpoint itself", 0, {1, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_);
        Fixture fixture;
        Json& chapters = fixture.records[kScript1]["tmpAllLeves"]["Allleves"];
        // Appends copies of chapter 0 at indexes 1 and 2 and gives them matching keys, so the
        // numbering stays valid.
        for (int k : {1, 2}) {
            chapters.push_back(chapters[0]);
            chapters[k]["key"] = k;
        }
        Json& nodes = chapters[1]["allLevesSpeak"][0]["allSpeakData"];
        // Replaces either the picture node (0) or the chapter end (1) of chapter 1.
        nodes[c.breakpointNode] = {{"NumberToAi", c.breakpointNode}, {"tmpEve", 6}};
        Json& trigger = fixture.Node(0, 0, 0, "Config/AllAi/PlayerAi_2.json");
        // Done by hand because SetKind() edits script 1, and here the trigger belongs to character
        // 2.
        trigger.erase("GoOutSpr");
        trigger["tmpEve"] = 4;
        trigger["tmpCompelPlayerAi"] = Payload("tmpCompelPlayerAi");
        // Both replies get the same target, so the outcome does not depend on which one is
        // followed.
        for (const char* go : {"tmpGOWhereOne", "tmpGOWhereTwo"})
            trigger["tmpCompelPlayerAi"][go].update(Json{{"PlayerIntID", 1},
                                                         {"PlayerLeveKey", c.to[0]},
                                                         {"PlayerLeveSNumber", c.to[1]},
                                                         {"PlayerSpeakTogo", c.to[2]}});
        ContentLint::Report report = Lint(fixture);
        // Only breakpoint warnings are counted, since some rows cause other problems as well, such
        // as the error for the chapter that does not exist.
        int warnings = 0;
        for (const LintProblem& p : report.problems)
            if (p.message.find("a breakpoint outside section 0") != std::string::npos) {
                ++warnings;
                EXPECT_EQ(p.path, "tmpAllLeves.Allleves[1].allLevesSpeak[0].allSpeakData[" +
                                      std::to_string(c.breakpointNode) + "].tmpEve");
            }
        EXPECT_EQ(warnings, c.warned ? 1 : 0) << All(report);
    }
}

// Checks the command's output in both formats on the same tree: one line for a problem, a summary
// line last, and an exit code that depends on errors alone.
TEST_F(ContentLintTest, TextAndJsonLinesEndWithASummaryAndExitByLevel) {
    struct Case {
        const char* name;
        std::function<void(Fixture&)> change;
        int exitCode;
        int errors, warnings;
    };
    // Warnings leave the exit code at 0; an error makes it 1. The cost of 200 is above the 100
    // that brings a warning, and the string in `LoadNumber` is a type error.
    const std::vector<Case> cases = {
        {"clean", [](Fixture&) {}, 0, 0, 0},
        {"warnings only",
         [](Fixture& f) {
             f.records[kScript1]["tmpAllLeves"]["Allleves"][0]["NumberToDian"] = 200;
         },
         0, 0, 1},
        {"an error and a warning",
         [](Fixture& f) {
             f.records[kScript1]["tmpAllLeves"]["Allleves"][0]["NumberToDian"] = 200;
             f.records["Config/Load_0.json"]["LoadNumber"] = "many";
         },
         1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(root_);
        Fixture fixture;
        c.change(fixture);
        // Written directly rather than through Lint(), because the command is given the root and
        // does its own run.
        fixture.WriteTo(root_);

        std::ostringstream text;
        EXPECT_EQ(RunContentLint(root_.string(), false, text), c.exitCode);
        std::vector<std::string> lines;
        std::istringstream in(text.str());
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        // One line for a problem plus the summary. This must hold before lines.back() is read.
        ASSERT_EQ(lines.size(), size_t(c.errors + c.warnings + 1));
        EXPECT_EQ(lines.back(), "lint: " + std::to_string(c.errors) + " errors, " +
                                    std::to_string(c.warnings) + " warnings in 7 record files");
        if (c.errors) {
            // The leading line break means the error cannot be the first line: the script's
            // warning has to come before it, although errors are the graver level. The trailing
            // one pins the whole line, so extra text would fail.
            EXPECT_NE(text.str().find("\nConfig/Load_0.json:LoadNumber: error: expected a 32-bit "
                                      "integer, got a string\n"),
                      std::string::npos)
                << text.str();
        }
        if (c.warnings) {
            // No leading line break here, since this warning may be the first line of the output.
            EXPECT_NE(text.str().find(std::string(kScript1) +
                                      ":tmpAllLeves.Allleves[0].NumberToDian: warning: "),
                      std::string::npos)
                << text.str();
        }

        std::ostringstream json;
        // The second run uses the same unchanged tree, so the exit code and the number of lines
        // must agree with the text form.
        EXPECT_EQ(RunContentLint(root_.string(), true, json), c.exitCode);
        std::istringstream jin(json.str());
        std::vector<nlohmann::json> objects;
        // Lines are parsed one by one, so a JSON object spread over several lines would throw
        // here.
        for (std::string line; std::getline(jin, line);)
            objects.push_back(nlohmann::json::parse(line));
        ASSERT_EQ(objects.size(), lines.size());
        EXPECT_EQ(objects.back()["summary"]["errors"], c.errors);
        EXPECT_EQ(objects.back()["summary"]["warnings"], c.warnings);
        EXPECT_EQ(objects.back()["summary"]["files"], 7);
        // Stops before the last object, which is the summary and has none of these members.
        for (size_t i = 0; i + 1 < objects.size(); ++i) {
            EXPECT_TRUE(objects[i]["file"].is_string());
            EXPECT_TRUE(objects[i]["level"] == "error" || objects[i]["level"] == "warning");
            EXPECT_TRUE(objects[i]["path"].is_string());
            EXPECT_TRUE(objects[i]["message"].is_string());
        }
    }
}

// Shows that the game's own reader accepts `$schema` too; a linter that allowed it alone would
// pass files the game cannot load.
TEST_F(ContentLintTest, RecordFilesMayNameTheirSchema) {
    Fixture fixture;
    fixture.records[kScript1]["$schema"] = "../../schema/PlayerNumberConfig.schema.json";
    fixture.records["Config/Player_0.json"]["$schema"] = "../schema/PlayConfig.schema.json";
    fixture.WriteTo(root_);
    // The resource root is shared by the whole process, so the old value is kept for restoring.
    const std::string previous = Engine::Resources::Root();
    Engine::Resources::SetRoot(root_.string());
    auto script = StoryRecords::LoadScript(1);
    auto play = StoryRecords::LoadPlayConfig();
    // Restored before the assertions. A failing ASSERT leaves the test at once, and later tests
    // would then run with a root that TearDown() has deleted.
    Engine::Resources::SetRoot(previous);
    ASSERT_TRUE(script);
    ASSERT_TRUE(play);
    // Values from the fixture show that the records were really read, not replaced by defaults: id
    // 1, one chapter, a count of 2.
    EXPECT_EQ(script->AiID, 1);
    EXPECT_EQ(script->ChapterCount(), 1);
    EXPECT_EQ(play->AiNumberToPlaye, 2);
}

// Needs no temporary root, so it does not use the test class. ORIN_SOURCE_DIR has to be defined by
// the build.
TEST(ContentLintShipped, TheShippedRecordsHaveNoErrors) {
    ContentLint::Report report = ContentLint::Run(std::string(ORIN_SOURCE_DIR) + "/content");
    // A wrong directory would give no record files and perhaps no record problems either, and the
    // loop below would then pass without checking anything.
    EXPECT_GT(report.files, 0);
    // Limited to paths that start with Config/, so problems placed at other files, such as
    // templates or pictures, do not fail this test. Warnings in records are allowed.
    for (const LintProblem& p : report.problems)
        if (p.file.rfind("Config/", 0) == 0) {
            EXPECT_EQ(p.level, Level::Warning) << ContentLint::Text(p);
        }
}

}  // namespace
