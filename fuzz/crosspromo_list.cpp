// Fuzzes the cross-promotion list: the bytes the list service answers, read into the list, then
// every position's items fetched (their picture downloads answered with the same bytes, so the
// picture decoder reads them too), rotated in order and at random, and released. No network is
// used: the world's transport is a fake that the target answers itself.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "OrinBasic/AD/OrinAD/OrinAD.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/NetService.h"

using namespace OrinBasic::AD::OrinAD;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Engine::Log::SetStderrEnabled(false);
    const std::vector<uint8_t> bytes(data, data + size);
    Engine::World world;
    auto owned = std::make_unique<Engine::FakeTransport>();
    Engine::FakeTransport& transport = *owned;
    world.Service<Engine::NetService>().SetTransport(std::move(owned));
    OrinAD ad("http://list.invalid/list", "com.orin.chat");
    if (!transport.started().empty()) transport.Answer(transport.last().id, 200, bytes);
    ad.OnUpdate();
    // Answers every picture download started so far with the input.
    auto answerPictures = [&] {
        for (const auto& started : transport.started())
            if (transport.Running(started.id)) transport.Answer(started.id, 200, bytes);
        ad.OnUpdate();
    };
    for (int32_t pos = 0; pos < 4; ++pos) {
        ad.GetADByPos(pos);
        ad.DownAD(pos);
        answerPictures();
        ad.CreatPlayer(pos, PlayMode::Order, 0.5f);
        ad.CreatPlayer(pos, PlayMode::Random, 0.5f);
    }
    world.Advance(2);
    ad.OnUpdate();
    answerPictures();
    ad.ClearRes(1);
    ad.ClearAllRes();
    return 0;
}
