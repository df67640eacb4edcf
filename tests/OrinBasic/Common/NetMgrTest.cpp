#include "OrinBasic/Common/NetMgr.h"

#include <gtest/gtest.h>

#include "OrinBasic/Common/JsonMessage.h"
#include "OrinBasic/XDebug/XDebug.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/net/FakeTransport.h"
#include "engine/net/NetService.h"
#include "tests/support/LogCapture.h"
#include "tests/support/StatsService.h"

namespace OrinBasic::Common {

class ProbeQuest : public JsonMessage {
public:
    int32_t KindID = 1;
    std::string Text = "hi";
    const Engine::TypeInfo& MessageType() const override { return Engine::TypeOf<ProbeQuest>(); }
    static void Reflect(Engine::TypeBuilder<ProbeQuest>& t) {
        t.Name("ProbeQuest").Field("KindID", &ProbeQuest::KindID).Field("Text", &ProbeQuest::Text);
    }
};
template <>
inline constexpr MessageIDAttribute MessageIDOf<ProbeQuest>{2, 6};

// A message whose body is null.
class NoBody : public IMessage {
public:
    void ToData(MaybeBytes& d) const override { d.reset(); }
    void FromData(const MaybeBytes&) override {}
};
template <>
inline constexpr MessageIDAttribute MessageIDOf<NoBody>{3, 1};

namespace {

using Engine::test::StatsService;

struct Fixture {
    explicit Fixture(WebChannel::Timeouts timeouts = {}) {
        Engine::test::ByteMaps::Use(world.Service<Engine::Settings>());
        mgr = std::make_unique<NetMgr>(service.Url(), timeouts);
    }
    bool PollUntil(const std::function<bool()>& done) {
        return Engine::test::PollUntil(
            world.Service<Engine::NetService>(), [&] { mgr->OnUpdate(); }, done);
    }
    bool Settle() {
        return PollUntil([&] { return mgr->webchannel().InFlight() == 0; });
    }
    Engine::World world;
    StatsService service;
    std::unique_ptr<NetMgr> mgr;
};

std::string Text(const MaybeBytes& b) {
    return b ? std::string(b->begin(), b->end()) : "(null)";
}

TEST(NetMgr, TheKeyGoesInTheAddressAndTheBodyIsTheScrambledJsonAlone) {
    Fixture f;
    ASSERT_TRUE(f.mgr->on());
    EXPECT_EQ(NetMgr::Key(2, 6), 20006u);
    EXPECT_EQ(NetMgr::Key(65535, 9999), 655359999u);
    f.mgr->Quest(ProbeQuest{});
    f.mgr->Send(NoBody{});
    ASSERT_TRUE(f.Settle());
    auto received = f.service.received();
    ASSERT_EQ(received.size(), 2u);
    std::sort(received.begin(), received.end(),
              [](const auto& a, const auto& b) { return a.key < b.key; });
    EXPECT_EQ(received[0].key, 20006u);
    EXPECT_EQ(received[0].body, R"({"KindID":1,"Text":"hi"})");
    EXPECT_EQ(received[1].key, 30001u);
    EXPECT_EQ(received[1].body, "") << "a null body posts an empty one";
}

TEST(NetMgr, AnswersGoToTheListenerOfTheirKeyAndShortOnesAreDropped) {
    struct Case {
        std::string answer;
        std::string payload;  // what the listener gets; "" when it is not called
        int logLines;
    };
    const std::vector<Case> cases = {
        {StatsService::Answer(20006, R"({"a":1})"), R"({"a":1})", 0},
        {StatsService::Answer(20006, ""), "(null)", 0},  // exactly the key: no payload
        {StatsService::Answer(20006, "x"), "x", 0},      // five bytes
        {StatsService::Answer(20007, "{}"), "", 0},      // no listener: dropped silently
        {"", "", 1},
        {"abc", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer.size());
        Fixture f;
        f.service.SetHandler([&](const auto&) { return c.answer; });
        std::vector<std::string> got;
        EXPECT_TRUE(
            f.mgr->RegisterListener(2, 6, [&](const MaybeBytes& d) { got.push_back(Text(d)); }));
        Engine::test::LogCapture log;
        f.mgr->Quest(ProbeQuest{});
        ASSERT_TRUE(f.Settle());
        EXPECT_EQ(got, c.payload.empty() ? std::vector<std::string>{}
                                         : std::vector<std::string>{c.payload});
        EXPECT_EQ(static_cast<int>(log.lines.size()), c.logLines) << log.Joined();
    }
}

TEST(NetMgr, TransportErrorsReachEveryErrorListenerAndNoAnswerListener) {
    Fixture f;
    f.service.SetHandler([](const auto&) { return std::nullopt; });  // HTTP 500
    int answers = 0;
    f.mgr->RegisterListener(2, 6, [&](const MaybeBytes&) { ++answers; });
    std::vector<std::string> first, second;
    const NetMgr::ErrorListener one = [&](const std::string& e) { first.push_back(e); };
    const NetMgr::ErrorListener two = [&](const std::string& e) { second.push_back(e); };
    f.mgr->ResisterErrorListener(one);
    f.mgr->ResisterErrorListener(two);
    f.mgr->UnResisterErrorListener([](const std::string&) {});  // never added: nothing
    f.mgr->Quest(ProbeQuest{});
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(first, std::vector<std::string>{"HTTP 500"});
    EXPECT_EQ(second, first);
    f.mgr->UnResisterErrorListener(one);
    f.mgr->Quest(ProbeQuest{});
    f.mgr->Send(ProbeQuest{});  // an untracked failure is never reported
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(first.size(), 1u);
    EXPECT_EQ(second.size(), 2u);
    EXPECT_EQ(answers, 0);
}

TEST(NetMgr, ATimedOutQuestIsReportedOnce) {
    Fixture f({.trackedPost = 0.05});
    f.service.SetHandler([&](const auto&) {
        f.service.server.Hold();
        return std::optional<std::string>("late");
    });
    std::vector<std::string> errors;
    f.mgr->ResisterErrorListener([&](const std::string& e) { errors.push_back(e); });
    f.mgr->Quest(ProbeQuest{});
    ASSERT_TRUE(f.Settle());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("imed out"), std::string::npos) << errors[0];
    f.service.server.Release();
}

TEST(NetMgr, ClearWhilePendingCallsNothingAndRemovesTheAnswerListeners) {
    Fixture f;
    f.service.SetHandler([](const auto&) { return StatsService::Answer(20006, "{}"); });
    int answers = 0, errors = 0;
    f.mgr->RegisterListener(2, 6, [&](const MaybeBytes&) { ++answers; });
    f.mgr->ResisterErrorListener([&](const std::string&) { ++errors; });
    f.mgr->Quest(ProbeQuest{});
    f.mgr->Clear();
    ASSERT_TRUE(f.Settle());
    EXPECT_TRUE(f.mgr->webchannel().ssPool.empty());
    EXPECT_TRUE(f.mgr->RegisterListener(2, 6, [&](const MaybeBytes&) { answers += 10; }));
    f.mgr->Quest(ProbeQuest{});
    ASSERT_TRUE(f.PollUntil([&] { return answers > 0; }));
    EXPECT_EQ(answers, 10);
    EXPECT_EQ(errors, 0);
}

TEST(NetMgr, ASecondListenerForAKeyIsRefusedAndLoggedUnderItsDebugKey) {
    Fixture f;
    std::vector<std::string> got;
    EXPECT_TRUE(f.mgr->RegisterListener(2, 6, [&](const MaybeBytes&) { got.push_back("first"); }));
    {
        Engine::test::LogCapture log;
        XDebug::SetLogActive(0);
        EXPECT_FALSE(f.mgr->RegisterListener(2, 6, [](const MaybeBytes&) {}));
        EXPECT_TRUE(log.lines.empty());
        XDebug::SetLogActive(0x10000);
        EXPECT_FALSE(f.mgr->RegisterListener(2, 6, [](const MaybeBytes&) {}));
        XDebug::SetLogActive(0);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("(2, 6) already has a listener"), std::string::npos);
    }
    f.service.SetHandler([](const auto&) { return StatsService::Answer(20006, "{}"); });
    f.mgr->Quest(ProbeQuest{});
    ASSERT_TRUE(f.Settle());
    EXPECT_EQ(got, std::vector<std::string>{"first"});
    f.mgr->UnRegisterListener(2, 6);
    f.mgr->UnRegisterListener(2, 6);
    EXPECT_TRUE(f.mgr->RegisterListener(2, 6, [](const MaybeBytes&) {}));
}

