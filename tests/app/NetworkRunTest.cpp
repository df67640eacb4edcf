// The game's network clients in a headless run of the whole game: they exist from the start and
// are polled every frame, and they send nothing unless a caller uses them.
#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <functional>

#include "OrinBasic/Common/JsonMessage.h"
#include "app/App.h"
#include "app/PlayCommand.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "game/core/GameMain.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ScopedEnv.h"
#include "tests/support/StatsService.h"

namespace OrinBasic::Common {

// A small request for the tests below. Its ids 1 and 9 come from the MessageIDOf specialisation,
// which has to be declared before the first use of the message; the service sees the pair as the
// single key 10009, and the listener is registered under the same two ids.
class PingQuest : public JsonMessage {
public:
    int32_t KindID = 1;
    const Engine::TypeInfo& MessageType() const override { return Engine::TypeOf<PingQuest>(); }
    static void Reflect(Engine::TypeBuilder<PingQuest>& t) {
        t.Name("PingQuest").Field("KindID", &PingQuest::KindID);
    }
};
template <>
inline constexpr MessageIDAttribute MessageIDOf<PingQuest>{1, 9};

}  // namespace OrinBasic::Common

namespace {

using namespace OrinChat;

// Calls `each` every frame with the frame's number.
class FrameProbe : public Engine::Component {
public:
    std::function<void(int)> each;

protected:
    void Update() override {
        // The first call gets 0. The check is needed because calling an empty std::function
        // throws, and the count does not advance while no function is set.
        if (each) each(frames_++);
    }

private:
    int frames_ = 0;
};

// Plays the shipped content headless against a local stats service. The member order matters:
// dataHome_ is built from dir_, so dir_ must be declared first, and it is also destroyed after
// dataHome_.
class NetworkRunTest : public ::testing::Test {
protected:
    NetworkRunTest() : dataHome_("XDG_DATA_HOME", dir_ / "data") {
        // Runs before routing, so requests to any path are counted, also those that no route
        // answers. Returning Unhandled lets the service go on to answer as usual.
        service_.server.server.set_pre_routing_handler(
            [this](const httplib::Request&, httplib::Response&) {
                ++requests_;
                return httplib::Server::HandlerResponse::Unhandled;
            });
    }

    int Play(int frames, std::function<void(int)> each) {
        AppOptions options;
        options.headless = true;
        options.frames = frames;
        options.contentDir = ORIN_SOURCE_DIR "/content";
        options.savePath = AppOptions::kMemorySave;
        // Sends the clients to the local service instead of the address in their settings.
        options.settings = {{"stats.base_url", service_.server.Url()}};
        App app(options);
        PlayCommand::Install(app);
        app.AddStartupStep("probe", [&](App& a) {
            a.world().CreateGameObject("Probe")->AddComponent<FrameProbe>()->each = each;
            return true;
        });
        OrinChatTest::LogCapture quiet;
        return app.Run();
    }

    OrinChatTest::TempDir dir_;
    Engine::test::ScopedEnv dataHome_;
    Engine::test::StatsService service_;
    // Atomic because the server's threads add to it while the test's thread reads it.
    std::atomic<int> requests_{0};
};

TEST_F(NetworkRunTest, ARunningGameHasItsClientsAndMakesNoRequestByItself) {
    // A failed ASSERT inside the lambda leaves only the lambda, and a run without frame 2 would
    // check nothing; the flag shows that the checks were reached to the end.
    bool checked = false;
    ASSERT_EQ(Play(300,
                   [&](int frame) {
                       if (frame != 2) return;
                       ASSERT_TRUE(GameMain::Ins && GameMain::Ins->NetMgr);
                       EXPECT_TRUE(GameMain::Ins->NetMgr->on()) << "the shipped tables are used";
                       EXPECT_EQ(GameMain::Ins->NetMgr->url(),
                                 service_.server.Url("/GameStatic.asmx/GameStaticData"));
                       ASSERT_TRUE(GameMain::Ins->RankConnect);
                       EXPECT_EQ(GameMain::Ins->RankConnect->countryID, 1);
                       EXPECT_EQ(GameMain::Ins->RankConnect->nickName, "1");
                       checked = true;
                   }),
              kExitOk);
    EXPECT_TRUE(checked);
    EXPECT_EQ(requests_, 0);
    EXPECT_TRUE(service_.received().empty());
}

TEST_F(NetworkRunTest, TheMainLoopPollsTheChannelSoAnAnswerArrivesDuringTheRun) {
    service_.SetHandler(
        [](const auto& r) { return Engine::test::StatsService::Answer(r.key, R"({"ok":1})"); });
    // The listener is not told the frame, so the probe keeps it in `current` on every call, before
    // its early return. Both variables live outside the probe's function because the listener runs
    // in later frames. An answer that never comes leaves -1, which fails the first check below.
    int answeredAt = -1, current = 0;
    ASSERT_EQ(Play(600,
                   [&](int frame) {
                       current = frame;
                       if (frame != 1) return;
                       OrinBasic::Common::NetMgr& net = *GameMain::Ins->NetMgr;
                       // Registered before the request is sent, so the answer finds its listener.
                       net.RegisterListener(1, 9, [&](const OrinBasic::Common::MaybeBytes&) {
                           answeredAt = current;
                       });
                       net.Quest(OrinBasic::Common::PingQuest{});
                   }),
              kExitOk);
    // Paced to wall time while the request runs, the answer comes within a few frames.
    EXPECT_GE(answeredAt, 1);
    EXPECT_LT(answeredAt, 60);
    ASSERT_EQ(service_.received().size(), 1u);
    EXPECT_EQ(service_.received()[0].key, 10009u);
}

TEST_F(NetworkRunTest, SigtermWithARequestInFlightStillEndsTheRunAtOnce) {
    // The answer is held back for the whole run, so Play can return only if shutdown does not wait
    // for it.
    service_.SetHandler([this](const auto&) {
        service_.server.Hold();  // released only when the test ends
        return std::optional<std::string>("late");
    });
    int errors = 0;
    const int code = Play(600, [&](int frame) {
        if (frame == 1) {
            OrinBasic::Common::NetMgr& net = *GameMain::Ins->NetMgr;
            net.ResisterErrorListener([&](const std::string&) { ++errors; });
            net.Quest(OrinBasic::Common::PingQuest{});
        }
        if (frame == 5) std::raise(SIGTERM);
    });
    EXPECT_EQ(code, kExitOk);
    EXPECT_EQ(errors, 0) << "the cancelled request is not reported";
    // The request did reach the service, so the run ended with it in flight and not before it was
    // sent.
    EXPECT_EQ(service_.received().size(), 1u);
}

}  // namespace
