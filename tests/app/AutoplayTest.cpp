// Autoplay through the real conversation engine on small scripts in a copy of the shipped
// content: coverage, dead ends with the choices that led there, the bound and the log, a stop
// signal, and the exit code.
#include <gtest/gtest.h>

#include <csignal>

#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/Autoplay.h"
#include "app/CommandLine.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "tests/app/AppTestSupport.h"

namespace {

using namespace OrinChat;
using nlohmann::json;
using OrinChatTest::LogCapture;
using OrinChatTest::TempDir;

// A reply's destination in script form: section first, then the node's index in that section, both
// counted from 0.
json Target(int section, int node) {
    return {{"GetGoLevel", section}, {"getGoLevelSpeakNumber", node}};
}
// A node that says one line and offers two replies, "yes" leading to `one` and "no" to `two`. The
// short labels are the ones the report quotes: the expected dead-end paths contain "no", not
// "No.".
json Text(const std::string& line, json one, json two) {
    return {{"tmpEve", 1},
            {"GoOutStr",
             {{"AiSpeakOut", {line}},
              {"getOutStrOne", "yes"},
              {"getOutStrOnes", "Yes."},
              {"tmpGOWhereOne", one},
              {"getOutStrTwo", "no"},
              {"getOutStrOnes2", "No."},
              {"tmpGOWhereTwo", two}}}};
}
// The closing node of a chapter; the report counts it among the wins for canWin 1 and among the
// losses for 0.
json End(int canWin) {
    return {{"tmpEve", 7}, {"DontGo", {{"AiSpeakOut", {"bye"}}, {"CanWin", canWin}}}};
}
json Breakpoint() {
    return {{"tmpEve", 6}};
}
// Wraps the sections into a single chapter of character 1. Each inner vector becomes one section,
// and a node's place in it is the index that Target refers to.
json Script(std::vector<std::vector<json>> sections) {
    json chapter = {{"allLevesSpeak", json::array()}, {"timeToNext", 2}, {"NumberToDian", 10}};
    for (auto& nodes : sections)
        chapter["allLevesSpeak"].push_back(
            {{"timeToAiGoPlayer", 1}, {"timeToSpeakOut", 0.05}, {"allSpeakData", nodes}});
    return {{"AiID", 1},
            {"tmpAiKey", 101},
            {"tmpAiName", "A"},
            {"tmpAllLeves", {{"Allleves", {chapter}}}}};
}

// The shipped content with character 1 playing `script` and no other character.
class AutoplayTest : public ::testing::Test {
protected:
    void Use(const json& script) {
        namespace fs = std::filesystem;
        fs::copy(ORIN_SOURCE_DIR "/content", dir_.path() / "content", fs::copy_options::recursive);
        fs::remove_all(dir_.path() / "content/Config/AllAi");
        fs::create_directories(dir_.path() / "content/Config/AllAi");
        OrinChatTest::WriteFile(dir_ / "content/Config/AllAi/PlayerAi_1.json", script.dump());
    }
    AutoplayReport Play(AutoplayPolicy policy, int bound = 8, std::ostream* log = nullptr) {
        AutoplayOptions options;
        options.contentDir = dir_ / "content";
        options.policy = policy;
        options.bound = bound;
        options.log = log;
        return Autoplay(options).Run(nullptr);
    }
    std::string Command(std::vector<std::string> args, int expectedCode) {
        args.insert(args.begin(), {"autoplay", "--content", dir_ / "content"});
        std::ostringstream out, err;
        EXPECT_EQ(CommandLine::Run(args, out, err), expectedCode) << out.str() << err.str();
        return out.str();
    }

