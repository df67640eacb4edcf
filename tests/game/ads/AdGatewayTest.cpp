/*
 * Drives the advert gateway and the SDK wrapper behind it against a simulated network, in
 * simulated time, and checks what callers, logs and trace lines show for it. A test makes the
 * gateway, lets initialisation and a load finish by advancing the world, asks for a video and
 * advances again until it has closed. Outcomes are scripted through `net`, and late or stray
 * notices are injected by advert id. The assertions rest on counts over the captured `logs` and
 * `trace`, so the tests that reuse one gateway clear these between passes. The toast tests build
 * on the same fixture, adding a canvas and a UI manager.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "OrinBasic/UI/UIMgr.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "game/ads/AdSdkMgr.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/RegisterAdsComponents.h"
#include "game/ads/UICanGoShowGuangGao.h"
#include "game/core/Define.h"

using Engine::AdNotice;
using Engine::AdOutcome;

namespace {

// A screen that hands the gateway a continuation which, as every caller's does, removes itself
// from the pending continuation when it runs.
struct Caller {
    int runs = 0;
    // Removal works by equality: a fresh delegate bound to the same object and method has to match
    // the one added in Ask. If it did not, the continuation would stay in tmpGoPlaye after a
    // result and the Empty() checks would fail.
    void AddFriend() {
        ++runs;
        OutWaiManager::ins->tmpGoPlaye.Remove(
            Engine::Delegate<void()>::Bind(this, &Caller::AddFriend));
    }
    // The label travels with the request and comes back in the trace, where Results() pairs it
    // with the outcome.
    void Ask(const std::string& label = "加好友") {
        Engine::Action<> action;
        action.Add(Engine::Delegate<void()>::Bind(this, &Caller::AddFriend));
        OutWaiManager::ins->CanGoPlayer(std::move(action), label);
    }
};

// The network of `world`, made after the settings it reads.
Engine::SimulatedAdNetwork& Network(Engine::World& world) {
    Engine::Log::SetStderrEnabled(false);
    world.Service<Engine::Settings>().Override("ads.app_id", "5001234");
    return world.Service<Engine::SimulatedAdNetwork>();
}

// A world with the simulated network (scripted, no player), the gateway's object as the first
// scene carries it, and every log and trace line captured.
class AdGatewayTest : public ::testing::Test {
protected:
    // The delays set here are the base of the advances in the tests: initialisation answers after
    // 0.5 s, a load after 1 s, and a video runs for 10 s. Tests change `net.config()` later to
    // bend one of them.
    AdGatewayTest() {
        RegisterAdsComponents();
        auto& settings = world.Service<Engine::Settings>();
        settings.Override("ads.reward_unit_id", "945001234");
        settings.Override("ads.interstitial_unit_id", "945001235");
        auto& c = net.config();
        c.appId = "5001234";
        c.initSucceeds = true;
        c.initDelay = 0.5;
        c.loadDelay = 1.0;
        // With a fill rate of 1 each load finds an advert; tests set 0 to make loads fail.
        c.fillRate = 1.0;
        c.videoSeconds = 10;
        c.skipAfter = 3;
        c.outcome = AdOutcome::Complete;
        net.SetInteractive(false);
        // Errors are stored with an "E " prefix, so a search for "E text" checks the level
        // together with the wording.
        logId_ = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& text) {
            logs.push_back((level == Engine::LogLevel::Error ? "E " : "") + text);
        });
        traceId_ = Engine::Trace::AddListener(
            [this](const nlohmann::json& line) { trace.push_back(line); });
        Engine::Log::SetStderrEnabled(false);
    }
    // The body runs while `logs` and `trace` still exist, so lines written during the shutdown
    // have somewhere to go. The listeners capture `this` and must be gone before the fixture is.
    // Standard error output is switched back on for whatever runs next in the process.
    ~AdGatewayTest() override {
        world.Shutdown();
        Engine::Log::SetStderrEnabled(true);
        Engine::Trace::RemoveListener(traceId_);
        Engine::Log::RemoveListener(logId_);
    }

    // The gateway object of the first scene, made from the registered component name.
    OutWaiManager* MakeGateway() {
        Engine::GameObject* object = world.CreateGameObject("OutWaiManager");
        const Engine::ComponentClass* cls = Engine::ComponentRegistry::Find("OutWaiManager");
        EXPECT_NE(cls, nullptr);
        if (cls) object->AddComponent(cls->create());
        return OutWaiManager::ins;
    }
    // An initialised gateway for which no load has been asked yet. One second covers the 0.5 s
    // initialisation delay.
    OutWaiManager& Gateway() {
        MakeGateway();
        world.Advance(1);
        EXPECT_TRUE(AdSdkMgr::isInit);
        return *OutWaiManager::ins;
    }
    // A gateway that already holds a rewarded video: 1.5 s covers the 1 s load delay, and tmpbool
    // is the flag that says a video is held.
    OutWaiManager& GatewayWithReward() {
        OutWaiManager& gw = Gateway();
        gw.CanAddLoadAD();
        world.Advance(1.5);
        EXPECT_TRUE(gw.tmpbool);
        return gw;
    }
    // Lets a shown video run to its end and close, and the next advert load.
    void PlayOut() { world.Advance(net.config().videoSeconds + 2.5); }

    // Counts the calls that reached the network. An empty `kind` counts every kind; value()
    // supplies a default, so lines without a "call" or "kind" field are passed over instead of
    // throwing.
    int SdkCalls(const std::string& call, const std::string& kind = "") const {
        int n = 0;
        for (const auto& l : trace)
            if (l["ev"] == "ad_sdk" && l.value("call", "") == call &&
                (kind.empty() || l.value("kind", "") == kind))
                ++n;
        return n;
    }
    // Counts lines that contain `part`, not occurrences: a line holding it twice counts once.
    int Logs(const std::string& part) const {
        int n = 0;
        for (const auto& l : logs)
            if (l.find(part) != std::string::npos) ++n;
        return n;
    }
    // One entry per delivered result, in order, as label, space, result, for example "加好友
    // RewardClose". A request that never got a result adds nothing.
    std::vector<std::string> Results() const {
        std::vector<std::string> out;
        for (const auto& l : trace)
            if (l["ev"] == "ad_request" && l["op"] == "result")
                out.push_back(l["label"].get<std::string>() + " " + l["result"].get<std::string>());
        return out;
    }
    int Toasts() const {
        int n = 0;
        for (const auto& l : trace)
            if (l["ev"] == "ad_toast") ++n;
        return n;
    }

    // The order of these members matters: `net` is initialised from `world`, so `world` has to be
    // declared first.
    Engine::World world;
    Engine::SimulatedAdNetwork& net = Network(world);
    std::vector<std::string> logs;
    std::vector<nlohmann::json> trace;

private:
    int logId_ = 0;
    int traceId_ = 0;
};

// The cases share one gateway, and each plays the advert that the close of the case before loaded.
// The ASSERT on tmpbool stops the test if that chain breaks.
TEST_F(AdGatewayTest, EveryRewardResultRunsTheContinuationOnceAndACloseAloneRunsNothing) {
    struct Case {
        AdOutcome outcome;
        int runs;
        std::vector<std::string> results;
    };
    OutWaiManager& gw = GatewayWithReward();
    for (const Case& c :
         {Case{AdOutcome::Complete, 1, {"加好友 RewardClose"}},
          Case{AdOutcome::NoReward, 1, {"加好友 NoRewardClose"}},
          Case{AdOutcome::Error, 1, {"加好友 ShowFailed"}}, Case{AdOutcome::NoResult, 0, {}}}) {
        SCOPED_TRACE(std::string(Engine::AdOutcomeName(c.outcome)));
        // Clearing here makes the counts below per case: the single "load" expected is the reload
        // after the close, not the first load from GatewayWithReward.
        trace.clear();
        logs.clear();
        ASSERT_TRUE(gw.tmpbool);
        net.ScriptOutcome(c.outcome);
        Caller screen;
        screen.Ask();
        PlayOut();
        EXPECT_EQ(screen.runs, c.runs);
        EXPECT_EQ(Results(), c.results);
        EXPECT_TRUE(gw.tmpGoPlaye.Empty() || c.runs == 0) << "the continuation removed itself";
        // Without a result the continuation may still be bound to `screen`, which is destroyed at
        // the end of this pass, so it is cleared before the next one.
        gw.tmpGoPlaye.Clear();
        EXPECT_EQ(Logs("rewardVideoAd close"), 1);
        // The close released the advert and loaded the next one at once.
        EXPECT_EQ(SdkCalls("load", "reward_video"), 1);
        EXPECT_TRUE(gw.tmpbool) << "the next video has loaded";
        EXPECT_FALSE(AdSdkMgr::instance->isRewardADLoading);
        // A video closed without a result is kept for its late result beside the new one.
        EXPECT_EQ(net.liveAds(), c.runs == 0 ? 2u : 1u);
    }
}

// Every line the wrapper writes from show to the next load, exact and with its level ("E " for
// error), for each way a video can end; full-screen results go to a callback of the wrapper.
TEST_F(AdGatewayTest, LogLinesOfEveryOutcomeAreExactInOrderAndAtTheirLevel) {
    using Lines = std::vector<std::string>;
    using R = InterstitialAdCall_BackType;
    // Expected lines for both kinds of video under one outcome, plus the codes the full-screen
    // callback receives.
    struct Case {
        AdOutcome outcome;
        Lines reward;
        Lines fullScreen;
        std::vector<R> fullScreenResults;
    };
    const Lines rewardReload{"OnRewardVideoAdLoad", "OnRewardVideoCached"};
    const Lines fullReload{"OnFullScreenAdLoad", "OnFullScreenVideoCached"};
    // Takes `lines` by value and appends to that copy, so the shared reload tails stay unchanged
    // from case to case.
    auto with = [](Lines lines, const Lines& tail) {
        lines.insert(lines.end(), tail.begin(), tail.end());
        return lines;
    };
    OutWaiManager& gw = GatewayWithReward();
    // Both kinds must be held before the loop, since each pass shows one of each and relies on the
    // reloads for the next pass.
    gw.CanAddLoadCha();
    world.Advance(1.5);
    ASSERT_TRUE(gw.tmpBoolTwo);
    for (const Case& c : {
             // The two kinds differ in ways the table pins down. A rewarded playback error is
             // logged at error level, a full-screen one is not. A skipped full-screen video
             // reports Close just like a finished one. After an error the later close adds no
             // second code, and a close without a result gives the full-screen callback none at
             // all.
             Case{AdOutcome::Complete,
                  with({"rewardVideoAd show", "rewardVideoAd bar click", "rewardVideoAd complete",
                        "verify:True amount:1 name:reward", "rewardVideoAd close"},
                       rewardReload),
                  with({"fullScreenVideoAd show", "fullScreenVideoAd bar click",
                        "fullScreenVideoAd complete", "fullScreenVideoAd close"},
                       fullReload),
                  {R::Close}},
             Case{AdOutcome::NoReward,
                  with({"rewardVideoAd show", "verify:False amount:1 name:reward",
                        "rewardVideoAd close"},
                       rewardReload),
                  with({"fullScreenVideoAd show", "fullScreenVideoAd OnSkippedVideo",
                        "fullScreenVideoAd close"},
                       fullReload),
                  {R::Close}},
             Case{AdOutcome::Error,
                  with({"rewardVideoAd show", "E rewardVideoAd error", "rewardVideoAd close"},
                       rewardReload),
                  with({"fullScreenVideoAd show", "fullScreenVideoAd OnVideoError",
                        "fullScreenVideoAd close"},
                       fullReload),
                  {R::ShowFailed}},
             Case{AdOutcome::NoResult,
                  with({"rewardVideoAd show", "rewardVideoAd close",
                        "rewardVideoAd: closed without a result; nothing runs"},
                       rewardReload),
                  with({"fullScreenVideoAd show", "fullScreenVideoAd close"}, fullReload),
                  {}},
         }) {
        SCOPED_TRACE(std::string(Engine::AdOutcomeName(c.outcome)));
        // The click is made one second into the 10 s video, so its line must fall between "show"
        // and "complete". The other cases expect no click line.
        const bool barClick = c.outcome == AdOutcome::Complete;
        logs.clear();
        net.ScriptOutcome(c.outcome);
        Caller screen;
        screen.Ask();
        world.Advance(1);
        if (barClick) net.PlayerBarClick();
        PlayOut();
        EXPECT_EQ(logs, c.reward);

        logs.clear();
        std::vector<R> got;
        net.ScriptOutcome(c.outcome);
        // Goes to the wrapper directly because the gateway's own full-screen call takes no
        // callback that could collect the codes.
        AdSdkMgr::ShowInterstitialAd_qen([&](R t) { got.push_back(t); });
        world.Advance(1);
        if (barClick) net.PlayerBarClick();
        PlayOut();
        EXPECT_EQ(logs, c.fullScreen);
        EXPECT_EQ(got, c.fullScreenResults);
    }

    // A failed reload after a close: the network's message at error level.
    net.config().fillRate = 0;
    // The last scripted outcome was NoResult, yet "complete" is expected here: a scripted outcome
    // covers one show, after which the configured Complete applies again.
    logs.clear();
    gw.CanGoPlayerToQuan();
    PlayOut();
    EXPECT_EQ(logs, (Lines{"fullScreenVideoAd show", "fullScreenVideoAd complete",
                           "fullScreenVideoAd close", "E OnFullScreenError: no fill"}));
    EXPECT_FALSE(gw.tmpBoolTwo);
}

// What the wrapper asks the network for: the slot of its kind, deep links, 1080 x 1920, vertical;
// only rewarded videos carry the user id and the media extra. The handle is fetched once, the
// permissions are asked on every load.
TEST_F(AdGatewayTest, SlotRequestsDescribeTheSlotOfTheirKind) {
    OutWaiManager& gw = Gateway();
    gw.CanAddLoadAD();
    gw.CanAddLoadCha();
    // No time is advanced before this, so both requests must have been sent within the calls
    // themselves.
    std::vector<nlohmann::json> loads;
    for (const auto& l : trace)
        if (l["ev"] == "ad_sdk" && l.value("call", "") == "load") loads.push_back(l);
    ASSERT_EQ(loads.size(), 2u);
    // With "t" removed the rest can be compared as whole objects. That also catches extra fields,
    // such as a user id on the full-screen request.
    for (auto& l : loads)
        l.erase("t");
    EXPECT_EQ(loads[0], (nlohmann::json{{"ev", "ad_sdk"},
                                        {"call", "load"},
                                        {"kind", "reward_video"},
                                        {"slot", "945001234"},
                                        {"deep_link", true},
                                        {"image", {1080, 1920}},
                                        {"orientation", "vertical"},
                                        {"user_id", "user123"},
                                        {"media_extra", "media_extra"}}));
    EXPECT_EQ(loads[1], (nlohmann::json{{"ev", "ad_sdk"},
                                        {"call", "load"},
                                        {"kind", "full_screen_video"},
                                        {"slot", "945001235"},
                                        {"deep_link", true},
                                        {"image", {1080, 1920}},
                                        {"orientation", "vertical"}}));
    EXPECT_EQ(SdkCalls("get_loading_handle"), 1);
    EXPECT_EQ(SdkCalls("request_permission"), 2);
}

TEST_F(AdGatewayTest, ReadyFlagFollowsTheAdvertThroughShowAndClose) {
    OutWaiManager& gw = GatewayWithReward();
    Caller screen;
    screen.Ask();
    world.Advance(1);
    EXPECT_TRUE(gw.tmpbool) << "still held while it plays";
    // Together with the second above this comes to 10.1 s, just past the end of the 10 s video.
    world.Advance(net.config().videoSeconds - 1 + 0.1);  // end notices are out, close is next
    // Steps frame by frame to catch the moment between the close and the reload, when no advert is
    // held; a long advance would skip over it. The limit of 10 frames ends the loop if the close
    // never comes.
    int frames = 0;
    while (AdSdkMgr::instance->rewardAd && frames++ < 10)
        world.Step();
    EXPECT_FALSE(gw.tmpbool) << "cleared by the close";
    EXPECT_EQ(Logs("verify:True amount:1 name:reward"), 1);
    world.Advance(1.5);
    EXPECT_TRUE(gw.tmpbool);
    EXPECT_EQ(screen.runs, 1);
}

TEST_F(AdGatewayTest, SecondResultAndNoticesForAReleasedAdvertRunNothing) {
    OutWaiManager& gw = GatewayWithReward();
    Caller screen;
    screen.Ask();
    // Read before PlayOut, because the close loads another advert and the last id would then be
    // that one's.
    const uint64_t shown = net.lastAdId();
    // A playback error first; the verification at the end is a second result.
    net.Inject(shown, AdNotice::VideoError);
    PlayOut();
    EXPECT_EQ(screen.runs, 1);
    EXPECT_EQ(Results(), (std::vector<std::string>{"加好友 ShowFailed"}));
    EXPECT_EQ(Logs("second result"), 1);

    // Late notices for the advert that closed: the wrapper released it, nothing runs.
    Caller other;
    // A live continuation is put in place on purpose: if a stray notice got through, `other.runs`
    // would show it, whereas an empty action would hide the mistake.
    Engine::Action<> action;
    action.Add(Engine::Delegate<void()>::Bind(&other, &Caller::AddFriend));
    gw.tmpGoPlaye = std::move(action);
    net.Inject(shown, AdNotice::RewardVerified);
    net.Inject(shown, AdNotice::Close);
    world.Advance(0.5);
    EXPECT_EQ(other.runs, 0);
    EXPECT_EQ(screen.runs, 1);
    EXPECT_EQ(Logs("rewardVideoAd close"), 1);
    EXPECT_EQ(Logs("dropped"), 2) << "one line per stray notice";
    EXPECT_TRUE(gw.tmpbool) << "the advert loaded after the close is untouched";
}

// Networks may verify a reward after the video closed: the request stays pending until its first
// result, so the late verification still runs the continuation, once; a second one runs nothing.
TEST_F(AdGatewayTest, RewardVerifiedAfterTheCloseStillRunsTheContinuationOnce) {
    GatewayWithReward();
    net.ScriptOutcome(AdOutcome::NoResult);
    Caller screen;
    screen.Ask();
    const uint64_t shown = net.lastAdId();
    PlayOut();
    ASSERT_EQ(Logs("rewardVideoAd close"), 1);
    EXPECT_EQ(screen.runs, 0) << "a close alone runs nothing";

    // The notice is handled as the world advances, so half a second follows each injection before
    // anything is checked.
    net.Inject(shown, AdNotice::RewardVerified);
    world.Advance(0.5);
    EXPECT_EQ(screen.runs, 1);
    EXPECT_EQ(Results(), (std::vector<std::string>{"加好友 RewardClose"}));

    net.Inject(shown, AdNotice::RewardVerified);
    world.Advance(0.5);
    EXPECT_EQ(screen.runs, 1) << "a second result runs nothing";
    EXPECT_EQ(net.liveAds(), 1u) << "the answered advert is released";
}

// Asking for the next video ends the wait: a late result of the earlier one reaches neither
// request, and the new one gets its own result.
TEST_F(AdGatewayTest, LateResultAfterTheNextRequestRunsNothing) {
    GatewayWithReward();
    net.ScriptOutcome(AdOutcome::NoResult);
    Caller first, second;
    first.Ask("加好友");
    const uint64_t firstAd = net.lastAdId();
    PlayOut();
    second.Ask("回指");
    // By now the second video is playing. The injected verification carries the first advert's id,
    // so it must not be taken as the result of the second request.
    net.Inject(firstAd, AdNotice::RewardVerified);
    PlayOut();
    EXPECT_EQ(first.runs, 0);
    EXPECT_EQ(second.runs, 1);
    EXPECT_EQ(Results(), (std::vector<std::string>{"回指 RewardClose"}));
}

// The newer request takes over both the continuation and the label: one video plays, and its
// single result is reported under the second label only.
TEST_F(AdGatewayTest, LaterRequestReplacesThePendingContinuation) {
    OutWaiManager& gw = GatewayWithReward();
    Caller first, second;
    first.Ask("加电量");
    second.Ask("下一关");  // before the first result: the video is already playing
    PlayOut();
    EXPECT_EQ(first.runs, 0);
    EXPECT_EQ(second.runs, 1);
    EXPECT_EQ(Results(), (std::vector<std::string>{"下一关 RewardClose"}));
    EXPECT_EQ(SdkCalls("show"), 2) << "the network refuses the second show of a playing advert";
    EXPECT_TRUE(gw.tmpGoPlaye.Empty());
}

TEST_F(AdGatewayTest, NoVideoHeldPlaysTheToastAndLoadsAndTheTapCanBeRepeated) {
    OutWaiManager& gw = Gateway();
    // The toast must exist before the request, since the gateway's call is expected to reach it
    // through its static instance.
    UICanGoShowGuangGao* toast = Engine::Templates::Instantiate(Define::UICanGoShowText)
                                     ->GetComponent<UICanGoShowGuangGao>();
    ASSERT_EQ(UICanGoShowGuangGao::ins, toast);
    Caller screen;
    screen.Ask("资料获取");
    EXPECT_EQ(Toasts(), 1);
    EXPECT_EQ(Logs("E 请先加载广告"), 1);
    EXPECT_EQ(SdkCalls("load", "reward_video"), 1);
    // Longer than the 1 s load and the 10 s video together, so a video that started by itself
    // after the load would have run the continuation by now.
    world.Advance(12);
    EXPECT_EQ(screen.runs, 0) << "no video was shown";
    EXPECT_TRUE(gw.tmpbool);
    screen.Ask("资料获取");
    PlayOut();
    EXPECT_EQ(screen.runs, 1);
}

TEST_F(AdGatewayTest, LoadAfterAFailedLoadWaitsForTheThirtySecondTimer) {
    OutWaiManager& gw = Gateway();
    net.config().fillRate = 0;
    // The times count from this load: it fails after about 1 s, further requests at 2 s and 28 s
    // are ignored, and at 30.5 s the timer has run out and the next request is sent. The failure
    // itself leaves isRewardADLoading set, which is what blocks the requests in between.
    gw.CanAddLoadAD();
    world.Advance(2);
    EXPECT_EQ(Logs("E OnRewardError: "), 1);
    EXPECT_FALSE(gw.tmpbool);
    EXPECT_TRUE(AdSdkMgr::instance->isRewardADLoading);
    net.config().fillRate = 1;
    gw.CanAddLoadAD();
    world.Advance(26);  // 28 s after the failed load began
    gw.CanAddLoadAD();
    EXPECT_EQ(SdkCalls("load", "reward_video"), 1) << "ignored within the 30 seconds";
    world.Advance(2.5);
    EXPECT_FALSE(AdSdkMgr::instance->isRewardADLoading);
    gw.CanAddLoadAD();
    EXPECT_EQ(SdkCalls("load", "reward_video"), 2);
    world.Advance(1.5);
    EXPECT_TRUE(gw.tmpbool);
    // The timer is a tween of the wrapper's scale towards its own scale: nothing moved.
    Engine::Vector3 scale = AdSdkMgr::instance->rectTransform()->localScale();
    EXPECT_EQ(scale.x, 1.0f);
    EXPECT_EQ(scale.y, 1.0f);
}

TEST_F(AdGatewayTest, SuccessfulLoadEndsTheTimerAtOnceAndHoldsOneAdvert) {
    OutWaiManager& gw = Gateway();
    gw.CanAddLoadAD();
    world.Advance(1.5);
    EXPECT_FALSE(AdSdkMgr::instance->isRewardADLoading) << "long before the 30 seconds";
    gw.CanAddLoadAD();
    EXPECT_EQ(SdkCalls("load", "reward_video"), 1) << "an advert is held";

    // A load that outlives its timer and lands while another advert is held gives it back.
    net.config().loadDelay = 40;
    AdSdkMgr* mgr = AdSdkMgr::instance;
    Caller screen;
    screen.Ask();
    PlayOut();  // close -> load #2 (40 s)
    // Counted from the show: load #2 goes out at about 10 s and is due at about 50 s, while its
    // timer ends at about 40 s. This advance reaches 43.5 s, so load #3 can be sent and lands at
    // about 44.5 s, before #2.
    world.Advance(31);
    ASSERT_FALSE(mgr->isRewardADLoading);
    net.config().loadDelay = 1;
    gw.CanAddLoadAD();  // load #3 lands first
    world.Advance(2);
    ASSERT_TRUE(mgr->rewardAd);
    // Kept to show that the late arrival does not replace the advert already held.
    const auto held = mgr->rewardAd;
    world.Advance(10);  // load #2 lands
    EXPECT_EQ(mgr->rewardAd, held);
    EXPECT_EQ(Logs("a second rewarded video loaded while one is held"), 1);
    EXPECT_EQ(net.liveAds(), 1u);
}

TEST_F(AdGatewayTest, FullScreenVideoPlaysWithoutContinuationAndReloadsAfterClose) {
    OutWaiManager& gw = Gateway();
    EXPECT_FALSE(gw.tmpCanGoLoad);
    // Unlike a rewarded request, a full-screen one with no video held only logs the error: no
    // toast is played and no load is started.
    gw.CanGoPlayerToQuan();
    EXPECT_EQ(Logs("E 请先加载广告"), 1);
    EXPECT_EQ(Toasts(), 0);
    EXPECT_EQ(SdkCalls("load"), 0);
    EXPECT_EQ(SdkCalls("show"), 0);

    gw.CanAddLoadCha();
    world.Advance(1.5);
    EXPECT_TRUE(gw.tmpBoolTwo);
    EXPECT_FALSE(gw.tmpbool);
    EXPECT_TRUE(AdSdkMgr::isInterstitialLoaded_qen("any"));
    gw.CanGoPlayerToQuan();
    PlayOut();
    EXPECT_EQ(Logs("fullScreenVideoAd complete"), 1);
    EXPECT_EQ(Logs("fullScreenVideoAd close"), 1);
    EXPECT_EQ(SdkCalls("load", "full_screen_video"), 2) << "reloaded after the close";
    EXPECT_TRUE(gw.tmpBoolTwo);

    // A result callback of the wrapper gets exactly one code.
    std::vector<InterstitialAdCall_BackType> got;
    net.ScriptOutcome(AdOutcome::NoReward);  // skipped
    AdSdkMgr::ShowInterstitialAd_qen([&](InterstitialAdCall_BackType t) { got.push_back(t); });
    PlayOut();
    EXPECT_EQ(got, std::vector<InterstitialAdCall_BackType>{InterstitialAdCall_BackType::Close});
}

TEST_F(AdGatewayTest, BeforeInitialisationNothingIsStoredAndInitRetriesEveryThirtySeconds) {
    // Set before the gateway exists, so that its very first attempt fails.
    net.config().initSucceeds = false;
    OutWaiManager* gw = MakeGateway();
    ASSERT_NE(gw, nullptr);
    world.Advance(1);
    EXPECT_FALSE(AdSdkMgr::isInit);
    EXPECT_EQ(Logs("E InitCallBack ---- False"), 1);
    Caller screen;
    screen.Ask();
    EXPECT_FALSE(AdSdkMgr::instance->rewardBackCall) << "nothing stored in the wrapper";
    EXPECT_EQ(Toasts(), 0);
    EXPECT_EQ(Logs("请先加载广告"), 0);
    // Nothing is sent now, but the wish to load is remembered: it is the one load found at the end
    // of the test, whereas the video asked for above is dropped.
    gw->CanAddLoadAD();
    EXPECT_EQ(SdkCalls("load"), 0);

    // A second gateway's InitSdk while the retry waits does not start a second chain.
    AdSdkMgr::InitSdk();
    AdSdkMgr::InitSdk();
    world.Advance(1);
    // The two extra calls add a single attempt, 1 to 2. After that each wait of 30.5 s adds
    // exactly one; a second retry chain running alongside would add more.
    const int afterExtra = SdkCalls("initialise");
    EXPECT_EQ(afterExtra, 2);
    world.Advance(30.5);
    EXPECT_EQ(SdkCalls("initialise"), 3);
    world.Advance(30.5);
    EXPECT_EQ(SdkCalls("initialise"), 4);
    net.config().initSucceeds = true;
    world.Advance(31);
    EXPECT_TRUE(AdSdkMgr::isInit);
    EXPECT_EQ(SdkCalls("initialise"), 5);
    // Four retry periods of 30 s, enough for a leftover retry to show itself.
    world.Advance(120);
    EXPECT_EQ(SdkCalls("initialise"), 5) << "no retry after a success";
    EXPECT_EQ(SdkCalls("load"), 1) << "only the load asked for while it started is sent";
    EXPECT_EQ(screen.runs, 0) << "a video asked for before the start is not kept";
}

// Repeated requests before the start collapse into one per kind, so asking twice for a rewarded
// video sends one load.
TEST_F(AdGatewayTest, LoadsAskedForBeforeTheStartAreSentOncePerKindWhenItSucceeds) {
    OutWaiManager* gw = MakeGateway();
    ASSERT_NE(gw, nullptr);
    // The hub asks in its first frame, before the network reports ready 0.5 s later.
    gw->CanAddLoadAD();
    gw->CanAddLoadAD();
    gw->CanAddLoadCha();
    EXPECT_EQ(SdkCalls("load"), 0);
    // Just past the 0.5 s initialisation delay and well short of the 1 s load delay: the loads
    // have been sent but have not landed.
    world.Advance(0.6);
    ASSERT_TRUE(AdSdkMgr::isInit);
    EXPECT_EQ(SdkCalls("load", "reward_video"), 1);
    EXPECT_EQ(SdkCalls("load", "full_screen_video"), 1);
    world.Advance(1.5);
    EXPECT_TRUE(gw->tmpbool);
    EXPECT_TRUE(gw->tmpBoolTwo);

    // The first video tapped after start-up plays.
    Caller screen;
    screen.Ask();
    PlayOut();
    EXPECT_EQ(screen.runs, 1);
    EXPECT_EQ(Toasts(), 0);
}

TEST_F(AdGatewayTest, SlotIdsOfTheWrongFormAreLoggedOnceAndTheirLoadsFail) {
    // The override must come before the gateway is made, because the complaint about the slot id
    // is expected as soon as it has initialised. The failing load afterwards must not log it
    // again.
    world.Service<Engine::Settings>().Override("ads.reward_unit_id", "94500123x");
    OutWaiManager& gw = Gateway();
    EXPECT_EQ(Logs("ads.reward_unit_id"), 1);
    EXPECT_EQ(Logs("ads.interstitial_unit_id"), 0);
    gw.CanAddLoadAD();
    world.Advance(2);
    EXPECT_EQ(Logs("E OnRewardError: "), 1);
    EXPECT_FALSE(gw.tmpbool);
    EXPECT_EQ(Logs("ads.reward_unit_id"), 1);
}

// The toast as the hub opens it: through the UI manager on the banner layer.
class AdToastTest : public AdGatewayTest {
protected:
    // The base constructor has run by now, so lines written while the toast is created are
    // captured too.
    AdToastTest() {
        Engine::Canvas* canvas = Engine::Canvas::CreateRoot(world);
        world.CreateGameObject("Main", canvas->gameObject());
        mgr = std::make_unique<OrinBasic::UI::UIMgr>(&assets);
        toast = mgr->CreateUIByPath<UICanGoShowGuangGao>(Define::UICanGoShowText);
        // A fatal ASSERT cannot be used in a constructor, so a missing toast is left null and the
        // tests check it first.
        if (!toast) return;
        Engine::RectTransform* rect = toast->rectTransform();
        rect->SetLocalScale({1, 1, 1});
        rect->SetSizeDelta({500, 100});
        // The starting height of -200 is also where the toast has to return after its slide.
        rect->SetAnchoredPosition3D({0, -200, 0});
        world.Step();
    }
    float Y() const { return toast->rectTransform()->anchoredPosition().y; }
    float Alpha() const { return toast->TMpME->color().a; }
    Engine::Image* Pill() const { return toast->GetComponent<Engine::Image>(); }
    // Weighted brightness from 0 for black to 1 for white, since the weights add up to 1. Alpha is
    // left out and checked separately.
    static float Luma(Engine::Color c) { return 0.3f * c.r + 0.59f * c.g + 0.11f * c.b; }

    // Declared before `mgr`, which holds a pointer to it, so the manager is destroyed first. Both
    // are gone before the base destructor shuts the world down.
    Engine::AssetLoader assets;
    std::unique_ptr<OrinBasic::UI::UIMgr> mgr;
    UICanGoShowGuangGao* toast = nullptr;
};

TEST_F(AdToastTest, OpensOnTheBannerLayerAndSlidesUpThenSnapsBackHidden) {
    ASSERT_NE(toast, nullptr);
    EXPECT_EQ(UICanGoShowGuangGao::ins, toast);
    EXPECT_EQ(toast->gameObject()->parent(),
              mgr->GetUIParent(OrinBasic::UI::UIType::BannerUI)->gameObject());
    ASSERT_TRUE(toast->TMpME);
    EXPECT_EQ(Alpha(), 0.0f) << "hidden from the start";

    ASSERT_NE(Pill(), nullptr);
    EXPECT_EQ(Pill()->color().a, 0.0f) << "the pill is hidden with the text";

    // Light text on a dark pill, so that it reads over whatever lies under it.
    toast->CanGoShow();
    const Engine::Color text = toast->TMpME->color();
    const Engine::Color pill = Pill()->color();
    EXPECT_EQ(text.a, 1.0f);
    EXPECT_GT(Luma(text), 0.8f);
    EXPECT_LT(Luma(pill), 0.2f);
    EXPECT_GE(pill.a, 0.7f);
    EXPECT_FALSE(Pill()->raycastTarget()) << "the toast takes no taps";
    world.Advance(0.25);
    EXPECT_GT(Y(), -200.0f);
    EXPECT_LT(Y(), 300.0f);
    // At 0.45 s the toast must be above 290 on its way from -200 to 300. An even slide of 0.5 s
    // would only be at 250, so this also checks that it slows down towards the top.
    world.Advance(0.2);
    EXPECT_GT(Y(), 290.0f) << "nearly at the top";
    EXPECT_EQ(Alpha(), 1.0f);
    // The slide ends between 0.45 s and 0.55 s; position, text and pill have to be reset by then.
    world.Advance(0.1);
    EXPECT_EQ(Y(), -200.0f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(Pill()->color().a, 0.0f);
}

TEST_F(AdToastTest, SecondCallInFlightKeepsMovingAfterTheFirstSnapsBack) {
    ASSERT_NE(toast, nullptr);
    toast->CanGoShow();
    world.Advance(0.25);
    const float middle = Y();
    toast->CanGoShow();  // from where the toast is; the first tween keeps running
    // At 60 steps a second the limit is one second, so the loop ends even if the text is never
    // hidden. About 15 steps are expected, 15 / 60 = 0.25 s.
    int frames = 0;
    while (Alpha() > 0 && frames++ < 60)
        world.Step();
    // The first completion hid the text about 0.25 s into the second slide, which still runs:
    // it moves on upwards from where it started.
    EXPECT_NEAR(frames / 60.0, 0.25, 0.05);
    EXPECT_GT(Y(), middle);
    EXPECT_LT(Y(), 300.0f);
    const float moving = Y();
    world.Step();
    EXPECT_GT(Y(), moving);
    // The second slide has about 0.25 s left, so half a second brings it to its own reset.
    world.Advance(0.5);
    EXPECT_EQ(Y(), -200.0f);
    EXPECT_EQ(Alpha(), 0.0f);
    EXPECT_EQ(Toasts(), 2);
}

TEST_F(AdToastTest, KeyAPlaysTheToast) {
    ASSERT_NE(toast, nullptr);
    auto& events = world.Service<Engine::EventSystem>();
    // The key is held for one step and released before the next. The single toast shows that one
    // press plays it once, and two frames in it is still visible.
    events.InjectKey(Engine::KeyCode::A, true);
    world.Step();
    events.InjectKey(Engine::KeyCode::A, false);
    world.Step();
    EXPECT_EQ(Toasts(), 1);
    EXPECT_EQ(Alpha(), 1.0f);
}

TEST_F(AdToastTest, ASecondToastIsRefusedAndIgnoresKeyA) {
    ASSERT_NE(toast, nullptr);
    // Passing false here yields a separate object instead of the existing toast, which the check
    // below confirms.
    auto* second = mgr->CreateUIByPath<UICanGoShowGuangGao>(Define::UICanGoShowText, false);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(second, toast);
    // The first toast keeps the static instance, so the gateway goes on reaching that one.
    EXPECT_EQ(UICanGoShowGuangGao::ins, toast);
    EXPECT_EQ(Logs("holds a second UICanGoShowGuangGao"), 1);
    auto& events = world.Service<Engine::EventSystem>();
    events.InjectKey(Engine::KeyCode::A, true);
    world.Step();
    events.InjectKey(Engine::KeyCode::A, false);
    world.Step();
    EXPECT_EQ(Toasts(), 1);  // the instance's only
}

}  // namespace
