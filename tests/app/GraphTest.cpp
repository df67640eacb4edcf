// `orin-chat graph`: the DOT of a small script, the escaping of content text, and SVG through
// Graphviz.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "app/StoryGraph.h"
#include "engine/assets/Resources.h"
#include "game/core/PlayerNumberConfig.h"
#include "tests/app/AppTestSupport.h"

namespace {

using namespace OrinChat;
using nlohmann::json;
using OrinChatTest::LogCapture;
using OrinChatTest::TempDir;

// Checks the story graph at two levels: the fixture's tests write two linked scripts into a
// temporary content directory and run the command line on them, while the others build configs in
// memory and call the graph code directly. Positions read (chapter, section, node), counted from
// zero, and DOT ids join the same numbers with underscores. This helper builds a choice's target
// as a section and a node inside the current chapter. Character 1's trigger lands in character 2's
// script, so both files must agree on node (1, 0, 3).
json Go(int s, int n) {
    return {{"GetGoLevel", s}, {"getGoLevelSpeakNumber", n}};
}

// Chapter 0 (cost 10, timeToNext 2.5): a text node whose choices go to (0,1) and outside the
// chapter, a forced trigger into chapter 1 of character 2, a friend request with one choice and
// a chapter end; chapter 1: a reminder of character 3 and a breakpoint.
json Fixture() {
    // Only the first spoken line reaches the label, so "second" must not show up in the graph. The
    // break in the first line is a written backslash and n, not a real newline. Section 4 doesn't
    // exist, so the second choice leads to the red node missing (0, 4, 0).
    json text = {{"tmpEve", 1},
                 {"GoOutStr",
                  {{"AiSpeakOut", {"Say \"hi\"\\nnow", "second"}},
                   {"getOutStrOne", "yes"},
                   {"tmpGOWhereOne", Go(0, 1)},
                   {"getOutStrTwo", "no"},
                   {"tmpGOWhereTwo", Go(4, 0)}}}};
    // Both choices continue at (0, 0, 2), which folds them into one edge labelled with both. Only
    // the first choice names another character, so the purple edge says "choice 1".
    json forced = {{"tmpEve", 4},
                   {"tmpCompelPlayerAi",
                    {{"AiSpeakOut", {"go"}},
                     {"tmpSpeakNumber", "0"},
                     {"getOutStrOne", "a"},
                     {"tmpGOWhereOne",
                      {{"GetGoLevel", 0},
                       {"getGoLevelSpeakNumber", 2},
                       {"PlayerIntID", 2},
                       {"PlayerLeveKey", 1},
                       {"PlayerLeveSNumber", 0},
                       {"PlayerSpeakTogo", 3}}},
                     {"getOutStrTwo", "b"},
                     {"tmpGOWhereTwo", Go(0, 2)}}}};
    // The second choice has section -1 and gets no edge, not even one to a missing node. Character
    // 5 has no script here, so its ellipse carries no name.
    json friendRequest = {{"tmpEve", 3},
                          {"tmpAddPlayerUI",
                           {{"AddAiId", 5},
                            {"getOutStrOne", "add"},
                            {"tmpGOWhereOne", Go(0, 3)},
                            {"getOutStrTwo", "later"},
                            {"tmpGOWhereTwo", Go(-1, 0)}}}};
    // Being the chapter's end, this node has no choices of its own; its outgoing edge leads to the
    // first node of chapter 1 and takes the 2.5 s from chapter 0's timeToNext.
    json end = {{"tmpEve", 7}, {"DontGo", {{"AiSpeakOut", {"bye"}}, {"CanWin", 1}}}};
    // Both choices name character 3 yet give a single dotted edge. Each also keeps a normal
    // target, (1, 0, 1), inside the chapter.
    json reminder = {
        {"tmpEve", 5},
        {"tmpOptionalPlayerAi",
         {{"AiSpeakOut", {"ping"}},
          {"tmpSpeakNumber", "0"},
          {"getOutStrOne", "ok"},
          {"tmpGOWhereOne", {{"GetGoLevel", 0}, {"getGoLevelSpeakNumber", 1}, {"ToPlayerAiID", 3}}},
          {"getOutStrTwo", "ok2"},
          {"tmpGOWhereTwo",
           {{"GetGoLevel", 0}, {"getGoLevelSpeakNumber", 1}, {"ToPlayerAiID", 3}}}}}};
    json breakpoint = {{"tmpEve", 6}};
    json chapter0 = {{"LevesToOther", "One"},
                     {"NumberToDian", 10},
                     {"timeToNext", 2.5},
                     {"allLevesSpeak", json::array()}};
    chapter0["allLevesSpeak"].push_back({{"allSpeakData", {text, forced, friendRequest, end}}});
    // With no title, cost or delay given, the cluster label falls back to "chapter 1", 0 energy
    // and 0 s.
    json chapter1 = {{"allLevesSpeak", json::array()}};
    chapter1["allLevesSpeak"].push_back({{"allSpeakData", {reminder, breakpoint}}});
    json script = {{"AiID", 1}, {"tmpAiName", "A"}};
    script["tmpAllLeves"]["Allleves"] = {chapter0, chapter1};
    return script;
}

class GraphTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(dir_.path() / "content/Config/AllAi");
        OrinChatTest::WriteFile(dir_ / "content/Config/AllAi/PlayerAi_1.json", Fixture().dump());
        // Character 2, whose chapter 1 "Two" the forced trigger moves to node (1, 0, 3).
        json two = {{"AiID", 2}, {"tmpAiName", "B"}};
        json node = {{"tmpEve", 6}};
        // Chapter 1 needs at least four nodes: the trigger points at index 3, and a shorter list
        // would turn its target into a missing node.
        two["tmpAllLeves"]["Allleves"] = {
            {{"allLevesSpeak", {{{"allSpeakData", {node}}}}}},
            {{"LevesToOther", "Two"},
             {"allLevesSpeak", {{{"allSpeakData", {node, node, node, node}}}}}}};
        OrinChatTest::WriteFile(dir_ / "content/Config/AllAi/PlayerAi_2.json", two.dump());
    }
    // The resource root is static and outlives the test, so it goes back to the source tree before
    // dir_ is destroyed and later tests find the real content.
    void TearDown() override { Engine::Resources::SetRoot(ORIN_SOURCE_DIR "/content"); }
    // Runs the command for character 1 with the extra arguments appended, overwrites out and err
    // with what it printed, and returns the exit code.
    int Graph(std::vector<std::string> extra, std::string& out, std::string& err) {
        std::vector<std::string> args = {"graph", "--character", "1", "--content",
                                         dir_ / "content"};
        args.insert(args.end(), extra.begin(), extra.end());
        std::ostringstream o, e;
        int code = CommandLine::Run(args, o, e);
        out = o.str();
        err = e.str();
        return code;
    }

    TempDir dir_;
    LogCapture log_;
};

