// The message channel's per-frame cost: the main loop polls it every frame whether or not
// anything is in flight, and every answer goes through the receive table, the key routing and the
// JSON reader.
#include <benchmark/benchmark.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "OrinBasic/Common/NetMgr.h"
#include "OrinBasic/Common/RankConnect.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/NetService.h"

namespace {

using OrinBasic::Common::Bytes;
using OrinBasic::Common::NetMgr;

void UseShippedTables(Engine::World& world) {
    std::ifstream in(std::string(ORIN_SOURCE_DIR) + "/content/settings.json");
    const nlohmann::json settings = nlohmann::json::parse(in);
    for (const char* key : {NetMgr::kSendByteMapSetting, NetMgr::kRecvByteMapSetting})
        world.Service<Engine::Settings>().Override(key, settings.at(key).get<std::string>());
}

// An idle channel on the real transport: what every frame of the game pays.
void BM_IdleChannelPoll(benchmark::State& state) {
    Engine::World world;
    UseShippedTables(world);
    NetMgr net("http://127.0.0.1:1/GameStatic.asmx/GameStaticData");
    for (auto _ : state)
        net.OnUpdate();
}
BENCHMARK(BM_IdleChannelPoll);

// A ranking answer of `range(0)` entries, scrambled as the service sends it, through the answer
// path to the leaderboard client's list.
void BM_RankingAnswer(benchmark::State& state) {
    Engine::World world;
    UseShippedTables(world);
    world.Service<Engine::NetService>().SetTransport(std::make_unique<Engine::FakeTransport>());
    NetMgr net("http://127.0.0.1:1/x");
    OrinBasic::Common::RankConnect rank(net, 1, "1");
    size_t entries = 0;
    rank.afterGetResult = [&](const OrinBasic::Common::GameRankList* list) {
        entries += list ? list->list.size() : 0;
    };
    std::string text = "{\"list\":[";
    for (int i = 0; i < state.range(0); ++i)
        text +=
            std::string(i ? "," : "") + "{\"Rank\":" + std::to_string(i + 1) +
            ",\"NickName\":\"玩家" + std::to_string(i) +
            "\",\"Num\":12.5,\"CountryID\":86,\"Machine\":\"0123456789abcdef0123456789abcdef\"}";
    text +=
        "],\"UserRank\":3,\"UserNickName\":\"1\",\"UserNum\":1,\"UserCountryID\":1,\"RankType\":1}";
    const std::string key("\x26\x4e\0\0", 4);  // 20006, little-endian
    const std::string raw = key + text;
    Bytes answer(raw.begin(), raw.end());
    // Scrambled with the send table, which the receive table undoes.
    std::string problem;
    const NetMgr::ByteMap send = *NetMgr::ParseByteMap(
        world.Service<Engine::Settings>().GetString(NetMgr::kSendByteMapSetting), problem);
    for (uint8_t& b : answer)
        b = send[b];
    for (auto _ : state)
        net.OnDataCallBack("", answer);
    benchmark::DoNotOptimize(entries);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * answer.size()));
}
BENCHMARK(BM_RankingAnswer)->Arg(10)->Arg(100);

}  // namespace
