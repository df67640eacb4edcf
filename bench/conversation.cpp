// The conversation screen of one character restoring a long chapter: the save store holds 499
// replies of a 500-node chapter (50 sections of 10 text nodes, each reply going to the next
// node), so opening the screen rebuilds 499 character messages and 499 player replies instantly
// (all but those of the last 20 replies as data rows, see TranscriptWindow) and posts the last
// reply live. One iteration = opening the screen from its template and its first frame (start,
// the whole restore, layout) on the real screen and bubble templates.
//
// Counters: bubbles (rows in the transcript after the restore), peak_rss_kb (the process's
// peak so far), restore_heap_kb (heap held after the restore minus before the open),
// bytes_per_bubble (that heap over the bubbles) and settled_bytes_per_bubble (the same three
// seconds later, once the bubbles far above the view are kept as data). BM_ConversationRestore/N is
// the same restore of a chapter of N bubbles, with us_per_bubble (microseconds of one restore per
// bubble).
//
// BM_EightConversations*: one frame of a game with eight conversation screens running (each
// character's script typing and delivering on its own timers, seven of them off-screen at
// x 773) and the front one holding about 1,000 bubbles, split into its parts:
//   Update: World::Step without a renderer (input, starts, updates, delayed calls, tweens and
//           whatever layout became dirty);
//   Layout: the front transcript marked dirty and laid out again (CanvasSystem::RunLayout);
//   Draw:   the draw list built and drawn by the headless renderer (CanvasSystem::RunRender).
// BM_ConversationFrame/N: the whole frame, World::Step drawing headless, with N bubbles in front.
//
// BM_NodeObjects*: the object work every story node asks of the engine however little its story
// logic does, on the front screen of that game. BubblePair: the character's text bubble and the
// player's bubble instantiated from their templates into the transcript, one frame (their start
// and layout, with empty texts and no timeline), and both destroyed again. Panel: the reply panel
// shown, a frame, hidden, a frame. Together they are a floor under the cost of one node of the
// autoplay.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectMemory.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/render/RendererFactory.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/LayoutRebuilder.h"
#include "game/ads/RegisterAdsComponents.h"
#include "game/conversation/OpenConversationScreen.h"
#include "game/conversation/RegisterConversationComponents.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/RegisterGameCoreComponents.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSections = 50;
constexpr int kNodes = 10;
// The chapter of the long-chapter benchmarks: 500 nodes.
constexpr int kChapterNodes = kSections * kNodes;

double PeakRssKb() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

// The heap's blocks in use and the scene objects' own blocks (which the heap does not count).
size_t HeapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd + Engine::ObjectMemory::CurrentUsage().blockBytes;
}

void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// One chapter of `nodeCount` text nodes in sections of 10, each reply going to the next node.
nlohmann::json Story(int nodeCount) {
    nlohmann::json sections = nlohmann::json::array();
    const int sectionCount = (nodeCount + kNodes - 1) / kNodes;
    for (int s = 0; s < sectionCount; ++s) {
        nlohmann::json nodes = nlohmann::json::array();
        for (int n = 0; n < kNodes; ++n) {
            int ns = n + 1 < kNodes ? s : s + 1, nn = n + 1 < kNodes ? n + 1 : 0;
            nlohmann::json go = {{"GetGoLevel", ns}, {"getGoLevelSpeakNumber", nn}};
            nodes.push_back(
                {{"tmpEve", 1},
                 {"GoOutStr",
                  {{"AiSpeakOut", {"第" + std::to_string(s * kNodes + n) + "句话，今天天气不错"}},
                   {"getOutStrOne", "好"},
                   {"getOutStrOnes", "好的，我知道了"},
                   {"tmpGOWhereOne", go},
                   {"getOutStrTwo", "不"},
                   {"getOutStrOnes2", "不太好"},
                   {"tmpGOWhereTwo", go}}}});
        }
        sections.push_back(
            {{"timeToAiGoPlayer", 1}, {"timeToSpeakOut", 0.1}, {"allSpeakData", nodes}});
    }
    return {{"AiID", 1},
            {"tmpAiName", "小林"},
            {"tmpAllLeves", {{"Allleves", {{{"allLevesSpeak", sections}, {"timeToNext", 1}}}}}}};
}