TEST(NetMgr, ATableThatIsNotAPermutationTurnsTheChannelOff) {
    const std::string good = Engine::test::ByteMaps::Shipped().sendText;
    std::string twice = good;
    twice.replace(0, 2, good.substr(2, 2));
    std::string notHex = good;
    notHex[10] = 'g';
    struct Case {
        std::string table;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"", "has 0 characters"},
        {good.substr(2), "has 510 characters"},
        {twice, "twice"},
        {notHex, "not a hex byte"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        Engine::test::LogCapture log;
        Engine::World world;
        Engine::test::ByteMaps::Use(world.Service<Engine::Settings>());
        world.Service<Engine::Settings>().Override(NetMgr::kRecvByteMapSetting, c.table);
        auto fake = std::make_unique<Engine::FakeTransport>();
        Engine::FakeTransport& transport = *fake;
        world.Service<Engine::NetService>().SetTransport(std::move(fake));
        NetMgr mgr("http://127.0.0.1:1/x");
        EXPECT_FALSE(mgr.on());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find(NetMgr::kRecvByteMapSetting), std::string::npos);
        EXPECT_NE(log.lines[0].find(c.problem), std::string::npos) << log.lines[0];
        mgr.Quest(ProbeQuest{});
        mgr.Send(ProbeQuest{});
        EXPECT_TRUE(transport.started().empty());
    }
}

TEST(NetMgr, TheShippedTablesAreInversePermutations) {
    const auto& maps = Engine::test::ByteMaps::Shipped();
    std::string problem;
    ASSERT_TRUE(NetMgr::ParseByteMap(maps.sendText, problem)) << problem;
    ASSERT_TRUE(NetMgr::ParseByteMap(maps.recvText, problem)) << problem;
    int fixed = 0;
    for (int b = 0; b < 256; ++b) {
        EXPECT_EQ(maps.recv[maps.send[b]], b);
        fixed += maps.send[b] == b;
    }
    EXPECT_LT(fixed, 4) << "a table that keeps most bytes scrambles nothing";
}

}  // namespace
}  // namespace OrinBasic::Common
