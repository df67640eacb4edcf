// One frame of the hub with eight conversations running behind it: the shipped content, whose
// start characters 1, 2, 7 and 8 are listed at the first start, plus four more characters added
// to the messages list (3, and copies of character 2's script as 4, 5 and 6), so eight
// conversation screens run their scripts off-screen at x 773 while the hub is in front. One
// iteration = World::Step: input, starts, the hub's and the screens' updates, delayed calls,
// tweens and layout, and with draw:1 the frame drawn by the headless renderer.
//
// Counters: conversations (screens in the hub's map), peak_rss_kb (the process's peak so far).
#include <benchmark/benchmark.h>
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
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/render/RendererFactory.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/ui/CanvasSystem.h"
#include "game/ads/RegisterAdsComponents.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/RegisterGameCoreComponents.h"
#include "game/social/RegisterSocialComponents.h"
#include "game/social/ceshisMain.h"

namespace {

namespace fs = std::filesystem;

double PeakRssKb() {
    struct rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss);
}

// A temporary copy of the shipped content with the extra characters' scripts.
class Content {
public:
    Content() : previous_(Engine::Resources::Root()) {
        std::string pattern = (fs::temp_directory_path() / "orin-hub-bench-XXXXXX").string();
        root_ = mkdtemp(pattern.data());
        fs::copy(ORIN_SOURCE_DIR "/content", root_, fs::copy_options::recursive);
        std::ifstream in(root_ / "Config/AllAi/PlayerAi_2.json", std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        const nlohmann::json script = nlohmann::json::parse(ss.str(), nullptr, true, true);
        for (int id : {4, 5, 6}) {
            nlohmann::json copy = script;
            copy["AiID"] = id;
            std::ofstream(root_ / ("Config/AllAi/PlayerAi_" + std::to_string(id) + ".json"))
                << copy.dump();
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

void BM_HubFrameWithEightConversations(benchmark::State& state) {
    Engine::Log::SetStderrEnabled(false);
    RegisterGameCoreComponents();
    RegisterAdsComponents();
    RegisterSocialComponents();
    Content content;
    Engine::MemoryKeyValueStore store;
    FenAllData::SetStore(&store);
    auto world = std::make_unique<Engine::World>(
        std::make_unique<Engine::VirtualClock>(*Engine::DateTime::Parse("2026-05-01 08:00:00")));
    world->Service<Engine::Settings>().Override("ads.init_succeeds", "false");
    Engine::Templates::Instantiate("Scenes/Main");
    world->Step();
    auto* hub = dynamic_cast<ceshisMain*>(GameMain::Ins->tmpADDpLAYCeShi);
    for (int id : {3, 4, 5, 6})
        if (hub) hub->AddLoadOneLeves(id);
    world->Advance(3.0);
    auto renderer = Engine::CreateRenderer(Engine::RendererKind::Headless, 750, 1334);
    auto& canvas = world->Service<Engine::CanvasSystem>();
    if (state.range(0) != 0) canvas.SetRenderer(renderer.get());
    world->Step();  // text textures of the first drawn frame
    for (auto _ : state)
        world->Step();
    state.counters["conversations"] =
        hub ? static_cast<double>(hub->tmpAllSpeakToPlayer.size()) : 0;
    state.counters["peak_rss_kb"] = PeakRssKb();
    canvas.SetRenderer(nullptr);
    world.reset();
    FenAllData::SetStore(nullptr);
    Engine::Log::SetStderrEnabled(true);
}
BENCHMARK(BM_HubFrameWithEightConversations)
    ->ArgName("draw")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