// A content root with the real screen and bubble templates and a chapter of `nodeCount` nodes for
// each of eight characters.
class Content {
public:
    explicit Content(int nodeCount = kChapterNodes) : previous_(Engine::Resources::Root()) {
        root_ = fs::temp_directory_path() / ("orin-bench-conv-" + std::to_string(::getpid()));
        const fs::path source = fs::path(ORIN_SOURCE_DIR) / "content";
        for (const char* t : {"UISpeakToPlay", "UICanGo", "UIToAi", "UIToAiTuPian",
                              "UIToAiTuPianTwo", "UIToAiToHaoYou", "UIToPlayer"})
            Write(root_ / "UI/UIToSpeak" / (std::string(t) + ".prefab"),
                  Read(source / "UI/UIToSpeak" / (std::string(t) + ".prefab")));
        Write(root_ / "Scenes/Main.prefab", Read(source / "Scenes/Main.prefab"));
        Write(root_ / "UI/UIMainGoSpeaak/UIMainGoShow.prefab",
              R"({"name": "UIMainGoShow", "components": [{"type": "UImain"}]})");
        Write(root_ / "Config/Player_0.json", R"({"AiTimeToGetSpeakS": 0.5})");
        Write(root_ / "Config/Load_0.json", "{}");
        for (int id = 1; id <= 8; ++id) {
            nlohmann::json story = Story(nodeCount);
            story["AiID"] = id;
            Write(root_ / ("Config/AllAi/PlayerAi_" + std::to_string(id) + ".json"), story.dump());
        }
        Engine::Resources::SetRoot(root_.string());
    }
    ~Content() {
        Engine::Resources::SetRoot(previous_);
        std::error_code ec;
        fs::remove_all(root_, ec);
    }

private:
    std::string previous_;
    fs::path root_;
};

// The reply list of the first `count` nodes of the chapter.
std::string SavedReplies(int count = kChapterNodes - 1) {
    std::string list;
    for (int i = 0; i < count; ++i) {
        if (!list.empty()) list += "|";
        list += "0_" + std::to_string(i / kNodes) + "_" + std::to_string(i % kNodes);
    }
    return list;
}

// Opens character 1's screen on a save of `replies` replies of its chapter, the restore timed;
// sets the counters of the last iteration: the transcript's bubbles, the heap the restore held
// (in all and per bubble) and the process's peak.
void RestoreChapter(benchmark::State& state, int replies) {
    Engine::Log::SetStderrEnabled(false);
    Content content(replies + 1);
    RegisterGameCoreComponents();
    RegisterAdsComponents();
    RegisterConversationComponents();
    const std::string list = SavedReplies(replies);
    size_t bubbles = 0;
    double heap = 0, settledHeap = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Engine::MemoryKeyValueStore store;
        FenAllData::SetStore(&store);
        auto world = std::make_unique<Engine::World>(std::make_unique<Engine::VirtualClock>(
            *Engine::DateTime::Parse("2026-05-01 08:00:00")));
        world->Service<Engine::Settings>().Override("ads.init_succeeds", "false");
        Engine::Templates::Instantiate("Scenes/Main");
        world->Step();
        store.SetString("PlayerIDLevel_1_0", list);
        store.SetString("PlayerInNowLeves_1", "0|" + list);
        const size_t before = HeapInUse();
        state.ResumeTiming();

        UI_SpeakToPlay* screen = OpenConversationScreen(*GameMain::Ins, 1, false);
        world->Step();

        state.PauseTiming();
        bubbles = screen ? screen->IteamSpeakFater->gameObject()->childCount() : 0;
        heap = static_cast<double>(HeapInUse()) - static_cast<double>(before);
        // Three seconds on: every restored bubble has settled and those far above the view are
        // kept as data.
        world->Advance(3.0);
        settledHeap = static_cast<double>(HeapInUse()) - static_cast<double>(before);
        world.reset();
        FenAllData::SetStore(nullptr);
        state.ResumeTiming();
    }
    state.counters["bubbles"] = static_cast<double>(bubbles);
    state.counters["restore_heap_kb"] = heap / 1024.0;
    state.counters["bytes_per_bubble"] = bubbles ? heap / static_cast<double>(bubbles) : 0;
    state.counters["settled_bytes_per_bubble"] =
        bubbles ? settledHeap / static_cast<double>(bubbles) : 0;
    state.counters["peak_rss_kb"] = PeakRssKb();
    Engine::Log::SetStderrEnabled(true);
}

void BM_RestoreLongChapter(benchmark::State& state) {
    RestoreChapter(state, kChapterNodes - 1);
}
BENCHMARK(BM_RestoreLongChapter)->Unit(benchmark::kMillisecond);