    TempDir dir_;
    LogCapture log_;
};

TEST_F(AutoplayTest, CoverageAndDeadEndsFollowThePolicy) {
    // (0,0) "yes" ends the chapter as a win; "no" goes to (1,0), whose "yes" ends it as a loss
    // and whose "no" points outside the chapter.
    const json branching = Script({{Text("hi", Target(0, 1), Target(1, 0)), End(1)},
                                   {Text("sure?", Target(1, 1), Target(1, 7)), End(0)}});
    struct Case {
        const char* name;
        AutoplayPolicy policy;
        int playthroughs;
        size_t delivered;
        size_t wins, losses;
        std::vector<std::string> deadEndPath;  // empty: no dead end
    };
    // First goes (0,0) to (0,1): two nodes and a win. Second goes (0,0) to (1,0) and then out of
    // the chapter: two nodes and no ending. All needs three playthroughs, "yes", "no yes" and "no
    // no", which together deliver all four nodes and meet both endings and the dead end.
    const std::vector<Case> cases = {
        {"first", AutoplayPolicy::First, 1, 2, 1, 0, {}},
        {"second",
         AutoplayPolicy::Second,
         1,
         2,
         0,
         0,
         {"character 1 (0, 0, 0) choice 1 \"no\"", "character 1 (0, 1, 0) choice 1 \"no\""}},
        {"all",
         AutoplayPolicy::All,
         3,
         4,
         1,
         1,
         {"character 1 (0, 0, 0) choice 1 \"no\"", "character 1 (0, 1, 0) choice 1 \"no\""}},
    };
    Use(branching);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bubbles the report counts are the bubble lines of the trace shown phase.
        uint64_t shown = 0;
        // The listener holds a reference to `shown`, a local of this pass of the loop, so it has
        // to be removed before the pass ends.
        const int listener = Engine::Trace::AddListener([&shown](const json& line) {
            if (line.value("ev", "") == "bubble" && line.value("phase", "") == "shown") ++shown;
        });
        AutoplayReport report = Play(c.policy);
        Engine::Trace::RemoveListener(listener);
        EXPECT_GT(shown, 0u);
        EXPECT_EQ(report.bubbles, shown);
        EXPECT_EQ(report.playthroughs, c.playthroughs);
        // Counts the nodes in the script, two sections of two, and so does not depend on the
        // policy; only `delivered` does.
        EXPECT_EQ(report.totalNodes, 4u);
        EXPECT_EQ(report.delivered.size(), c.delivered);
        EXPECT_EQ(report.wins.size(), c.wins);
        EXPECT_EQ(report.losses.size(), c.losses);
        if (c.deadEndPath.empty()) {
            EXPECT_TRUE(report.deadEnds.empty());
            continue;
        }
        // Stops the test on a wrong count, since the next line reads element 0.
        ASSERT_EQ(report.deadEnds.size(), 1u);
        const AutoplayDeadEnd& dead = report.deadEnds[0];
        // Character 1, chapter 0, section 1, node 0: the place reported is the node whose reply
        // leads nowhere, not the target (1,7), which does not exist.
        EXPECT_EQ(dead.at, (NodeKey{1, 0, 1, 0}));
        EXPECT_NE(dead.reason.find("points to (1, 7), outside the chapter"), std::string::npos)
            << dead.reason;
        EXPECT_EQ(dead.choices, c.deadEndPath);
    }
}

TEST_F(AutoplayTest, AFriendRequestLeftPendingIsAcceptedAndItsCharacterAdded) {
    // The second reply to character 1's request leaves character 6 pending; the driver accepts
    // it as a player would. The first reply adds the character at once.
    json request = {{"tmpEve", 3},
                    {"tmpAddPlayerUI",
                     {{"AddAiId", 6},
                      {"getOutStrOnes", "Add."},
                      {"tmpGOWhereOne", Target(0, 1)},
                      {"getOutStrOnes2", "Later."},
                      {"tmpGOWhereTwo", Target(0, 1)}}}};
    // Both replies go on to the same closing node, so the two policies differ only in how
    // character 6 comes to be added.
    Use(Script({{request, End(1)}}));
    json six = Script({{End(1)}});
    // Script() always builds character 1; the id has to match the request's AddAiId and the number
    // in the file name.
    six["AiID"] = 6;
    // Written after Use(), which would otherwise delete it along with the rest of the folder.
    OrinChatTest::WriteFile(dir_ / "content/Config/AllAi/PlayerAi_6.json", six.dump());
    for (AutoplayPolicy policy : {AutoplayPolicy::First, AutoplayPolicy::Second}) {
        SCOPED_TRACE(policy == AutoplayPolicy::First ? "first" : "second");
        AutoplayReport report = Play(policy);
        EXPECT_EQ(report.charactersAdded, (std::set<int>{6}));
    }
}

TEST_F(AutoplayTest, ABreakpointNothingMovesOnIsADeadEnd) {
    // Both replies lead to the breakpoint at (0,1), so the script has no way around it.
    Use(Script({{Text("hi", Target(0, 1), Target(0, 1)), Breakpoint()}}));
    AutoplayReport report = Play(AutoplayPolicy::First);
    ASSERT_EQ(report.deadEnds.size(), 1u);
    // Here the dead end is the breakpoint itself, node 1, and not the node whose reply led to it.
    EXPECT_EQ(report.deadEnds[0].at, (NodeKey{1, 0, 0, 1}));
    EXPECT_NE(report.deadEnds[0].reason.find("breakpoint"), std::string::npos);
}

