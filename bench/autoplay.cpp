// Autoplay through the real conversation engine, headless, on the clock that jumps to the next
// scheduled event.
//
// BM_AutoplayShippedFirst: one whole autoplay of the shipped content with the policy `first`
//   (every start character, friend requests, videos and chapter ends), wall time per run.
// BM_AutoplayGenerated/N: one autoplay of a generated script of N nodes, the only character's, in
//   chapters of 100 nodes (see Generated: node i has 1 + (i mod 3) lines and two replies, to the
//   next node and the one after it; the policy `first` plays every node). scripts/bench-peers.sh
//   plays a story of the same shape with a logic-only runtime and prints the ratio. Counters:
//   nodes/s delivered and bubbles/s shown.
// BM_LoadGenerated: loading the 5,000-node script through the game's record loader (cache dropped
//   before each iteration, outside the timing). Counters: record_heap_kb (heap held by the loaded
//   record), peak_rss_kb (the process's peak while loading: the high-water mark is reset after
//   the script is generated, so the generator's own tree does not count; it includes what the
//   process held before, such as the fonts the autoplays before it opened) and load_rss_kb (that
//   peak above what was resident when loading began: the memory the load itself took).
// BM_LoadGeneratedParse and BM_LoadGeneratedRead: the two halves of that load, parsing the file's
//   text with simdjson into a kept parser's tape (as the loader does) and reading the tape into
//   the record through the field tables.
// BM_LoadGeneratedParseTree: parsing the text into a nlohmann tree (and dropping the tree), the
//   loader's way for a text simdjson refuses, such as a hand-written file with comments.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include "app/Autoplay.h"
#include "engine/assets/ContentFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/JsonFields.h"
#include "engine/core/Log.h"
#include "game/core/StoryRecords.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Nodes per chapter of the generated script (two sections of 50), as a story is cut into chapters.
constexpr int kChapterNodes = 100, kSectionNodes = 50;

json Go(int s, int n) {
    return {{"GetGoLevel", s}, {"getGoLevelSpeakNumber", n}};
}

// A script of `nodeCount` nodes in chapters of 100 (two sections of 50), shaped like the story
// the logic-only peer plays: node i has 1 + (i mod 3) character lines and two replies, the first
// going to the next node and the second to the node after next (within the chapter: the node
// after a chapter's last but one is its end). Each chapter's last node ends it.
json Generated(int nodeCount) {
    json chapters = json::array();
    for (int first = 0, c = 0; first < nodeCount; first += kChapterNodes, ++c) {
        const int count = std::min(kChapterNodes, nodeCount - first);
        const auto at = [](int k) { return Go(k / kSectionNodes, k % kSectionNodes); };
        json sections = json::array();
        for (int k = 0; k < count; ++k) {
            if (k % kSectionNodes == 0)
                sections.push_back({{"LevelNumber", k / kSectionNodes},
                                    {"timeToAiGoPlayer", 1},
                                    {"timeToSpeakOut", 0.05},
                                    {"allSpeakData", json::array()}});
            json& nodes = sections.back()["allSpeakData"];
            const int n = k % kSectionNodes;
            if (k == count - 1) {
                nodes.push_back({{"NumberToAi", n},
                                 {"tmpEve", 7},
                                 {"DontGo", {{"AiSpeakOut", {"end"}}, {"CanWin", 1}}}});
                continue;
            }
            const int i = first + k;
            json lines = json::array();
            for (int l = 0; l < 1 + i % 3; ++l)
                lines.push_back("node " + std::to_string(i) + " line " + std::to_string(l));
            nodes.push_back({{"NumberToAi", n},
                             {"tmpEve", 1},
                             {"GoOutStr",
                              {{"AiSpeakOut", lines},
                               {"getOutStrOne", "a"},
                               {"getOutStrOnes", "A"},
                               {"tmpGOWhereOne", at(k + 1)},
                               {"getOutStrTwo", "b"},
                               {"getOutStrOnes2", "B"},
                               {"tmpGOWhereTwo", at(std::min(k + 2, count - 1))}}}});
        }
        chapters.push_back(
            {{"key", c}, {"allLevesSpeak", sections}, {"NumberToDian", 0}, {"timeToNext", 1}});
    }
    return {{"AiID", 1},
            {"tmpAiKey", 101},
            {"tmpAiName", "G"},
            {"tmpAllLeves", {{"Allleves", chapters}}}};
}

// The generated content folders, removed when the process ends.
struct Scratch {
    std::vector<fs::path> dirs;
    ~Scratch() {
        std::error_code ec;
        for (const fs::path& dir : dirs)
            fs::remove_all(dir, ec);
    }
};
Scratch scratch;

// The shipped content with a generated script of `nodeCount` nodes as character 1's, and no other
// script; made once per process and size.
std::string GeneratedContent(int nodeCount) {
    fs::path root = fs::temp_directory_path() / ("orin-bench-autoplay-" + std::to_string(getpid()) +
                                                 "-" + std::to_string(nodeCount));
    if (fs::exists(root)) return root.string();
    scratch.dirs.push_back(root);
    fs::copy(fs::path(ORIN_SOURCE_DIR) / "content", root, fs::copy_options::recursive);
    fs::remove_all(root / "Config/AllAi");
    fs::create_directories(root / "Config/AllAi");
    std::ofstream(root / "Config/AllAi/PlayerAi_1.json") << Generated(nodeCount).dump();
    return root.string();
}