// BM_ConversationRestore/N: the restore of a chapter of N bubbles (N/2 replies, each a character
// and a player bubble); us_per_bubble is the time of one restore over its bubbles.
void BM_ConversationRestore(benchmark::State& state) {
    RestoreChapter(state, static_cast<int>(state.range(0)) / 2);
    if (const double bubbles = state.counters["bubbles"]; bubbles > 0)
        state.counters["us_per_bubble"] =
            benchmark::Counter(1e-6 * bubbles, benchmark::Counter::kIsIterationInvariantRate |
                                                   benchmark::Counter::kInvert);
}
BENCHMARK(BM_ConversationRestore)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(5000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Eight running conversations; character 1 in front with the long restored chapter, the others
// in the middle of their first section (each restored with a few replies, then live).
struct EightConversations {
    Content content;
    Engine::MemoryKeyValueStore store;
    std::unique_ptr<Engine::World> world;
    std::unique_ptr<Engine::Renderer> renderer;
    UI_SpeakToPlay* front = nullptr;

    // `replies` replies restored in the front chapter: about twice as many bubbles.
    explicit EightConversations(int replies = kChapterNodes - 1) : content(replies + 1) {
        Engine::Log::SetStderrEnabled(false);
        RegisterGameCoreComponents();
        RegisterAdsComponents();
        RegisterConversationComponents();
        FenAllData::SetStore(&store);
        world = std::make_unique<Engine::World>(std::make_unique<Engine::VirtualClock>(
            *Engine::DateTime::Parse("2026-05-01 08:00:00")));
        world->Service<Engine::Settings>().Override("ads.init_succeeds", "false");
        Engine::Templates::Instantiate("Scenes/Main");
        world->Step();
        const std::string list = SavedReplies(replies);
        store.SetString("PlayerIDLevel_1_0", list);
        store.SetString("PlayerInNowLeves_1", "0|" + list);
        for (int id = 2; id <= 8; ++id) {
            store.SetString("PlayerIDLevel_" + std::to_string(id) + "_0", "0_0_0|0_0_1");
            store.SetString("PlayerInNowLeves_" + std::to_string(id), "0|0_0_0|0_0_1");
        }
        for (int id = 8; id >= 1; --id) {
            UI_SpeakToPlay* screen = OpenConversationScreen(*GameMain::Ins, id, id == 1);
            if (id == 1) front = screen;
        }
        world->Advance(1.0);
        renderer = Engine::CreateRenderer(Engine::RendererKind::Headless, 750, 1334);
    }
    ~EightConversations() {
        world->Service<Engine::CanvasSystem>().SetRenderer(nullptr);
        world.reset();
        FenAllData::SetStore(nullptr);
        Engine::Log::SetStderrEnabled(true);
    }
    void Count(benchmark::State& state) const {
        state.counters["front_bubbles"] =
            front ? static_cast<double>(front->IteamSpeakFater->gameObject()->childCount()) : 0;
        state.counters["peak_rss_kb"] = PeakRssKb();
    }
};

void BM_EightConversationsUpdate(benchmark::State& state) {
    EightConversations game;
    for (auto _ : state)
        game.world->Step();
    game.Count(state);
}
BENCHMARK(BM_EightConversationsUpdate)->Unit(benchmark::kMillisecond);

void BM_EightConversationsLayout(benchmark::State& state) {
    EightConversations game;
    auto& canvas = game.world->Service<Engine::CanvasSystem>();
    Engine::RectTransform* column = game.front->IteamSpeakFater->rectTransform();
    for (auto _ : state) {
        Engine::LayoutRebuilder::MarkLayoutForRebuild(column);
        canvas.RunLayout();
    }
    game.Count(state);
}
BENCHMARK(BM_EightConversationsLayout)->Unit(benchmark::kMillisecond);

void BM_EightConversationsDraw(benchmark::State& state) {
    EightConversations game;
    auto& canvas = game.world->Service<Engine::CanvasSystem>();
    canvas.SetRenderer(game.renderer.get());
    canvas.RunRender();  // text textures of the first frame
    for (auto _ : state)
        canvas.RunRender();
    game.Count(state);
}
BENCHMARK(BM_EightConversationsDraw)->Unit(benchmark::kMillisecond);

// BM_ConversationFrame/N: one whole frame (World::Step with the headless renderer drawing) of the
// game of eight with N bubbles in the front conversation.
void BM_ConversationFrame(benchmark::State& state) {
    EightConversations game(static_cast<int>(state.range(0)) / 2);
    game.world->Service<Engine::CanvasSystem>().SetRenderer(game.renderer.get());
    game.world->Step();  // text textures of the first frame
    for (auto _ : state)
        game.world->Step();
    game.Count(state);
}
BENCHMARK(BM_ConversationFrame)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

void BM_NodeObjectsBubblePair(benchmark::State& state) {
    EightConversations game;
    Engine::GameObject* column = game.front->IteamSpeakFater->gameObject();
    for (auto _ : state) {
        Engine::GameObject* character =
            Engine::Templates::Instantiate("UI/UIToSpeak/UIToAi", column);
        Engine::GameObject* player =
            Engine::Templates::Instantiate("UI/UIToSpeak/UIToPlayer", column);
        game.world->DestroyImmediate(player);
        game.world->DestroyImmediate(character);
    }
    game.Count(state);
}
BENCHMARK(BM_NodeObjectsBubblePair)->Unit(benchmark::kMicrosecond);

void BM_NodeObjectsPanel(benchmark::State& state) {
    EightConversations game;
    Engine::GameObject* panel = game.front->tmpCanGo->gameObject();
    for (auto _ : state) {
        panel->SetActive(true);
        game.world->Step();
        panel->SetActive(false);
        game.world->Step();
    }
    game.Count(state);
}
BENCHMARK(BM_NodeObjectsPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