TEST_F(AutoplayTest, TheCommandExitsOneOnADeadEndAndZeroWithout) {
    struct Case {
        const char* policy;
        int code;
    };
    // The section has nodes 0 and 1 only, so "no", pointing to node 9, is a dead end, while "yes"
    // reaches the win.
    Use(Script({{Text("hi", Target(0, 1), Target(0, 9)), End(1)}}));
    for (const Case& c : std::vector<Case>{{"first", 0}, {"second", 1}}) {
        SCOPED_TRACE(c.policy);
        std::ostringstream out, err;
        int code = CommandLine::Run(
            {"autoplay", "--content", dir_ / "content", "--policy", c.policy}, out, err);
        EXPECT_EQ(code, c.code) << out.str() << err.str();
        EXPECT_NE(out.str().find("nodes delivered: "), std::string::npos);
        // Checks both directions: the text "dead ends: 0" must be there when the code is 0 and
        // must be absent when it is 1.
        EXPECT_EQ(out.str().find("dead ends: 0") != std::string::npos, c.code == 0) << out.str();
    }
}

// (0,0) "yes" ends the chapter as a win; "no" goes to (1,0), whose "yes" ends it as a loss and
// whose "no" ends it as a win.
json TwoLevels() {
    return Script({{Text("hi", Target(0, 1), Target(1, 0)), End(1)},
                   {Text("sure?", Target(1, 1), Target(0, 1)), End(0)}});
}

TEST_F(AutoplayTest, TheSummarySaysWhenTheBoundCutTheSearchShortAndWhatWouldCoverIt) {
    struct Case {
        int bound;
        int playthroughs;
        uint64_t left;
        const char* search;
    };
    const std::vector<Case> cases = {
        {1, 1, 1,
         "search: cut short by --bound 1, 1 branches not played; a complete search needs "
         "--bound 2 or more"},
        {2, 2, 1, "a complete search needs --bound 3 or more"},
        {3, 3, 0, "search: complete, every branch was played\n"},
        {50, 3, 0, "search: complete"},
    };
    Use(TwoLevels());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bound);
        AutoplayReport report = Play(AutoplayPolicy::All, c.bound);
        EXPECT_EQ(report.playthroughs, c.playthroughs);
        EXPECT_EQ(report.branchesLeft, c.left);
        const std::string out =
            Command({"--policy", "all", "--bound", std::to_string(c.bound)}, kExitOk);
        EXPECT_NE(out.find(c.search), std::string::npos) << out;
    }
    // Without the policy all nothing is searched.
    EXPECT_EQ(Command({"--policy", "first"}, kExitOk).find("search:"), std::string::npos);
}

TEST_F(AutoplayTest, TheSearchPlaysEveryChoiceOnceNotEveryPath) {
    // Six replies in a row whose two choices both lead on: 64 paths, 7 choices' playthroughs.
    std::vector<json> nodes;
    for (int i = 0; i < 6; ++i)
        nodes.push_back(Text("step " + std::to_string(i), Target(0, i + 1), Target(0, i + 1)));
    nodes.push_back(End(1));
    Use(Script({nodes}));
    AutoplayReport report = Play(AutoplayPolicy::All, 64);
    EXPECT_EQ(report.playthroughs, 7);
    EXPECT_EQ(report.branchesLeft, 0u);
    EXPECT_EQ(report.choicesCovered.size(), 12u);
    EXPECT_TRUE(report.deadEnds.empty());
}

