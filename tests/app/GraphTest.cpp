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
#include "tests/app/AppTestSupport.h"

namespace {

using namespace OrinChat;
using nlohmann::json;
using OrinChatTest::LogCapture;
using OrinChatTest::TempDir;

json Go(int s, int n) {
    return {{"GetGoLevel", s}, {"getGoLevelSpeakNumber", n}};
}

// Chapter 0: a text node whose choices go to (0,1) and outside the chapter, a forced trigger
// into character 2, a friend request with one choice and a chapter end; chapter 1: a reminder
// of character 3 and a breakpoint.
json Fixture() {
    json text = {{"tmpEve", 1},
                 {"GoOutStr",
                  {{"AiSpeakOut", {"Say \"hi\"\\nnow", "second"}},
                   {"getOutStrOne", "yes"},
                   {"tmpGOWhereOne", Go(0, 1)},
                   {"getOutStrTwo", "no"},
                   {"tmpGOWhereTwo", Go(4, 0)}}}};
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
    json friendRequest = {{"tmpEve", 3},
                          {"tmpAddPlayerUI",
                           {{"AddAiId", 5},
                            {"getOutStrOne", "add"},
                            {"tmpGOWhereOne", Go(0, 3)},
                            {"getOutStrTwo", "later"},
                            {"tmpGOWhereTwo", Go(-1, 0)}}}};
    json end = {{"tmpEve", 7}, {"DontGo", {{"AiSpeakOut", {"bye"}}, {"CanWin", 1}}}};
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
    json chapter0 = {{"LevesToOther", "One"}, {"allLevesSpeak", json::array()}};
    chapter0["allLevesSpeak"].push_back({{"allSpeakData", {text, forced, friendRequest, end}}});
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
    }
    void TearDown() override { Engine::Resources::SetRoot(ORIN_SOURCE_DIR "/content"); }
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
    EXPECT_EQ(out, R"dot(digraph "character 1" {
  graph [rankdir=TB, fontname="Noto Sans CJK SC", label="character 1 A"];
  node [shape=box, style=rounded, fontname="Noto Sans CJK SC", fontsize=10];
  edge [fontname="Noto Sans CJK SC", fontsize=9];
  subgraph cluster_0 {
    label="chapter 0 One";
    n0_0_0 [label="(0, 0, 0) text\nSay \"hi\"\nnow"];
    missing_0_4_0 [label="missing (0, 4, 0)", color=red, fontcolor=red];
    n0_0_1 [label="(0, 0, 1) forced trigger\ngo"];
    n0_0_2 [label="(0, 0, 2) friend request\nadds character 5"];
    n0_0_3 [label="(0, 0, 3) no reply\nbye", peripheries=2];
  }
  subgraph cluster_1 {
    label="chapter 1";
    n1_0_0 [label="(1, 0, 0) reminder\nping"];
    n1_0_1 [label="(1, 0, 1) breakpoint", style="rounded,dashed"];
  }
  n0_0_0 -> n0_0_1 [label="yes"];
  n0_0_0 -> missing_0_4_0 [label="no"];
  n0_0_1 -> n0_0_2 [label="a"];
  n0_0_1 -> n0_0_2 [label="b"];
  ai2_n1_0_3 [label="character 2 (1, 0, 3)", shape=ellipse, style=filled, fillcolor=lightgrey];
  n0_0_1 -> ai2_n1_0_3 [label="forced trigger", style=dotted];
  n0_0_2 -> n0_0_3 [label="add"];
  ai5_n0_0_0 [label="character 5 (0, 0, 0)", shape=ellipse, style=filled, fillcolor=lightgrey];
  n0_0_2 -> ai5_n0_0_0 [label="friend request", style=dotted];
  n0_0_3 -> n1_0_0 [label="next chapter", style=dashed];
  n1_0_0 -> n1_0_1 [label="ok"];
  n1_0_0 -> n1_0_1 [label="ok2"];
  ai3 [label="character 3", shape=ellipse, style=filled, fillcolor=lightgrey];
  n1_0_0 -> ai3 [label="reminder", style=dotted];
}
)dot");
}

TEST(StoryGraphEscape, ContentTextCannotLeaveItsQuotedString) {
    struct Case {
        const char* in;
        size_t max;
        const char* out;
    };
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
    if (std::system("command -v dot >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "Graphviz dot is not installed (scripts/install-deps.sh)";
    std::string out, err;
    ASSERT_EQ(Graph({"--format", "svg", "-o", dir_ / "g.svg"}, out, err), 0) << err;
    const std::string svg = OrinChatTest::ReadFile(dir_ / "g.svg");
    EXPECT_NE(svg.find("<svg"), std::string::npos);
    EXPECT_NE(svg.find("Say &quot;hi&quot;"), std::string::npos);

    std::ostringstream o, e;
    EXPECT_EQ(CommandLine::Run({"graph", "--character", "9", "--content", dir_ / "content"}, o, e),
              1);
    EXPECT_NE(e.str().find("PlayerAi_9"), std::string::npos) << e.str();
}

}  // namespace
