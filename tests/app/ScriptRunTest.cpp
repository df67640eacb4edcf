// `orin-chat --headless --script` on the real game, through the command line as the executable
// runs it: scripts from standard input and files, scripts that do not parse, and the conversation
// commands on the game's conversation screen. The content is the shipped screens and pictures
// with a short story of the suite's own (tests/app/fixtures/short-story), so the steps below
// do not change when the shipped story is rewritten.
#include <gtest/gtest.h>

#include "engine/media/AudioDevice.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/FrameDriver.h"
#include "app/GameScriptHooks.h"
#include "app/PlayCommand.h"
#include "app/ScriptDriver.h"
#include "app/ScriptParser.h"
#include "engine/assets/Resources.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/app/AppTestSupport.h"

namespace {

using namespace OrinChat;
using nlohmann::json;
using OrinChatTest::LogCapture;
using OrinChatTest::ReadFile;
using OrinChatTest::TempDir;
using OrinChatTest::WriteFile;

class ScriptRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The analytics event file goes to the user data folder: a folder of the test's own.
        if (const char* old = std::getenv("XDG_DATA_HOME")) oldDataHome_ = old;
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        namespace fs = std::filesystem;
        const fs::path shipped = ORIN_SOURCE_DIR "/content";
        fs::create_directories(content_);
        for (const auto& entry : fs::directory_iterator(shipped))
            if (entry.path().filename() != "Config")
                fs::copy(entry.path(), content_ / entry.path().filename(),
                         fs::copy_options::recursive);
        fs::copy(ORIN_SOURCE_DIR "/tests/app/fixtures/short-story", content_,
                 fs::copy_options::recursive);
    }
    void TearDown() override {
        if (oldDataHome_)
            ::setenv("XDG_DATA_HOME", oldDataHome_->c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
    }

    // `orin-chat --headless --script SCRIPT ...` with `input` on standard input.
    int Play(const std::string& script, const std::string& input = "",
             std::vector<std::string> more = {}) {
        std::vector<std::string> args = {"--headless",
                                         "--script",
                                         script,
                                         "--content",
                                         content_,
                                         "--save",
                                         dir_ / "save.sqlite",
                                         "--trace",
                                         dir_ / "trace.jsonl",
                                         "--set",
                                         "clock.local_start=2026-03-04 21:15:30"};
        args.insert(args.end(), more.begin(), more.end());
        std::istringstream in(input);
        std::streambuf* old = std::cin.rdbuf(in.rdbuf());
        std::ostringstream out, err;
        LogCapture log;
        const int code = CommandLine::Run(args, out, err);
        std::cin.rdbuf(old);
        err_ = err.str();
        logged_ = log.lines;
        return code;
    }
    std::vector<json> Trace() const {
        std::vector<json> lines;
        std::istringstream in(ReadFile(dir_ / "trace.jsonl"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(json::parse(line));
        return lines;
    }
    std::vector<std::string> Logged(const std::string& part) const {
        std::vector<std::string> found;
        for (const std::string& line : logged_)
            if (line.find(part) != std::string::npos) found.push_back(line);
        return found;
    }

    // A new save: a first start, then the story position of character 1 at the start of
    // chapter 0.
    void StartChapterOne() {
        for (const char* end : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(dir_ / "save.sqlite" + end);
        ASSERT_EQ(Play("-", "quit\n"), kExitOk) << err_;
        std::ostringstream out, err;
        ASSERT_EQ(CommandLine::Run({"save", "set", "PlayerInNowLeves_1", "string", "0|0", "--save",
                                    dir_ / "save.sqlite"},
                                   out, err),
                  kExitOk)
            << err.str();
    }

    // A new save after a first start that ran long enough for the hub to list its characters.
    void FirstStart() {
        for (const char* end : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(dir_ / "save.sqlite" + end);
        ASSERT_EQ(Play("-", "wait 1\nquit\n"), kExitOk) << err_;
    }
    // `orin-chat save set KEY string VALUE` on the test's save.
    void SetSaved(const std::string& key, const std::string& value) {
        std::ostringstream out, err;
        ASSERT_EQ(
            CommandLine::Run({"save", "set", key, "string", value, "--save", dir_ / "save.sqlite"},
                             out, err),
            kExitOk)
            << err.str();
    }
    // The trace lines of kind `ev` whose members include `members`.
    std::vector<json> Lines(const std::string& ev, const json& members = json::object()) const {
        std::vector<json> found;
        for (const json& line : Trace()) {
            if (line.value("ev", "") != ev) continue;
            bool all = true;
            for (const auto& [key, value] : members.items())
                all = all && line.contains(key) && line[key] == value;
            if (all) found.push_back(line);
        }
        return found;
    }

    // Lays the story of fixture `name` (tests/app/fixtures/NAME) over the short story.
    void UseStory(const std::string& name) {
        std::filesystem::copy(ORIN_SOURCE_DIR "/tests/app/fixtures/" + name, content_,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }

    TempDir dir_;
    std::filesystem::path content_ = dir_ / "content";
    std::optional<std::string> oldDataHome_;
    std::string err_;
    std::vector<std::string> logged_;
};

TEST_F(ScriptRunTest, AScriptOnStandardInputWaitsOnTheGameAndQuits) {
    const int code = Play("-",
                          "# the ad network answers at 0.5 s\n"
                          "until ad_sdk notice=init success=true within 2\n"
                          "wait 0.25\n"
                          "quit\n"
                          "wait 100\n");
    ASSERT_EQ(code, kExitOk) << err_;
    const std::vector<json> trace = Trace();
    ASSERT_FALSE(trace.empty());
    // The run ended 0.25 s after the notice, and wrote its leave time as a normal run does.
    const json& last = trace.back();
    EXPECT_EQ(last["ev"], "save");
    EXPECT_EQ(last["key"], "EndTime_");
    EXPECT_NEAR(last["t"].get<double>(), 0.75, 1e-3);
    auto save = Engine::SqliteKeyValueStore::Open(dir_ / "save.sqlite");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->GetString("EndTime_"), "2026-03-04 21:15:30");

    // --frames still ends the run, also in the middle of the script.
    ASSERT_EQ(Play("-", "wait 5\n", {"--frames", "30"}), kExitOk) << err_;
    EXPECT_NEAR(Trace().back()["t"].get<double>(), 0.5, 1e-3);
}

TEST_F(ScriptRunTest, AScriptThatDoesNotParseStopsBeforeAnythingRuns) {
    WriteFile(dir_ / "bad.txt", "wait 1\ntap\nquit\n");
    EXPECT_EQ(Play(dir_ / "bad.txt"), kExitUsage);
    EXPECT_NE(err_.find("script " + (dir_ / "bad.txt") + " line 2 (`tap`): expected `tap NAME`"),
              std::string::npos)
        << err_;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "trace.jsonl"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "save.sqlite"));

    for (const std::string& refused : {dir_ / "missing.txt", std::string("/dev/zero")}) {
        EXPECT_EQ(Play(refused), kExitUsage) << refused;
        EXPECT_NE(err_.find("cannot be read"), std::string::npos) << err_;
        EXPECT_EQ(std::count(err_.begin(), err_.end(), '\n'), 1) << err_;
    }
    EXPECT_EQ(Play("-", std::string(ScriptParser::kMaxBytes + 1, 'w')), kExitUsage);
    EXPECT_NE(err_.find("larger than 2 MiB"), std::string::npos) << err_;
    EXPECT_FALSE(std::filesystem::exists(dir_ / "save.sqlite"));

    // A script drives a headless run only.
    std::ostringstream out, err;
    EXPECT_EQ(CommandLine::Run({"--script", "-"}, out, err), kExitUsage);
    EXPECT_NE(err.str().find("--headless"), std::string::npos) << err.str();
}

// A device that records what is played, standing in for a sound card.
class RecordingAudioDevice final : public Engine::AudioDevice {
public:
    explicit RecordingAudioDevice(std::vector<std::string>& played) : played_(played) {}
    std::unique_ptr<Engine::AudioVoice> CreateVoice() override {
        return std::make_unique<Voice>(played_);
    }
    std::string_view Name() const override { return "recording"; }

private:
    struct Voice final : Engine::AudioVoice {
        explicit Voice(std::vector<std::string>& p) : played(p) {}
        void Play(std::shared_ptr<const Engine::SoundClip> clip, bool) override {
            if (clip) played.push_back(clip->source);
        }
        void Stop() override {}
        bool IsPlaying() const override { return false; }
        void SetVolume(float) override {}
        std::vector<std::string>& played;
    };
    std::vector<std::string>& played_;
};

// With a sound card, a message arriving in the chat in front, the banner and a reply sent each
// play their sound; `audio.mute` silences them; on the silent device nothing is played at all.
TEST_F(ScriptRunTest, InterfaceSoundsPlayOnASoundCardUnlessMuted) {
    const std::string script =
        "open 1\n"
        "until offer ai=1 within 20\n"
        "choose 0\n"
        "until reply ai=1 within 1\n"
        "wait 1\n";
    struct Case {
        bool card;
        const char* mute;
        bool heard;
    } cases[] = {{true, "false", true}, {true, "true", false}, {false, "false", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.card ? "card" : "silent") + " mute " + c.mute);
        std::vector<std::string> played;
        if (c.card) Engine::AudioDevice::Install(std::make_unique<RecordingAudioDevice>(played));
        for (const char* end : {"", "-wal", "-shm"})
            std::filesystem::remove(dir_ / (std::string("save.sqlite") + end));
        const int code = Play("-", script, {"--set", std::string("audio.mute=") + c.mute});
        Engine::AudioDevice::Install(nullptr);
        ASSERT_EQ(code, kExitOk) << err_;
        const auto count = [&](const char* name) {
            return std::count(played.begin(), played.end(), std::string(name));
        };
        EXPECT_EQ(count("Audio/MessageIn") > 0, c.heard);
        EXPECT_EQ(count("Audio/Send"), c.heard ? 1 : 0);
    }
}

TEST_F(ScriptRunTest, OpenAndBackGoThroughTheConversationScreen) {
    // The screen slides in over 0.5 s; its back arrow records that the conversation was seen.
    int code = Play("-",
                    "open 1\n"
                    "wait 0.6\n"
                    "back\n"
                    "until save key=PlayerHandsGoPlaye_1 value=2 within 0.1\n"
                    "wait 0.6\n"
                    "open 1       # the same screen slides in again\n"
                    "wait 0.6\n"
                    "back\n"
                    "wait 0.1\n"
                    "back\n");
    EXPECT_EQ(code, 3);
    std::vector<std::string> lines = Logged("script standard input line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("line 10 (`back`): no conversation is in front"), std::string::npos)
        << lines[0];
    EXPECT_TRUE(Logged("already loaded").empty());

    code = Play("-", "open 99\n");
    EXPECT_EQ(code, 3);
    lines = Logged("script standard input line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("line 1 (`open 99`): character 99 is not in the hub's messages list"),
              std::string::npos)
        << lines[0];

    // No reply is offered a moment after the conversation has slid in.
    code = Play("-", "open 2\nwait 0.6\nchoose 1\n");
    EXPECT_EQ(code, 3);
    lines = Logged("script standard input line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("line 3 (`choose 1`): the reply panel of character 2 is not shown"),
              std::string::npos)
        << lines[0];
}

// `tab` and `open` tap the real hub: the messages item is only there to tap while the messages
// tab shows, a character outside the messages list cannot be opened, and an opened conversation
// slides in over the hub.
TEST_F(ScriptRunTest, TabAndOpenTapTheHub) {
    int code = Play("-", "tab friends\nopen 1\n");
    EXPECT_EQ(code, 3);
    std::vector<std::string> lines = Logged("script standard input line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("line 2 (`open 1`): the messages item of character 1 is not shown"),
              std::string::npos)
        << lines[0];

    code = Play("-", "open 3\n");
    EXPECT_EQ(code, 3);
    lines = Logged("script standard input line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("line 1 (`open 3`): character 3 is not in the hub's messages list"),
              std::string::npos)
        << lines[0];

    code = Play("-",
                "tab nearby\n"
                "tab friends\n"
                "tab messages\n"
                "open 2\n"
                "until panel name=Assets/Resources/UI/UIToSpeak/UISpeakToPlay.prefab ai=2 "
                "within 0.1\n"
                "wait 0.6\n"
                "back\n"
                "wait 0.6\n"
                "open 7\n"
                "until panel ai=7 within 0.1\n");
    EXPECT_EQ(code, kExitOk) << err_;
    EXPECT_TRUE(Logged("script standard input").empty()) << Logged("script standard input")[0];
    std::vector<int> listed;
    for (const json& line : Trace())
        if (line.value("ev", "") == "hub" && line.value("list", "") == "messages")
            listed.push_back(line.value("ai", 0));
    EXPECT_EQ(listed, (std::vector<int>{1, 2, 7, 8}));
}

// A chapter of character 1 played live: the script answers the character's offers as a player
// does, on a save whose story position starts the chapter. The run draws nothing (taps find
// their targets in the draw list all the same), which keeps it fast.
TEST_F(ScriptRunTest, AChapterPlaysLiveThroughTheReplyPanel) {
    ASSERT_EQ(Play("-", "quit\n"), kExitOk) << err_;  // the first start
    {
        std::ostringstream out, err;
        ASSERT_EQ(CommandLine::Run({"save", "set", "PlayerInNowLeves_1", "string", "0|0", "--save",
                                    dir_ / "save.sqlite"},
                                   out, err),
                  kExitOk)
            << err.str();
    }
    Script script;
    std::string error;
    ASSERT_TRUE(
        ScriptParser::Parse("open 1\n"
                            "until offer ai=1 node=0 within 10\n"
                            "choose 1\n"
                            "until reply ai=1 choice=1 within 0.1\n"
                            "until offer ai=1 node=1 within 30\n"
                            "choose 0\n"
                            "until save key=PlayerInNowLeves_1 value=0|1_0_0|0_0_1 within 0.1\n"
                            "until offer ai=1 section=1 mode=3 within 30\n",
                            "chapter", script, error))
        << error;
    AppOptions options;
    options.headless = true;
    options.contentDir = content_;
    options.savePath = dir_ / "save.sqlite";
    options.tracePath = dir_ / "trace.jsonl";
    App app(options);
    PlayCommand::Install(app);
    auto driver =
        std::make_unique<ScriptDriver>(std::move(script), std::make_unique<FrameDriver>());
    GameScriptHooks::Install(driver->hooks());
    app.SetFrameDriver(std::move(driver));
    int code;
    {
        LogCapture log;
        code = app.Run();
        logged_ = log.lines;
    }
    EXPECT_EQ(code, kExitOk);
    EXPECT_TRUE(Logged("script chapter").empty()) << Logged("script chapter")[0];
    auto save = Engine::SqliteKeyValueStore::Open(dir_ / "save.sqlite");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->GetString("PlayerIDLevel_1_0"), "1_0_0|0_0_1");
}

// The transcript of character 1 in a trace: each bubble by its place in the list (n), as
// "kind:text" (its text from whichever event of the bubble carries one).
std::map<int, std::string> Transcript(const std::vector<json>& trace) {
    std::map<int, std::string> bubbles;
    for (const json& line : trace) {
        if (line.value("ev", "") != "bubble" || line.value("ai", 0) != 1) continue;
        std::string& bubble = bubbles[line.value("n", 0)];
        if (bubble.empty()) bubble = line.value("kind", "") + ":";
        if (line.contains("text") && line.value("phase", "") != "typing" && bubble.back() == ':')
            bubble += line.value("text", "");
    }
    return bubbles;
}

// A chapter left in the middle and opened again in a new run on the same save: the transcript is
// rebuilt (the nodes before the last reply delivered quick) with the same bubbles in the same
// places, and the story goes on with the offer after the last reply.
TEST_F(ScriptRunTest, AChapterLeftMidwayIsRebuiltAndGoesOnAfterARestart) {
    struct Case {
        const char* played;  // the first run, up to the offer it leaves unanswered
        const char* offer;   // the members of that offer, which the second run must show next
        std::vector<int> quickNodes;  // section 0 nodes the restore delivers quick
    };
    const Case cases[] = {
        {"open 1\n"
         "until offer ai=1 node=0 within 10\n"
         "choose 1\n"
         "until offer ai=1 node=1 within 30\n"
         "quit\n",
         "section=0 node=1 mode=1",
         {0}},
        {"open 1\n"
         "until offer ai=1 node=0 within 10\n"
         "choose 1\n"
         "until offer ai=1 node=1 within 30\n"
         "choose 0\n"
         "until offer ai=1 section=1 node=0 mode=3 within 30\n"
         "quit\n",
         "section=1 node=0 mode=3",
         {0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offer);
        StartChapterOne();
        ASSERT_EQ(Play("-", c.played), kExitOk) << err_;
        const std::vector<json> live = Trace();
        const std::map<int, std::string> played = Transcript(live);
        int replies = 0;
        for (const json& line : live)
            replies += line.value("ev", "") == "reply";
        ASSERT_EQ(replies, static_cast<int>(c.quickNodes.size()));

        ASSERT_EQ(Play("-", std::string("open 1\nuntil offer ai=1 ") + c.offer + " within 30\n"),
                  kExitOk)
            << err_;
        const std::vector<json> again = Trace();
        EXPECT_EQ(Transcript(again), played);
        std::vector<int> quick;
        int offers = 0;
        // The other characters of the messages list run their own scripts meanwhile.
        for (const json& line : again) {
            const std::string ev = line.value("ev", "");
            if (line.value("ai", 0) != 1) continue;
            if (ev == "deliver" && line.value("mode", "") == "quick") {
                EXPECT_EQ(line.value("section", -1), 0) << line.dump();
                quick.push_back(line.value("node", -1));
            }
            if (ev == "offer") ++offers;
        }
        EXPECT_EQ(quick, c.quickNodes);
        // No offer came before the one after the last reply (the run ended at that one).
        EXPECT_EQ(offers, 1);
        EXPECT_TRUE(Logged("script standard input").empty());
    }
}

}  // namespace

// From a first start, through the window's own taps: the hub lists character 1, a tap on its
// list item opens the conversation, chapter 0 is played to its end, the end panel shows, a tap on
// its next-chapter button records the end node and chapter 1 starts with its title card.
TEST_F(ScriptRunTest, TheEndPanelsNextChapterButtonStartsChapterTwo) {
    for (const char* end : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(dir_ / "save.sqlite" + end);
    const std::string script =
        "until ad_sdk notice=init within 5\n"
        "open 1\n"
        "until offer ai=1 within 60\nchoose 0\n"
        "until offer ai=1 within 60\nchoose 0\n"
        "until offer ai=1 within 60\nchoose 0\n"
        "until panel name=Assets/Resources/UI/UIToXiaoXi/PanelToShowwIN.prefab state=shown ai=1 "
        "chapter=0 within 60\n"
        "wait 0.1\n"
        "tap Next\n"
        "until panel name=Assets/Resources/UI/UIToXiaoXi/PanelToShowwIN.prefab state=hidden "
        "within 0.1\n"
        "until deliver ai=1 chapter=1 section=0 node=0 mode=live within 30\n"
        "quit\n";
    ASSERT_EQ(Play("-", script), kExitOk) << err_;
    std::vector<std::string> titles;
    for (const json& line : Trace())
        if (line.value("ev", "") == "panel" &&
            line.value("name", "") == "Assets/Resources/UI/UIToXiaoXi/PanelGoShowText.prefab" &&
            line.value("state", "") == "shown" && line.value("ai", 0) == 1)
            titles.push_back(line.value("text", ""));
    EXPECT_EQ(titles, (std::vector<std::string>{"第一章 初次见面", "第二章 周末"}));
    auto save = Engine::SqliteKeyValueStore::Open(dir_ / "save.sqlite");
    ASSERT_TRUE(save);
    const std::string replies = save->GetString("PlayerIDLevel_1_0");
    ASSERT_GE(replies.size(), 6u);
    EXPECT_EQ(replies.substr(replies.size() - 6), "-1_1_1") << "the end node is recorded";
}

// tests/app/fixtures/flow-story: character 1 opens with a reminder about character 2, then a
// forced trigger that moves character 2 into its chapter 1; character 2 waits at the first reply
// of its chapter 0.

// The banner is a card at the top of a taller strip: while it is down, the hub's first list
// item under the strip (not under the card) still opens its own conversation.
TEST_F(ScriptRunTest, TheBannerLeavesTheHubUnderItsStripTappable) {
    UseStory("flow-story");
    const std::string script =
        "until ad_sdk notice=init within 5\n"
        "open 1\n"
        "until offer ai=1 within 20\n"
        "choose 0\n"
        "until banner ai=2 within 0.1\n"
        "back\n"
        "wait 0.6\n"
        "open 1\n"
        "until panel name=Assets/Resources/UI/UIToSpeak/UISpeakToPlay.prefab ai=1 within 0.6\n"
        "quit\n";
    ASSERT_EQ(Play("-", script), kExitOk) << err_;
    EXPECT_TRUE(Logged("script standard input").empty()) << Logged("script standard input")[0];
    // The banner was still down when the item was tapped.
    double shown = -1, opened = -1;
    for (const json& line : Trace()) {
        if (line.value("ev", "") == "banner") shown = line.value("t", 0.0);
        if (line.value("ev", "") == "panel" &&
            line.value("name", "") == "Assets/Resources/UI/UIToSpeak/UISpeakToPlay.prefab")
            opened = line.value("t", 0.0);
    }
    EXPECT_LT(opened - shown, 2.5);
}

// Character 2 waits at the first reply of its chapter 1 (its saved position still in chapter 0,
// as before any reply of the new chapter) when character 1's forced trigger into that chapter
// fires: nothing is delivered twice, no banner shows and no jump is made.
TEST_F(ScriptRunTest, AForcedTriggerIntoTheChapterTheTargetIsInDoesNothing) {
    UseStory("flow-story");
    FirstStart();
    SetSaved("PlayerIDLevel_2_0", "0_0_0|-1_0_1");
    SetSaved("PlayerInNowLeves_2", "0|0_0_0|-1_0_1");
    const std::string script =
        "open 1\n"
        "until offer ai=1 node=0 within 20\n"
        "choose 0\n"
        "until offer ai=1 node=1 within 20\n"
        "choose 0\n"
        "until reply ai=1 node=1 within 0.1\n"
        "wait 5\n"
        "quit\n";
    ASSERT_EQ(Play("-", script), kExitOk) << err_;
    EXPECT_TRUE(Logged("script standard input").empty()) << Logged("script standard input")[0];
    ASSERT_EQ(Lines("offer", {{"ai", 2}, {"chapter", 1}, {"node", 0}}).size(), 1u)
        << "character 2 waits at the first reply of chapter 1";
    EXPECT_EQ(Lines("deliver", {{"ai", 2}, {"chapter", 1}, {"node", 0}}).size(), 1u);
    EXPECT_TRUE(Lines("jump").empty());
    // The reminder's banner about character 2, and none after the forced trigger.
    const std::vector<json> banners = Lines("banner", {{"ai", 2}});
    ASSERT_EQ(banners.size(), 1u);
    EXPECT_LT(banners[0]["t"].get<double>(),
              Lines("reply", {{"ai", 1}, {"node", 1}})[0]["t"].get<double>());
}

// A banner tap brings the sender's conversation to the front without `back` or `open`: `choose`
// and `back` then act on that conversation, the one the player sees.
TEST_F(ScriptRunTest, ChooseAndBackActOnTheConversationABannerTapBroughtToTheFront) {
    UseStory("flow-story");
    const std::string script =
        "until ad_sdk notice=init within 5\n"
        "open 1\n"
        "until offer ai=1 node=0 within 20\n"
        "choose 0\n"
        "until banner ai=2 within 0.1\n"
        "wait 0.6\n"
        "tap Card\n"
        "wait 1.1\n"
        "choose 1\n"
        "until reply ai=2 chapter=0 node=0 choice=1 within 0.1\n"
        "wait 1  # the banner leaves the title bar\n"
        "back\n"
        "wait 0.6\n"
        "open 2     # the hub is back in front\n"
        "until panel name=Assets/Resources/UI/UIToSpeak/UISpeakToPlay.prefab ai=2 within 0.6\n"
        "quit\n";
    ASSERT_EQ(Play("-", script), kExitOk) << err_;
    EXPECT_TRUE(Logged("script standard input").empty()) << Logged("script standard input")[0];
    EXPECT_TRUE(Lines("reply", {{"ai", 1}, {"node", 1}}).empty());
}

// Character 1's only chapter ends: the end panel's button says the story is over, leads back to
// the hub without a video, and the story ends.
TEST_F(ScriptRunTest, AfterTheLastChapterTheEndPanelLeadsBackToTheHub) {
    UseStory("flow-story");
    const std::string script =
        "until ad_sdk notice=init within 5\n"
        "open 1\n"
        "until offer ai=1 node=0 within 20\n"
        "choose 0\n"
        "until offer ai=1 node=1 within 20\n"
        "choose 0\n"
        "until panel name=Assets/Resources/UI/UIToXiaoXi/PanelToShowwIN.prefab state=shown ai=1 "
        "last=true within 20\n"
        "wait 0.1\n"
        "tap Next\n"
        "wait 0.6\n"
        "open 2     # the hub is in front again\n"
        "until story_end ai=1 within 5\n"
        "quit\n";
    ASSERT_EQ(Play("-", script), kExitOk) << err_;
    EXPECT_TRUE(Logged("script standard input").empty()) << Logged("script standard input")[0];
    EXPECT_TRUE(Lines("ad_request", {{"op", "CanGoPlayer"}}).empty());
    EXPECT_TRUE(Lines("ad_toast").empty());
    auto save = Engine::SqliteKeyValueStore::Open(dir_ / "save.sqlite");
    ASSERT_TRUE(save);
    const std::string replies = save->GetString("PlayerIDLevel_1_0");
    ASSERT_GE(replies.size(), 6u);
    EXPECT_EQ(replies.substr(replies.size() - 6), "-1_0_2") << "the end node is recorded";
}

// While a conversation slides in over the hub, the two screens stand 23 units apart (a waiting
// conversation is parked at x 773 on the 750-wide canvas): the strip between them shows the app's
// background, never the black of an empty frame. Every column of a row through the middle of
// the screen is checked at several moments of the slide.
TEST_F(ScriptRunTest, TheSlideBetweenHubAndConversationShowsNoBlackStrip) {
    std::filesystem::create_directories(content_ / "Shots");
    std::string script = "open 1\n";
    for (int i = 1; i <= 4; ++i)
        script += "wait 0.1\nscreenshot " +
                  (content_ / ("Shots/slide" + std::to_string(i) + ".png")).string() + "\n";
    ASSERT_EQ(Play("-", script), kExitOk) << err_;
    Engine::Resources::SetRoot(content_);
    Engine::Resources::ClearCache();
    for (int i = 1; i <= 4; ++i) {
        SCOPED_TRACE(i);
        auto shot = Engine::Resources::LoadPicture("Shots/slide" + std::to_string(i));
        ASSERT_TRUE(shot && !shot->Empty());
        const int y = shot->height / 2;
        int black = 0;
        for (int x = 0; x < shot->width; ++x) {
            const uint8_t* p = &shot->rgba[(static_cast<size_t>(y) * shot->width + x) * 4];
            black += p[0] < 16 && p[1] < 16 && p[2] < 16;
        }
        EXPECT_EQ(black, 0) << "black columns in the middle row";
    }
    Engine::Resources::SetRoot(ORIN_SOURCE_DIR "/content");
}

// The keyboard plays as taps do: Down and Enter open the first messages item, `2` answers with
// the second reply, Down, Down (held at the last reply) and Enter pick the second reply again.
TEST_F(ScriptRunTest, KeysOpenAConversationAndAnswerIt) {
    UseStory("flow-story");
    const std::string script =
        "until ad_sdk notice=init within 5\n"
        "key down\n"
        "key return\n"
        "until offer ai=1 node=0 within 20\n"
        "key 2\n"
        "until offer ai=1 node=1 within 20\n"
        "key down\n"
        "key down\n"
        "key down\n"
        "key return\n"
        "wait 0.1\n"
        "quit\n";
    ASSERT_EQ(Play("-", script), kExitOk) << Logged("script standard input")[0];
    // A key acts in the frame it goes down in, so the script looks at the trace afterwards.
    std::vector<int> nodes;
    for (const json& line : Lines("reply", {{"ai", 1}, {"choice", 1}}))
        nodes.push_back(line.value("node", -1));
    EXPECT_EQ(nodes, (std::vector<int>{0, 1}));
    EXPECT_TRUE(Lines("reply", {{"ai", 1}, {"choice", 0}}).empty());
    EXPECT_EQ(Lines("panel", {{"name", "Assets/Resources/UI/UIToSpeak/UISpeakToPlay.prefab"}})
                  .at(0)
                  .value("ai", 0),
              1);
}

// Escape leaves the conversation for the hub; Tab and Shift+Tab step through the hub's tabs
// (messages -> friends, back to messages), and keys that have nothing to act on do nothing.
TEST_F(ScriptRunTest, KeysGoBackAndStepThroughTheHubsTabs) {
    UseStory("flow-story");
    const std::string script =
        "until ad_sdk notice=init within 5\n"
        "key 1          # no conversation in front: nothing\n"
        "key escape\n"
        "key return     # nothing is focused\n"
        "open 1\n"
        "until offer ai=1 node=0 within 20\n"
        "key escape\n"
        "wait 0.6\n"
        "key tab\n"
        "wait 0.1\n"
        "key shift down\n"
        "key tab\n"
        "key shift up\n"
        "open 1         # the messages tab shows again\n"
        "until panel name=Assets/Resources/UI/UIToSpeak/UISpeakToPlay.prefab ai=1 within 0.6\n"
        "quit\n";
    ASSERT_EQ(Play("-", script), kExitOk) << Logged("script standard input")[0];
    EXPECT_TRUE(Lines("reply").empty());
    EXPECT_EQ(Lines("save", {{"key", "PlayerHandsGoPlaye_1"}, {"value", 2}}).size(), 1u)
        << "the back arrow records that the conversation was seen";

    // One Tab from the messages tab leaves its items out of reach.
    ASSERT_EQ(Play("-", "until ad_sdk notice=init within 5\nkey tab\nopen 1\n"), 3);
    const std::vector<std::string> lines = Logged("script standard input line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("is not shown (the messages tab is not open)"), std::string::npos)
        << lines[0];
}

// Instant delivery changes when things happen, not what: character 1's chapter gives the same
// story events in the same order (less the bubbles' typing phase) and the same saved replies,
// and its first offer follows its delivery at once instead of after the reaction delay, the
// typing and the hand-over pause.
TEST_F(ScriptRunTest, InstantDeliveryKeepsTheStoryAndDropsTheWaiting) {
    UseStory("flow-story");
    const std::string script =
        "until ad_sdk notice=init within 5\n"
        "wait 3\n"
        "open 1\n"
        "wait 1\n"
        "choose 1\n"
        "until offer ai=1 node=1 within 20\n"
        "choose 0\n"
        "until panel name=Assets/Resources/UI/UIToXiaoXi/PanelToShowwIN.prefab state=shown ai=1 "
        "within 30\n"
        "quit\n";
    struct Run {
        std::vector<json> events;
        double firstOffer = -1;
        std::string replies;
    };
    const std::vector<std::string> story = {"deliver", "bubble", "offer", "reply"};
    auto play = [&](const char* instant) {
        for (const char* end : {"", "-wal", "-shm", "-journal"})
            std::filesystem::remove(dir_ / "save.sqlite" + end);
        Run run;
        const int code = Play("-", script, {"--set", std::string("chat.instant=") + instant});
        EXPECT_EQ(code, kExitOk) << instant << ": " << Logged("script standard input").at(0);
        double delivered = -1;
        for (json line : Trace()) {
            const std::string ev = line.value("ev", "");
            if (line.value("ai", 0) != 1 ||
                std::find(story.begin(), story.end(), ev) == story.end())
                continue;
            if (ev == "deliver" && delivered < 0) delivered = line.value("t", 0.0);
            if (ev == "offer" && run.firstOffer < 0)
                run.firstOffer = line.value("t", 0.0) - delivered;
            if (ev == "bubble" && line.value("phase", "") == "typing") continue;
            line.erase("t");
            run.events.push_back(line);
        }
        auto save = Engine::SqliteKeyValueStore::Open(dir_ / "save.sqlite");
        EXPECT_TRUE(save);
        if (save) run.replies = save->GetString("PlayerIDLevel_1_0");
        return run;
    };
    const Run paced = play("false");
    const Run instant = play("true");
    ASSERT_FALSE(paced.events.empty());
    EXPECT_EQ(instant.events, paced.events);
    EXPECT_EQ(instant.replies, paced.replies);
    EXPECT_FALSE(paced.replies.empty());
    EXPECT_GT(paced.firstOffer, 0.5);
    EXPECT_GE(instant.firstOffer, 0);
    EXPECT_LT(instant.firstOffer, 0.1);
}

// The settings screen keeps the player's choice in the save, where it wins over settings.json in
// the next run; `--set` wins over the saved choice. Escape closes the screen.
TEST_F(ScriptRunTest, TheSettingsScreensChoiceIsSavedAndLosesOnlyToSet) {
    UseStory("flow-story");
    ASSERT_EQ(Play("-",
                   "until ad_sdk notice=init within 5\n"
                   "tap SettingsButton\n"
                   "tap InstantToggle\n"
                   "key escape\n"
                   "wait 0.1\n"
                   "quit\n"),
              kExitOk)
        << Logged("script standard input").at(0);
    EXPECT_EQ(Lines("setting", {{"key", "chat.instant"}, {"value", "true"}}).size(), 1u);
    EXPECT_EQ(Lines("panel", {{"name", "settings"}, {"state", "hidden"}}).size(), 1u);
    {
        auto save = Engine::SqliteKeyValueStore::Open(dir_ / "save.sqlite");
        ASSERT_TRUE(save);
        EXPECT_EQ(save->GetString("Setting_chat.instant"), "true");
    }
    const std::string play = "until offer ai=1 node=0 within 20\nquit\n";
    ASSERT_EQ(Play("-", play), kExitOk) << Logged("script standard input").at(0);
    EXPECT_TRUE(Lines("bubble", {{"phase", "typing"}}).empty()) << "the saved choice is instant";
    ASSERT_EQ(Play("-", play, {"--set", "chat.instant=false"}), kExitOk)
        << Logged("script standard input").at(0);
    EXPECT_FALSE(Lines("bubble", {{"ai", 1}, {"phase", "typing"}}).empty()) << "--set wins";
}

// Keys reach only what a tap could: under the open settings screen Enter opens nothing; once
// Escape has closed it, the same focused item opens.
TEST_F(ScriptRunTest, KeysDoNotActUnderTheSettingsScreen) {
    UseStory("flow-story");
    const std::string conversation = "Assets/Resources/UI/UIToSpeak/UISpeakToPlay.prefab";
    ASSERT_EQ(Play("-",
                   "until ad_sdk notice=init within 5\n"
                   "tap SettingsButton\n"
                   "key down\n"
                   "key return\n"
                   "wait 0.6\n"
                   "quit\n"),
              kExitOk)
        << Logged("script standard input").at(0);
    EXPECT_TRUE(Lines("panel", {{"name", conversation}}).empty());
    ASSERT_EQ(Play("-",
                   "until ad_sdk notice=init within 5\n"
                   "tap SettingsButton\n"
                   "key down\n"
                   "key escape\n"
                   "key return\n"
                   "wait 0.6\n"
                   "quit\n"),
              kExitOk)
        << Logged("script standard input").at(0);
    EXPECT_EQ(Lines("panel", {{"name", conversation}, {"ai", 1}}).size(), 1u);
}

// The text-size button steps through 1.5 and 2.0 and back to 1.0; each step is kept in the save.
TEST_F(ScriptRunTest, TheTextSizeButtonStepsThroughTheSizesAndKeepsTheLast) {
    ASSERT_EQ(Play("-",
                   "wait 1\n"
                   "tap SettingsButton\n"
                   "tap TextSizeToggle\n"
                   "tap TextSizeToggle\n"
                   "wait 0.1\n"
                   "tap TextSizeToggle\n"
                   "tap SettingsDone\n"
                   "wait 0.1\n"
                   "quit\n"),
              kExitOk)
        << Logged("script standard input").at(0);
    std::vector<std::string> values;
    for (const json& line : Lines("setting", {{"key", "ui.text_scale"}}))
        values.push_back(line.value("value", ""));
    EXPECT_EQ(values, (std::vector<std::string>{"1.5", "2.0", "1.0"}));
    auto save = Engine::SqliteKeyValueStore::Open(dir_ / "save.sqlite");
    ASSERT_TRUE(save);
    EXPECT_EQ(save->GetString("Setting_ui.text_scale"), "1.0");
}

// Escape and Backspace close the top-most thing open first: the profile card's large picture
// before the card, the album before its place screen, the place screen before the hub, the
// settings screen, and the energy panel before the conversation under it.
TEST_F(ScriptRunTest, EscapeClosesTheTopMostScreenFirst) {
    const std::string card = "Assets/Resources/UI/UIToXiaoXi/UIPanelToShowPlay.prefab";
    const std::string place = "Assets/Resources/UI/UIMainGoSpeaak/UITwoFuJin.prefab";
    ASSERT_EQ(Play("-",
                   "until ad_sdk notice=init within 5\n"
                   "wait 1           # a video loads\n"
                   "tab friends\n"
                   "tap Avatar\n"
                   "wait 0.6\n"
                   "tap Unlock\n"
                   "wait 16          # the video plays, then the card is unlocked\n"
                   "tap ShowBig\n"
                   "wait 0.6\n"
                   "key escape       # the large picture\n"
                   "wait 0.6\n"
                   "tap ShowBig      # the card is still in front\n"
                   "wait 0.6\n"
                   "key escape\n"
                   "wait 0.6\n"
                   "key backspace    # the card\n"
                   "wait 0.6\n"
                   "tab nearby\n"
                   "tap BttonThree\n"
                   "wait 0.6\n"
                   "tap Slot_1\n"
                   "wait 0.5\n"
                   "key escape       # the album\n"
                   "wait 0.5\n"
                   "key escape       # the place screen\n"
                   "wait 0.6\n"
                   "tap SettingsButton\n"
                   "key escape\n"
                   "wait 0.1\n"
                   "key escape       # the hub: nothing to close\n"
                   "tab messages\n"
                   "quit\n"),
              kExitOk)
        << Logged("script standard input").at(0);
    std::vector<std::string> panels;
    for (const json& line : Lines("panel")) {
        const std::string name = line.value("name", "");
        if (name == card || name == place || name == "UI_ImageShowDown" || name == "settings")
            panels.push_back(name.substr(name.rfind('/') + 1) + " " + line.value("state", ""));
    }
    EXPECT_EQ(panels,
              (std::vector<std::string>{
                  "UIPanelToShowPlay.prefab shown", "UIPanelToShowPlay.prefab hidden",
                  "UITwoFuJin.prefab shown", "UI_ImageShowDown shown", "UI_ImageShowDown hidden",
                  "UITwoFuJin.prefab hidden", "settings shown", "settings hidden"}));

    // The energy panel over a conversation closes before the conversation goes.
    const std::string energy = "Assets/Resources/UI/UIMainGoSpeaak/PanelTodian.prefab";
    FirstStart();
    std::ostringstream out, err;
    ASSERT_EQ(CommandLine::Run(
                  {"save", "set", "StartDianNumber_", "int", "0", "--save", dir_ / "save.sqlite"},
                  out, err),
              kExitOk)
        << err.str();
    ASSERT_EQ(Play("-",
                   "open 2\n"
                   "until offer ai=2 node=0 within 20\n"
                   "choose 1\n"
                   "until panel name=" +
                       energy +
                       " state=shown within 1\n"
                       "wait 0.5\n"
                       "key escape\n"
                       "wait 0.5\n"
                       "key escape\n"
                       "wait 0.6\n"
                       "open 2         # the messages list is in front again\n"
                       "quit\n"),
              kExitOk)
        << Logged("script standard input").at(0);
    EXPECT_EQ(Lines("panel", {{"name", energy}, {"state", "hidden"}}).size(), 1u);
}

// Over a conversation, Escape presses the chapter end panel's button once the story is over:
// it records the end and takes the player back to the hub.
TEST_F(ScriptRunTest, EscapeAtTheStorysEndGoesBackToTheHub) {
    UseStory("flow-story");
    ASSERT_EQ(Play("-",
                   "until ad_sdk notice=init within 5\n"
                   "open 1\n"
                   "until offer ai=1 node=0 within 20\n"
                   "wait 0.5\n"
                   "choose 1\n"
                   "until offer ai=1 node=1 within 20\n"
                   "wait 0.5\n"
                   "choose 0\n"
                   "until panel name=Assets/Resources/UI/UIToXiaoXi/PanelToShowwIN.prefab "
                   "state=shown ai=1 within 30\n"
                   "wait 1\n"
                   "key escape\n"
                   "wait 1\n"
                   "open 1         # the messages list is in front again\n"
                   "quit\n"),
              kExitOk)
        << Logged("script standard input").at(0);
    const std::string end = "Assets/Resources/UI/UIToXiaoXi/PanelToShowwIN.prefab";
    EXPECT_EQ(Lines("panel", {{"name", end}, {"state", "shown"}, {"last", true}}).size(), 1u);
    EXPECT_EQ(Lines("panel", {{"name", end}, {"state", "hidden"}}).size(), 1u);
}

// The settings screen's sound row: the mute switch silences the interface sounds from the tap on,
// in the same run; the volume steps by tenths and stops at 0; both choices are kept in the save
// for the next run, where `--set` still wins.
TEST_F(ScriptRunTest, TheSoundRowMutesAndStepsTheVolumeAndKeepsTheChoice) {
    const std::string reply =
        "open 1\n"
        "until offer ai=1 within 20\n"
        "wait 0.5\n"
        "choose 0\n"
        "until reply ai=1 within 1\n"
        "wait 0.5\n"
        "quit\n";
    std::vector<std::string> played;
    auto play = [&](const std::string& script, std::vector<std::string> more = {}) {
        played.clear();
        Engine::AudioDevice::Install(std::make_unique<RecordingAudioDevice>(played));
        const int code = Play("-", script, more);
        Engine::AudioDevice::Install(nullptr);
        return code;
    };
    std::string settings = "wait 1\ntap SettingsButton\ntap MuteToggle\n";
    for (int i = 0; i < 12; ++i)
        settings += "tap VolumeDown\n";
    settings += "tap VolumeUp\ntap SettingsDone\n";
    ASSERT_EQ(play(settings + reply), kExitOk) << Logged("script standard input").at(0);
    EXPECT_EQ(std::count(played.begin(), played.end(), std::string("Audio/Send")), 0);
    std::vector<std::string> volumes;
    for (const json& line : Lines("setting", {{"key", "audio.volume"}}))
        volumes.push_back(line.value("value", ""));
    ASSERT_EQ(volumes.size(), 13u);
    EXPECT_EQ(volumes.front(), "0.9");
    EXPECT_EQ(volumes[9], "0.0");
    EXPECT_EQ(volumes[11], "0.0") << "no step below 0";
    EXPECT_EQ(volumes.back(), "0.1");
    {
        auto save = Engine::SqliteKeyValueStore::Open(dir_ / "save.sqlite");
        ASSERT_TRUE(save);
        EXPECT_EQ(save->GetString("Setting_audio.mute"), "true");
        EXPECT_EQ(save->GetString("Setting_audio.volume"), "0.1");
    }
    // The next run is muted by the save, unless `--set` says otherwise.
    FirstStart();
    SetSaved("Setting_audio.mute", "true");
    ASSERT_EQ(play(reply), kExitOk) << Logged("script standard input").at(0);
    EXPECT_EQ(std::count(played.begin(), played.end(), std::string("Audio/Send")), 0);
    ASSERT_EQ(play(reply, {"--set", "audio.mute=false"}), kExitOk)
        << Logged("script standard input").at(0);
    EXPECT_GT(std::count(played.begin(), played.end(), std::string("Audio/Send")), 0);
}
