#include "OrinBasic/Common/RankConnect.h"

#include <gtest/gtest.h>

#include <cmath>

#include "OrinBasic/Common/CommonTool.h"
#include "OrinBasic/Common/NetMgr.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/net/NetService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StatsService.h"

namespace OrinBasic::Common {
namespace {

using Engine::test::StatsService;

struct Fixture {
    Fixture() {
        Engine::test::ByteMaps::Use(world.Service<Engine::Settings>());
        net = std::make_unique<NetMgr>(service.Url());
        rank = std::make_unique<RankConnect>(*net, 1, "1");
    }
    bool Settle() {
        return Engine::test::PollUntil(
            world.Service<Engine::NetService>(), [&] { net->OnUpdate(); },
            [&] { return net->webchannel().InFlight() == 0; });
    }
    // The one request the service got, unscrambled; "" when it got none or more.
    std::string Only(uint32_t key) {
        auto r = service.received();
        if (r.size() != 1 || r[0].key != key) return "";
        return r[0].body;
    }
    const std::string machine = "\"Machine\":\"" + CommonTool::GetMachineID() + "\"";
    Engine::World world;
    StatsService service;
    std::unique_ptr<NetMgr> net;
    std::unique_ptr<RankConnect> rank;
};

TEST(RankConnect, AScoreIsReportedUnderTheCurrentNicknameWithTypeOneByDefault) {
    Fixture f;
    f.rank->SendRequest(12.5f);
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.Only(20005),
              "{\"KindID\":1," + f.machine + ",\"NickName\":\"1\",\"RankType\":1,\"Num\":12.5}");
}

TEST(RankConnect, AValueThatIsNotFiniteIsRefused) {
    Fixture f;
    for (float bad : {NAN, INFINITY, -INFINITY}) {
        Engine::test::LogCapture log;
        f.rank->SendRequest(bad, 2);
        EXPECT_EQ(log.Count("is not a finite number"), 1);
    }
    EXPECT_EQ(f.net->webchannel().InFlight(), 0u);
    EXPECT_TRUE(f.service.received().empty());
}

TEST(RankConnect, ARankingAnswerReachesTheCallbackAsAListOrNull) {
    struct Case {
        std::string answer;  // after the key; "-" for the key alone
        int entries;         // -1: null
    };
    const std::vector<Case> cases = {
        {R"({"list":[{"Rank":1,"NickName":"A","Num":9.5,"CountryID":86,"Machine":"m"},)"
         R"({"Rank":2,"NickName":"B"}],"UserRank":7,"UserNickName":"1","UserNum":3,)"
         R"("UserCountryID":1,"RankType":2})",
         2},
        {R"({"list":[]})", 0},
        {"-", -1},
        {"not json", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        Engine::test::LogCapture log;
        Fixture f;
        f.service.SetHandler([&](const auto&) {
            return StatsService::Answer(20006, c.answer == "-" ? "" : c.answer);
        });
        int calls = 0;
        GameRankList got;
        bool null = false;
        f.rank->afterGetResult = [&](const GameRankList* list) {
            ++calls;
            null = !list;
            if (list) got = *list;
        };
        f.rank->SendQuest(2);
        ASSERT_TRUE(f.Settle());
        EXPECT_EQ(f.Only(20006), "{\"KindID\":1," + f.machine + ",\"rankType\":2}");
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(null, c.entries < 0);
        if (c.entries >= 0) {
            EXPECT_EQ(static_cast<int>(got.list.size()), c.entries);
        }
        if (c.entries == 2) {
            EXPECT_EQ(got.list[0].NickName, "A");
            EXPECT_EQ(got.list[0].Num, 9.5f);
            EXPECT_EQ(got.list[1].Rank, 2);
            EXPECT_EQ(got.UserRank, 7);
            EXPECT_EQ(got.RankType, 2);
        }
    }
}

TEST(RankConnect, TheServiceConfirmationOverwritesTheLocalCountryAndNickname) {
    Fixture f;
    f.service.SetHandler([](const StatsService::Received& r) {
        if (r.key == 20007)
            return StatsService::Answer(20007, R"({"KindID":1,"Machine":"m","CountryID":44})");
        return StatsService::Answer(20008, R"({"KindID":1,"Machine":"m","NickName":"Bob"})");
    });
    std::vector<std::string> seen;
    f.rank->changeCountry = [&](int32_t c) { seen.push_back("country " + std::to_string(c)); };
    f.rank->changeNickName = [&](const std::string& n) { seen.push_back("nick " + n); };
    f.rank->SendCountryID(86);
    f.rank->SendNickname("Ann");
    EXPECT_EQ(f.rank->countryID, 86);
    EXPECT_EQ(f.rank->nickName, "Ann");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.rank->countryID, 44);
    EXPECT_EQ(f.rank->nickName, "Bob");
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"country 44", "nick Bob"}));
    auto received = f.service.received();
    std::sort(received.begin(), received.end(),
              [](const auto& a, const auto& b) { return a.key < b.key; });
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].body, "{\"KindID\":1," + f.machine + ",\"CountryID\":86}");
    EXPECT_EQ(received[1].body, "{\"KindID\":1," + f.machine + ",\"NickName\":\"Ann\"}");
}

TEST(RankConnect, AConfirmationWithoutABodyChangesNothing) {
    Fixture f;
    f.service.SetHandler(
        [](const StatsService::Received& r) { return StatsService::Answer(r.key, ""); });
    int calls = 0;
    f.rank->changeCountry = [&](int32_t) { ++calls; };
    f.rank->changeNickName = [&](const std::string&) { ++calls; };
    f.rank->SendCountryID(86);
    f.rank->SendNickname("Ann");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.rank->countryID, 86);
    EXPECT_EQ(f.rank->nickName, "Ann");
    EXPECT_EQ(calls, 0);
}

TEST(RankConnect, DestroyingASecondClientLeavesTheFirstOnesListeners) {
    Fixture f;
    f.service.SetHandler(
        [](const auto&) { return StatsService::Answer(20008, R"({"NickName":"Zed"})"); });
    auto second = std::make_unique<RankConnect>(*f.net, 2, "2");
    int secondCalls = 0;
    second->changeNickName = [&](const std::string&) { ++secondCalls; };
    second.reset();
    f.rank->SendNickname("Ann");
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(f.rank->nickName, "Zed");
    EXPECT_EQ(secondCalls, 0);
    // The first client's own listeners do go with it.
    f.rank.reset();
    EXPECT_TRUE(f.net->RegisterListener(2, 6, [](const MaybeBytes&) {}));
    EXPECT_TRUE(f.net->RegisterListener(2, 7, [](const MaybeBytes&) {}));
    EXPECT_TRUE(f.net->RegisterListener(2, 8, [](const MaybeBytes&) {}));
}

}  // namespace
}  // namespace OrinBasic::Common
