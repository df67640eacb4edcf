// `orin-chat lint` over story content, whole runs (reading, checking, the unused-picture walk):
//   BM_LintShipped:      the repository's content/ folder.
//   BM_LintGenerated/N:  a generated folder with one script of N text nodes (chapters of 10
//                        sections of 10 nodes, each node going on to the next, each chapter
//                        ending in a no-reply node), its profile and the screen templates.
// Counters: nodes_per_second for the generated script, problems (should be 0 on generated
// content).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/core/Define.h"
#include "game/tools/ContentLint.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// Creates the missing parent folders first, because an ofstream does not make them. The temporary
// stream is flushed and closed at the end of the statement, so the file is complete before the
// linter reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Both replies share one target, so whichever is picked leads to node `next` of section
// `nextSection`. That keeps the generated story a single chain.
Json TextNode(int n, int section, int next, int nextSection) {
    Json go = {{"GetGoLevel", nextSection}, {"getGoLevelSpeakNumber", next}};
    return {{"NumberToAi", n},
            {"tmpEve", "文字"},
            {"GoOutStr",
             {{"AiSpeakOut", {"line " + std::to_string(section) + "/" + std::to_string(n)}},
              {"getOutStrOne", "a"},
              {"getOutStrOnes", "a"},
              {"tmpGOWhereOne", go},
              {"getOutStrTwo", "b"},
              {"getOutStrOnes2", "b"},
              {"tmpGOWhereTwo", go}}}};
}

// Builds the content folder and returns its path; the caller has to delete it. The process id and
// node count in the name keep concurrent runs and different sizes apart.
fs::path Generate(int nodes) {
    fs::path root = fs::temp_directory_path() /
                    ("orin-bench-lint-" + std::to_string(::getpid()) + "-" + std::to_string(nodes));
    // Clears leftovers under the same name, so stale files cannot add to the linted content.
    fs::remove_all(root);
    const int perSection = 10, perChapter = 10;
    Json chapters = Json::array();
    // `made` counts nodes across the whole script and stops all three loops, so the last chapter
    // or section may be short. 500 nodes give 5 chapters, 250 give two full ones and a third with
    // 5 sections.
    for (int made = 0, c = 0; made < nodes; ++c) {
        Json sections = Json::array();
        for (int s = 0; s < perChapter && made < nodes; ++s) {
            Json list = Json::array();
            for (int n = 0; n < perSection && made < nodes; ++n, ++made) {
                bool lastOfChapter = s == perChapter - 1 && n == perSection - 1;
                // Ends the chain when the script stops inside a chapter. With 250 nodes, the last
                // one is node 9 of section 4 in chapter 2; a reply there would point to section 5,
                // which is never generated.
                bool last = made + 1 == nodes;
                if (lastOfChapter || last) {
                    list.push_back(
                        {{"NumberToAi", n},
                         {"tmpEve", 7},
                         {"DontGo",
                          {{"AiSpeakOut", {"end"}}, {"CanShowWin", true}, {"CanWin", 1}}}});
                } else if (n == perSection - 1) {
                    // Crosses into the next section: node 9 of section 3 goes to node 0 of section
                    // 4. That section exists, since the final node of a chapter or script took the
                    // branch above.
                    list.push_back(TextNode(n, s, 0, s + 1));
                } else {
                    list.push_back(TextNode(n, s, n + 1, s));
                }
            }
            sections.push_back({{"LevelNumber", s},
                                {"timeToSpeakOut", 0},
                                {"timeToAiGoPlayer", 0},
                                {"allSpeakData", list}});
        }
        chapters.push_back(
            {{"key", c}, {"NumberToDian", 10}, {"timeToNext", 1}, {"allLevesSpeak", sections}});
    }
    Json script = {{"AiID", 1},          {"tmpAiKey", 1},
                   {"tmpAiHandSpr", ""}, {"tmpAiName", "A"},
                   {"tmpCanShow", "hi"}, {"tmpAllLeves", {{"Allleves", chapters}}}};
    Write(root / "Config/AllAi/PlayerAi_1.json", script.dump());
    Write(root / "Config/Player_0.json",
          R"({"AIhand": "", "TimeToAdd": 60, "Dian": 5, "Dians": 30, "AiTimeToGetSpeakS": 0.8,
              "AiNumberToPlaye": 1})");
    Write(root / "Config/Load_0.json",
          R"({"LoadTime": 1, "LoadNumber": 1, "Playtime": 1, "HomeSprite": "",
              "SchoolSprite": "", "BrotherSprite": ""})");
    Write(root / "Config/AiShowLook/PlayerShow_1.json",
          R"({"Name": "A", "AIhand": "", "AIbeijingmohu": "", "AIbeijing": "", "AIbeijingBig": "",
              "AIxingge": "", "AINianLing": 20, "AIdongxi": "", "AIxingbie": "", "ZHANGHAO": "1"})");
    // File names come from the same Define constants through NormalizeQuiet, so they follow a
    // changed path. Its result is dereferenced unchecked, so each path listed here must normalize.
    for (const char* path :
         {Define::UIMain, Define::UIMainButton, Define::UIToSpeak, Define::UIToPlayer,
          Define::UIToAi, Define::UIMainButton2, Define::UIToAiTuPian, Define::UIToAiTuPian2,
          Define::UIToAiJiaHaoYou, Define::UIMainButton3, Define::UIImageToTiXIng,
          Define::UIImageToxinxi, Define::UIPanelToDian, Define::UICanGoShowText,
          Define::UIGoToShowOther, Define::UIGoToShowWin, Define::UIToAiTuPianTe,
          Define::UIShowTwoFuJin, Define::UIImageSueen})
        Write(root / (*Engine::Resources::NormalizeQuiet(path) + ".prefab"), "{}");
    return root;
}

void BM_LintShipped(benchmark::State& state) {
    const std::string root = std::string(ORIN_SOURCE_DIR) + "/content";
    size_t problems = 0;
    // Building and destroying the report are both timed. The problem count is overwritten on each
    // pass, so the counter shows the last run.
    for (auto _ : state) {
        ContentLint::Report report = ContentLint::Run(root);
        problems = report.problems.size();
        benchmark::DoNotOptimize(report);
    }
    state.counters["problems"] = double(problems);
}
BENCHMARK(BM_LintShipped)->Unit(benchmark::kMillisecond);

// The folder is generated before the loop and removed after it, so neither is timed. The library
// may call this function several times while it settles on an iteration count, and each call
// generates afresh.
void BM_LintGenerated(benchmark::State& state) {
    const int nodes = int(state.range(0));
    fs::path root = Generate(nodes);
    size_t problems = 0;
    for (auto _ : state) {
        ContentLint::Report report = ContentLint::Run(root.string());
        problems = report.problems.size();
        benchmark::DoNotOptimize(report);
    }
    state.counters["problems"] = double(problems);
    // kIsRate divides the total by the measured time: 500 nodes over 40 iterations in 2 s gives
    // 10,000 per second.
    state.counters["nodes_per_second"] =
        benchmark::Counter(double(nodes) * double(state.iterations()), benchmark::Counter::kIsRate);
    fs::remove_all(root);
}
// The sizes differ tenfold, so a clearly lower nodes_per_second at 5000 means that the cost grows
// faster than the script.
BENCHMARK(BM_LintGenerated)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