TEST_F(GraphTest, DotHasClustersNodesChoicesAndEdgesIntoOtherCharacters) {
    std::string out, err;
    ASSERT_EQ(Graph({}, out, err), 0) << err;
    // The whole text is compared, so the order of lines counts as well: clusters come first, and a
    // node outside them is declared just before the first edge that uses it. The raw string needs
    // its own delimiter because labels contain a parenthesis followed by a quote, and it keeps \n
    // and \l as the two characters Graphviz expects.
    EXPECT_EQ(out, R"dot(digraph "character 1" {
  graph [rankdir=TB, fontname="Noto Sans CJK SC", label="character 1 A"];
  node [shape=box, style=rounded, fontname="Noto Sans CJK SC", fontsize=10];
  edge [fontname="Noto Sans CJK SC", fontsize=9];
  subgraph cluster_0 {
    labeljust=l;
    label="chapter 0 One\ncosts 10 energy, timeToNext 2.5 s";
    n0_0_0 [label="(0, 0, 0) text\nSay \"hi\"\nnow"];
    missing_0_4_0 [label="missing (0, 4, 0)", color=red, fontcolor=red];
    n0_0_1 [label="(0, 0, 1) forced trigger\ngo"];
    n0_0_2 [label="(0, 0, 2) friend request\nadds character 5"];
    n0_0_3 [label="(0, 0, 3) no reply, win\nbye", peripheries=2, color=darkgreen];
  }
  subgraph cluster_1 {
    labeljust=l;
    label="chapter 1\ncosts 0 energy, timeToNext 0 s";
    n1_0_0 [label="(1, 0, 0) reminder\nping"];
    n1_0_1 [label="(1, 0, 1) breakpoint", style="rounded,dashed"];
  }
  n0_0_0 -> n0_0_1 [label="1: yes\l"];
  n0_0_0 -> missing_0_4_0 [label="2: no\l"];
  n0_0_1 -> n0_0_2 [label="1: a\l2: b\l"];
  ai2_n1_0_3 [label="character 2 B\nchapter 1 Two\n(1, 0, 3) breakpoint", shape=ellipse, style=filled, fillcolor=lightgrey];
  n0_0_1 -> ai2_n1_0_3 [label="forced trigger (choice 1)", style=bold, color=purple, fontcolor=purple];
  n0_0_2 -> n0_0_3 [label="1: add\l"];
  ai5_n0_0_0 [label="character 5\nchapter 0\n(0, 0, 0)", shape=ellipse, style=filled, fillcolor=lightgrey];
  n0_0_2 -> ai5_n0_0_0 [label="friend request", style=dotted];
  n0_0_3 -> n1_0_0 [label="next chapter after 2.5 s", style=dashed];
  n1_0_0 -> n1_0_1 [label="1: ok\l2: ok2\l"];
  ai3 [label="character 3", shape=ellipse, style=filled, fillcolor=lightgrey];
  n1_0_0 -> ai3 [label="reminder (moves nobody)", style=dotted, color=grey40, fontcolor=grey40];
}
)dot");
}

