// Fuzzes the message channel's answer path: the bytes a statistics service sends back, through
// the receive table, the key routing and the leaderboard client's readers. The first input byte
// chooses a transport error (its text is the rest) or an answer (the rest is the answer body).
// No network is used: the manager runs on a fake transport.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "OrinBasic/Common/NetMgr.h"
#include "OrinBasic/Common/RankConnect.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/NetService.h"

namespace {

// The table of the shipped settings: b -> (b * 167 + 89) mod 256, and its inverse.
std::string Table(bool inverse) {
    uint8_t map[256];
    for (int b = 0; b < 256; ++b) {
        const auto to = static_cast<uint8_t>((b * 167 + 89) % 256);
        if (inverse)
            map[to] = static_cast<uint8_t>(b);
        else
            map[b] = to;
    }
    static const char* hex = "0123456789abcdef";
    std::string text;
    for (uint8_t v : map) {
        text += hex[v >> 4];
        text += hex[v & 15];
    }
    return text;
}

struct Channel {
    Channel() {
        Engine::Log::SetStderrEnabled(false);
        Engine::Settings& settings = world.Service<Engine::Settings>();
        settings.Override(OrinBasic::Common::NetMgr::kSendByteMapSetting, Table(false));
        settings.Override(OrinBasic::Common::NetMgr::kRecvByteMapSetting, Table(true));
        world.Service<Engine::NetService>().SetTransport(std::make_unique<Engine::FakeTransport>());
        net = std::make_unique<OrinBasic::Common::NetMgr>("http://127.0.0.1:1/GameStaticData");
        rank = std::make_unique<OrinBasic::Common::RankConnect>(*net, 1, "1");
        rank->afterGetResult = [](const OrinBasic::Common::GameRankList* list) {
            if (list) (void)list->GetBytes();
        };
        net->ResisterErrorListener([](const std::string&) {});
    }
    Engine::World world;
    std::unique_ptr<OrinBasic::Common::NetMgr> net;
    std::unique_ptr<OrinBasic::Common::RankConnect> rank;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Channel channel;
    if (size == 0) return 0;
    const std::string rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] == 0)
        channel.net->OnDataCallBack(rest.empty() ? "error" : rest, std::nullopt);
    else
        channel.net->OnDataCallBack("", OrinBasic::Common::Bytes(rest.begin(), rest.end()));
    return 0;
}