void BM_AutoplayShippedFirst(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    OrinChat::AutoplayOptions options;
    options.contentDir = std::string(ORIN_SOURCE_DIR) + "/content";
    size_t nodes = 0;
    for (auto _ : state) {
        OrinChat::AutoplayReport report = OrinChat::Autoplay(options).Run(nullptr);
        nodes = report.delivered.size();
    }
    state.counters["nodes"] = static_cast<double>(nodes);
    Engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_AutoplayShippedFirst)->Unit(benchmark::kMillisecond);

void BM_AutoplayGenerated(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    OrinChat::AutoplayOptions options;
    const int nodeCount = static_cast<int>(state.range(0));
    options.contentDir = GeneratedContent(nodeCount);
    double nodes = 0, bubbles = 0;
    for (auto _ : state) {
        OrinChat::AutoplayReport report = OrinChat::Autoplay(options).Run(nullptr);
        nodes += static_cast<double>(report.delivered.size());
        bubbles += static_cast<double>(report.bubbles);
        if (report.delivered.size() != static_cast<size_t>(nodeCount))
            state.SkipWithError("not every generated node was delivered");
    }
    state.counters["nodes/s"] = benchmark::Counter(nodes, benchmark::Counter::kIsRate);
    state.counters["bubbles/s"] = benchmark::Counter(bubbles, benchmark::Counter::kIsRate);
    Engine::Log::SetStderrEnabled(true);
}
// 500 and 5,000 nodes: the one conversation's transcript grows with every node.
BENCHMARK(BM_AutoplayGenerated)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1);

// Starts the process's peak resident size afresh (Linux: writing 5 to clear_refs), so that a peak
// read later covers only what ran since.
void ResetPeakRss() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// A line of /proc/self/status in kB ("VmHWM:", "VmRSS:"); 0 when it is not there.
double StatusKb(const char* name) {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name, 0) == 0) return std::stod(line.substr(std::strlen(name)));
    return 0;
}

// The process's peak resident size in kB since the last reset.
double PeakRssKb() {
    if (double peak = StatusKb("VmHWM:"); peak > 0) return peak;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

std::string GeneratedScriptText() {
    std::ifstream file(fs::path(GeneratedContent(5000)) / "Config/AllAi/PlayerAi_1.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

void BM_LoadGenerated(benchmark::State& state) {
    Engine::Resources::SetRoot(GeneratedContent(5000));
    // What the benchmarks before this one loaded (the autoplays' pictures and templates stay
    // cached for the same folder) and the generator's freed tree go back to the system first,
    // so the peak is the load's.
    Engine::Resources::ClearCache();
    malloc_trim(0);
    ResetPeakRss();
    const double resident = StatusKb("VmRSS:");
    double held = 0;
    for (auto _ : state) {
        // Dropping the previous record is not part of loading.
        state.PauseTiming();
        Engine::Resources::ClearCache();
        state.ResumeTiming();
        const size_t before = mallinfo2().uordblks;
        auto script = StoryRecords::LoadScript(1);
        held = static_cast<double>(mallinfo2().uordblks - before);
        benchmark::DoNotOptimize(script);
        if (!script) state.SkipWithError("the generated script did not load");
    }
    state.counters["record_heap_kb"] = held / 1024;
    state.counters["peak_rss_kb"] = PeakRssKb();
    state.counters["load_rss_kb"] = PeakRssKb() - resident;
}
BENCHMARK(BM_LoadGenerated)->Unit(benchmark::kMillisecond);

// A parser kept across iterations with the loader's nesting limit, as the loader keeps one.
simdjson::dom::parser& KeptParser() {
    static simdjson::dom::parser parser;
    if (parser.max_depth() != Engine::ContentFile::kMaxJsonDepth &&
        parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY,
                        Engine::ContentFile::kMaxJsonDepth) != simdjson::SUCCESS)
        std::abort();
    return parser;
}

void BM_LoadGeneratedParse(benchmark::State& state) {
    const std::string text = GeneratedScriptText();
    for (auto _ : state) {
        simdjson::dom::element root;
        if (KeptParser().parse(text).get(root) != simdjson::SUCCESS)
            state.SkipWithError("the generated script did not parse");
        benchmark::DoNotOptimize(root);
    }
}
BENCHMARK(BM_LoadGeneratedParse)->Unit(benchmark::kMillisecond);

void BM_LoadGeneratedParseTree(benchmark::State& state) {
    const std::string text = GeneratedScriptText();
    for (auto _ : state) {
        std::string error;
        auto tree = Engine::ContentFile::ParseJson(text, error);
        if (!tree) state.SkipWithError("the generated script did not parse");
        benchmark::DoNotOptimize(tree);
    }
}
BENCHMARK(BM_LoadGeneratedParseTree)->Unit(benchmark::kMillisecond);

void BM_LoadGeneratedRead(benchmark::State& state) {
    const std::string text = GeneratedScriptText();
    simdjson::dom::element root;
    if (KeptParser().parse(text).get(root) != simdjson::SUCCESS) {
        state.SkipWithError("the generated script did not parse");
        return;
    }
    for (auto _ : state) {
        auto record = std::make_unique<PlayerNumberConfig>();
        Engine::JsonReadContext context;
        if (!Engine::ReadJson(Engine::TypeOf<PlayerNumberConfig>(), record.get(), root, context))
            state.SkipWithError("the generated script did not read");
        benchmark::DoNotOptimize(record);
        state.PauseTiming();
        record.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_LoadGeneratedRead)->Unit(benchmark::kMillisecond);

}  // namespace