TEST_F(AutoplayTest, TheSummaryCountsDistinctEndNodesWithWinsAndLosses) {
    // Three playthroughs reach the win at (0,0,1) twice and the loss at (0,1,1) once.
    Use(TwoLevels());
    AutoplayReport report = Play(AutoplayPolicy::All);
    EXPECT_EQ(report.wins, (std::set<NodeKey>{{1, 0, 0, 1}}));
    EXPECT_EQ(report.losses, (std::set<NodeKey>{{1, 0, 1, 1}}));
    EXPECT_EQ(report.storiesEnded, (std::set<int>{1}));
    const std::string out = Command({"--policy", "all"}, kExitOk);
    EXPECT_NE(out.find("end nodes reached: 2 distinct (wins 1, losses 1), ending 1 chapters\n"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("stories ended: 1 characters\n"), std::string::npos) << out;
}

TEST_F(AutoplayTest, TheEngineLogStaysOutOfTheReportAndAFinishedStoryIsNoError) {
    // Character 1's story ends at once; character 2 offers a choice only later, so the branch
    // that takes its other choice rebuilds character 1's finished story from the save, which
    // logs the story-over line at error level.
    json one = Script({{End(1)}});
    json two = Script({{Text("later", Target(0, 1), Target(0, 1)), End(1)}});
    two["AiID"] = 2;
    two["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"][0]["timeToAiGoPlayer"] = 600;
    Use(one);
    OrinChatTest::WriteFile(dir_ / "content/Config/AllAi/PlayerAi_2.json", two.dump());
    // A script file whose number no id can hold is skipped with one line.
    OrinChatTest::WriteFile(dir_ / "content/Config/AllAi/PlayerAi_99999999999.json", one.dump());

    const bool stderrWas = Engine::Log::SetStderrEnabled(true);
    ::testing::internal::CaptureStderr();
    std::ostringstream log;
    AutoplayReport report = Play(AutoplayPolicy::All, 8, &log);
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    Engine::Log::SetStderrEnabled(stderrWas);

    EXPECT_EQ(stderrText, "");
    EXPECT_EQ(report.playthroughs, 2);
    EXPECT_EQ(report.storiesEnded, (std::set<int>{1, 2}));
    EXPECT_TRUE(report.deadEnds.empty());
    EXPECT_TRUE(report.logWritten);
    const std::string lines = log.str();
    EXPECT_EQ(static_cast<uint64_t>(std::count(lines.begin(), lines.end(), '\n')), report.logLines);
    EXPECT_NE(lines.find("[error] 此玩家聊天内容进行完毕\n"), std::string::npos);
    EXPECT_EQ(report.storyEndLines, 1u);
    uint64_t errors = 0;
    for (const auto& [text, count] : report.errorLines) {
        EXPECT_EQ(text.find("此玩家聊天内容进行完毕"), std::string::npos) << text;
        errors += count;
    }
    EXPECT_EQ(errors, report.logErrors);
    EXPECT_NE(lines.find("[error] autoplay: Config/AllAi/PlayerAi_99999999999.json: the number "
                         "99999999999 is too large for a character id; the file is skipped"),
              std::string::npos)
        << lines;
    EXPECT_EQ(report.totalNodes, 3u);

    const std::string out = Command({"--policy", "all"}, kExitOk);
    EXPECT_NE(out.find("engine log: "), std::string::npos);
    // The other error lines, each with its count, so that the count reads at a glance.
    EXPECT_NE(out.find("  2 x InitCallBack ---- True\n"), std::string::npos) << out;
    EXPECT_NE(out.find("not shown (--log FILE); the 1 lines \"此玩家聊天内容进行完毕\" are stories "
                       "over, not errors\n"),
              std::string::npos)
        << out;
}

TEST_F(AutoplayTest, TheLogOptionWritesTheEngineLogToAFile) {
    Use(TwoLevels());
    const std::string path = dir_ / "autoplay.log";
    const std::string out = Command({"--log", path}, kExitOk);
    EXPECT_NE(out.find("written to the log file"), std::string::npos) << out;
    EXPECT_NE(OrinChatTest::ReadFile(path).find("[info] "), std::string::npos);
    Command({"--log", dir_ / "no-such-folder/autoplay.log"}, kExitFailure);
}

TEST_F(AutoplayTest, AStopSignalEndsTheWholeRunWithTheReportSoFar) {
    // The signal comes at the first offer of the first playthrough: without it, the policy all
    // plays three playthroughs, and the second choice at (0, 1, 0) is a dead end.
    Use(Script({{Text("hi", Target(0, 1), Target(1, 0)), End(1)},
                {Text("sure?", Target(1, 1), Target(1, 7)), End(0)}}));
    for (int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        bool raised = false;
        const int listener = Engine::Trace::AddListener([&](const json& line) {
            if (line.value("ev", "") != "offer" || raised) return;
            raised = true;
            std::raise(signal);
        });
        AutoplayReport report = Play(AutoplayPolicy::All);
        raised = false;
        const std::string out = Command({"--policy", "all"}, kExitInterrupted);
        Engine::Trace::RemoveListener(listener);
        EXPECT_TRUE(report.interrupted);
        EXPECT_EQ(report.playthroughs, 1);
        // The cut playthrough's character only stopped: no dead end.
        EXPECT_TRUE(report.deadEnds.empty());
        EXPECT_EQ(out.rfind("interrupted: a stop signal ended the run", 0), 0u) << out;
        EXPECT_NE(out.find("search: interrupted, so not complete"), std::string::npos) << out;
        EXPECT_NE(out.find("dead ends: 0\n"), std::string::npos) << out;
        // The request ended with the run: the next one plays through.
        AutoplayReport next = Play(AutoplayPolicy::All);
        EXPECT_FALSE(next.interrupted);
        EXPECT_EQ(next.playthroughs, 3);
        EXPECT_EQ(next.deadEnds.size(), 1u);
    }
}

// The shipped story, branching at every reply for a while: several characters wait on a choice
// at once there (a video still playing, the energy short), and pressing one of them again can
// post a reply that records the next waiting choice while the others are still being pressed.
TEST(AutoplayShippedStoryTest, BranchingThroughTheShippedStoryEndsEveryPlaythrough) {
    LogCapture log;
    AutoplayOptions options;
    options.contentDir = ORIN_SOURCE_DIR "/content";
    options.policy = AutoplayPolicy::All;
    options.bound = 64;
    AutoplayReport report = Autoplay(options).Run(nullptr);
    EXPECT_EQ(report.playthroughs, 64);
    EXPECT_TRUE(report.deadEnds.empty());
    EXPECT_TRUE(report.contentErrors.empty());
}

}  // namespace