// Choice 0 of node (0, 0, 0) goes to the end node (0, 0, 1), choice 1 outside the chapter, so
// each has its own edge.
TEST_F(GraphTest, AnotherCharactersForcedTriggerIntoTheScriptComesIn) {
    std::ostringstream o, e;
    // Calls the command line directly because Graph() is fixed to character 1. Nothing in
    // character 2's own script mentions the trigger; it has to be found in character 1's file in
    // the same content directory.
    ASSERT_EQ(CommandLine::Run({"graph", "--character", "2", "--content", dir_ / "content"}, o, e),
              0)
        << e.str();
    // One search string spans both lines, so the origin node must stand directly before its edge.
    EXPECT_NE(o.str().find("  from_ai1_n0_0_1 [label=\"character 1 A\\n(0, 0, 1) forced trigger\", "
                           "shape=ellipse, style=filled, fillcolor=thistle];\n  from_ai1_n0_0_1 -> "
                           "n1_0_3 [label=\"forced trigger (choice 1)\", style=bold, color=purple, "
                           "fontcolor=purple];\n"),
              std::string::npos)
        << o.str();
}

TEST(StoryGraphMarks, VideoChoicesWinsLossesAndTriggersIntoMissingNodes) {
    // Generic because each kind of node keeps its choices in a different type with the same field
    // names. Choice 0 goes to (0, 0, 1); choice 1 goes to section 5, which doesn't exist, so the
    // two can't merge and choice 0's edge can be checked alone.
    auto set = [](auto& p) {
        p.getOutStrOne = "x";
        p.tmpGOWhereOne.getGoLevelSpeakNumber = 1;
        p.getOutStrTwo = "y";
        p.tmpGOWhereTwo.GetGoLevel = 5;
    };
    struct Case {
        const char* name;
        int kind;
        // The character whose conversation is drawn; it decides whether a friend request is marked
        // as a video.
        int ai;
        int canWin;
        std::string edge;  // the edge of choice 0
        const char* end;   // the end node's label and frame
    };
    // Stops before the closing \l, since the video mark goes between the choice text and that \l.
    const std::string ending = " -> n0_0_1 [label=\"1: x";
    // CanWin 1 is a win, while 0 and 2 both count as a loss. The two friend requests differ in
    // character as well: with 4 the choice is marked as a video, with 1 it isn't. Several expected
    // strings are only the start of the real text, which is enough for a search.
    const std::vector<Case> cases = {
        {"text", 1, 4, 1, ending + "\\l\"];", "no reply, win\", peripheries=2, color=darkgreen"},
        {"point back", 2, 4, 0, ending + " [video]\\l\", color=blue, fontcolor=blue];",
         "no reply, loss\", peripheries=2, color=firebrick"},
        {"friend request", 3, 4, 2, ending + " [video]\\l\", color=blue", "no reply, loss"},
        {"friend request in character 1's conversation", 3, 1, 1, ending + "\\l\"];",
         "no reply, win"},
        {"special picture", 8, 4, 1, ending + " [video unless unlocked]\\l\", color=blue",
         "no reply, win"},
        {"forced trigger", 4, 4, 1, ending + "\\l\"];", "no reply, win"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerNumberConfig script;
        script.AiID = c.ai;
        script.tmpAllLeves.Allleves.resize(1);
        // The reference stays valid because no further section is added after this one.
        auto& nodes = script.tmpAllLeves.Allleves[0].allLevesSpeak.emplace_back().allSpeakData;
        nodes.resize(2);
        // All the choice-bearing parts are filled whatever the kind, so the graph must pick the
        // one that matches tmpEve and ignore the rest.
        nodes[0].tmpEve = static_cast<OutSpeakToEve>(c.kind);
        set(nodes[0].GoOutStr);
        set(nodes[0].tmpBackLinkToUi);
        set(nodes[0].tmpAddPlayerUI);
        set(nodes[0].tmpSpecialImageToSpeak);
        set(nodes[0].tmpCompelPlayerAi);
        // Both choices of the trigger move character 9 to a node its script does not have.
        for (auto* g : {&nodes[0].tmpCompelPlayerAi.tmpGOWhereOne,
                        &nodes[0].tmpCompelPlayerAi.tmpGOWhereTwo}) {
            // Filled for every case, too, which lets the check below show that only kind 4 draws a
            // trigger edge. Both choices share the target (0, 0, 4), hence one edge for "choices 1
            // and 2".
            g->PlayerIntID = 9;
            g->PlayerLeveKey = 0;
            g->PlayerSpeakTogo = 4;
        }
        nodes[1].tmpEve = OutSpeakToEve::无回复;
        nodes[1].DontGo.CanWin = c.canWin;
        PlayerNumberConfig nine;
        nine.tmpAiName = "N";
        // One chapter without sections: the chapter is found, but node (0, 0, 4) is not.
        nine.tmpAllLeves.Allleves.resize(1);
        // The label's number 9 comes from the trigger and the map key; nine.AiID is never set. The
        // map holds a plain pointer, so nine has to live through the call.
        const std::string dot = StoryGraph::Dot(script, {{9, &nine}});
        EXPECT_NE(dot.find("n0_0_0" + c.edge), std::string::npos) << dot;
        EXPECT_NE(dot.find(c.end), std::string::npos) << dot;
        // Comparing two booleans checks both directions: the edge is there for the forced trigger
        // and absent for the other kinds.
        EXPECT_EQ(dot.find("forced trigger (choices 1 and 2)") != std::string::npos, c.kind == 4)
            << dot;
        if (c.kind == 4) {
            EXPECT_NE(dot.find("ai9_n0_0_4 [label=\"character 9 N\\nchapter 0\\n(0, 0, 4) "
                               "missing\", shape=ellipse, style=filled, fillcolor=mistyrose, "
                               "color=red];"),
                      std::string::npos)
                << dot;
        }
    }
}

TEST(StoryGraphEscape, ContentTextCannotLeaveItsQuotedString) {
    struct Case {
        const char* in;
        // The limit in characters; 0 means no limit.
        size_t max;
        const char* out;
    };
    // A written \n passes through as a DOT line break, while the backslash in back\slash is
    // doubled. A real newline becomes \n, and tabs and other control characters are dropped. The
    // limit counts characters, not bytes: 你好世界 cut at 2 keeps two three-byte characters and adds
    // "...", whereas abc at 3 fits exactly and gains nothing.
    const std::vector<Case> cases = {
        {"plain", 0, "plain"},
        {"a \"quoted\" word", 0, "a \\\"quoted\\\" word"},
        {"back\\slash", 0, "back\\\\slash"},
        {"written\\nbreak", 0, "written\\nbreak"},
        {"real\nbreak", 0, "real\\nbreak"},
        {"tab\there\x01", 0, "tabhere"},
        {"\"];\nevil -> x [label=\"", 0, "\\\"];\\nevil -> x [label=\\\""},
        {"你好世界", 2, "你好..."},
        {"abc", 3, "abc"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StoryGraph::Escape(c.in, c.max), c.out) << c.in;
}

TEST_F(GraphTest, SvgComesFromGraphvizAndFailuresAreReported) {
    // The shell's command -v returns nonzero when dot isn't on the path; the test is then skipped,
    // not failed.
    if (std::system("command -v dot >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Graphviz dot is not installed (scripts/install-deps.sh)";
    std::string out, err;
    ASSERT_EQ(Graph({"--format", "svg", "-o", dir_ / "g.svg"}, out, err), 0) << err;
    const std::string svg = OrinChatTest::ReadFile(dir_ / "g.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    // Graphviz undoes the DOT escaping and writes the quotes again as XML entities, so this shows
    // the text survived both steps.
    EXPECT_NE(svg.find("Say &quot;hi&quot;"), std::string::npos);

    // No script for character 9 was written, so the command must exit with 1 and name the file it
    // lacked on the error stream.
    std::ostringstream o, e;
    EXPECT_EQ(CommandLine::Run({"graph", "--character", "9", "--content", dir_ / "content"}, o, e),
              1);
    EXPECT_NE(e.str().find("PlayerAi_9"), std::string::npos) << e.str();
}

}  // namespace
