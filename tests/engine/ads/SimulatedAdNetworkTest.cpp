/*
 * Runs the simulated ad network through initialisation, loading, playback and release, with time
 * moved by hand through World. A test initialises the network, loads an advert, attaches a
 * recorder, shows it and advances the clock, then compares the journal with the expected order of
 * notices. Callbacks arrive as the world advances and not inside the call that causes them, so an
 * assertion needs an Advance or Step first. Outcomes come from the config, from a script or from
 * simulated player actions.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/ads/AdErrorCode.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "tests/engine/ads/AdRecorder.h"

using namespace Engine;
using AdTest::Journal;

namespace {

// The default id has nine digits, a form the network accepts; tests pass other strings to provoke
// a refusal.
AdSlotRequest Slot(std::string id = "901234567") {
    AdSlotRequest r;
    r.slotId = std::move(id);
    r.userId = "user123";
    r.mediaExtra = "media_extra";
    return r;
}

// Gives each test a fresh world and a fixed config: init answers after 0.5 s, loads after 1 s and
// always fill, and videos last 10 s and play without a player. Initialisation is left to the test.
// `net` refers to a service inside `world`, so `world` must stay declared before it.
class SimulatedAdNetworkTest : public ::testing::Test {
protected:
    SimulatedAdNetworkTest() : net(world.Service<SimulatedAdNetwork>()) {
        auto& c = net.config();
        c.appId = "1234567";
        c.initSucceeds = true;
        c.initDelay = 0.5;
        c.loadDelay = 1.0;
        c.fillRate = 1.0;
        c.videoSeconds = 10;
        c.skipAfter = 3;
        c.outcome = AdOutcome::Complete;
        net.SetInteractive(false);
    }

    void Init() {
        net.Initialise([](bool, const std::string&) {});
        // One second is past the 0.5 s delay, so the network is ready when this returns.
        world.Advance(1);
    }
    std::shared_ptr<AdTest::RewardLoadRecorder> LoadReward(std::string slot = "901234567") {
        auto l = std::make_shared<AdTest::RewardLoadRecorder>(journal);
        net.GetLoadingHandle().LoadRewardVideoAd(Slot(std::move(slot)), l);
        // Covers the 1 s load delay and leaves time for the cached notice that follows in a later
        // step.
        world.Advance(1.5);
        return l;
    }
    std::shared_ptr<RewardVideoAd> LoadedRewardAd() {
        // Copies the pointer out of a temporary recorder, so the caller ends up holding the
        // advert. Needs Init() and a load that fills, because the pointer is used without a check.
        auto ad = LoadReward()->ad;
        ad->SetInteractionListener(std::make_shared<AdTest::RewardPlayRecorder>(journal));
        // Drops "loaded" and "cached", so the journal starts with the first playback notice.
        journal.clear();
        return ad;
    }
    std::shared_ptr<FullScreenVideoAd> LoadedFullScreenAd() {
        auto l = std::make_shared<AdTest::FullScreenLoadRecorder>(journal);
        net.GetLoadingHandle().LoadFullScreenVideoAd(Slot("907654321"), l);
        world.Advance(1.5);
        l->ad->SetInteractionListener(std::make_shared<AdTest::FullScreenPlayRecorder>(journal));
        journal.clear();
        return l->ad;
    }

    World world;
    SimulatedAdNetwork& net;
    Journal journal;
};

TEST_F(SimulatedAdNetworkTest, InitialisationAnswersOnceInALaterFrame) {
    struct Case {
        const char* appId;
        bool succeeds;
        bool expected;
    };
    // The cases are a good id, a good id with failure configured, an id of six digits and an id
    // with a letter in it. The last two fail although success is configured.
    for (Case c : {Case{"1234567", true, true}, Case{"1234567", false, false},
                   Case{"123456", true, false}, Case{"12a4567", true, false}}) {
        // A new world for each case keeps the initialised state of one from reaching the next.
        World w;
        auto& n = w.Service<SimulatedAdNetwork>();
        n.config().appId = c.appId;
        n.config().initSucceeds = c.succeeds;
        n.config().initDelay = 0.5;
        std::vector<bool> answers;
        n.Initialise([&](bool ok, const std::string&) { answers.push_back(ok); });
        EXPECT_TRUE(answers.empty()) << "never inside the call";
        w.Advance(0.4);
        EXPECT_TRUE(answers.empty()) << "not before the delay";
        w.Advance(2);
        // Comparing the whole vector after 2.4 s also proves that no second answer came.
        EXPECT_EQ(answers, std::vector<bool>{c.expected}) << c.appId << " " << c.succeeds;
        EXPECT_EQ(n.initialised(), c.expected);
    }
}

TEST_F(SimulatedAdNetworkTest, LoadsFailBeforeInitialisationAndWithABadSlotId) {
    // The fixture has not initialised the network, so this load is refused even though its slot id
    // is good.
    LoadReward();
    EXPECT_EQ(journal, (Journal{"load error " + std::to_string(kAdErrorNotInitialised)}));
    Init();
    journal.clear();
    LoadReward("90123456");  // 8 digits
    // Nine characters, but the last is not a digit, so the right length alone is not enough.
    LoadReward("90123456x");
    EXPECT_EQ(journal, (Journal{"load error " + std::to_string(kAdErrorBadSlotId),
                                "load error " + std::to_string(kAdErrorBadSlotId)}));
}

TEST_F(SimulatedAdNetworkTest, LoadReportsAfterTheDelayThenCached) {
    Init();
    auto l = std::make_shared<AdTest::RewardLoadRecorder>(journal);
    const double start = world.clock().Now();
    net.GetLoadingHandle().LoadRewardVideoAd(Slot(), l);
    world.Advance(0.9);
    EXPECT_TRUE(journal.empty());
    // Single steps stop at the very step that reports the load. One longer Advance would let
    // "cached" in as well and hide that it comes a step later.
    while (journal.empty())
        world.Step();
    // Loads are reported on a step, not at an exact time, hence the tolerance of 1/30 s around the
    // 1 s delay.
    EXPECT_NEAR(world.clock().Now() - start, 1.0, 1.0 / 30);
    EXPECT_EQ(journal, (Journal{"loaded"}));
    world.Step();
    EXPECT_EQ(journal, (Journal{"loaded", "cached"}));
    ASSERT_TRUE(l->ad);
    EXPECT_EQ(net.liveAds(), 1u);
    // The recorder holds the last reference; the network's count shows that it keeps none itself.
    l->ad.reset();
    EXPECT_EQ(net.liveAds(), 0u) << "dropping the advert releases it";
}

TEST_F(SimulatedAdNetworkTest, FillRateDecidesLoadsDeterministically) {
    Init();
    net.config().fillRate = 0;
    for (int i = 0; i < 5; ++i)
        LoadReward();
    // Five copies of the same line, one for each load.
    EXPECT_EQ(journal, Journal(5, "load error " + std::to_string(kAdErrorNoFill)));

    // The fills come from the world's Random: the same random.seed gives the same sequence of
    // fills in another run, another seed another sequence.
    auto sequence = [](double rate, const char* seed = "1") {
        World w;
        // The seed is set before the network is fetched, so no fill can be drawn ahead of it.
        w.Service<Settings>().Override(Random::kSeedSetting, seed);
        auto& n = w.Service<SimulatedAdNetwork>();
        n.config().appId = "1234567";
        n.config().fillRate = rate;
        n.Initialise([](bool, const std::string&) {});
        w.Advance(1);
        Journal j;
        for (int i = 0; i < 20; ++i) {
            auto l = std::make_shared<AdTest::RewardLoadRecorder>(j);
            n.GetLoadingHandle().LoadRewardVideoAd(Slot(), l);
            // This world has its own config, so the wait is taken from its loadDelay and not from
            // the fixture's 1 s.
            w.Advance(n.config().loadDelay + 0.1);
        }
        return j;
    };
    Journal a = sequence(0.5), b = sequence(0.5);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, sequence(0.5, "2"));
    // Only "loaded" lines are counted, so 20 would mean that all the loads filled. A rate of 0.5
    // has to give both fills and refusals here.
    EXPECT_NE(std::count(a.begin(), a.end(), "loaded"), 0);
    EXPECT_NE(std::count(a.begin(), a.end(), "loaded"), 20);
}

TEST_F(SimulatedAdNetworkTest, HeadlessOutcomesFollowTheNetworkOrder) {
    struct Case {
        AdOutcome outcome;
        Journal reward;
        Journal fullScreen;
    };
    // The same outcome reads differently for the two kinds: NoReward is an unverified reward for
    // one and a skip for the other. Every sequence ends with "close", and a verification comes
    // before it.
    const std::vector<Case> cases = {
        {AdOutcome::Complete,
         {"show", "complete", "verify true 1 reward", "close"},
         {"show", "complete", "close"}},
        {AdOutcome::NoReward,
         {"show", "verify false 1 reward", "close"},
         {"show", "skipped", "close"}},
        {AdOutcome::Error, {"show", "error", "close"}, {"show", "error", "close"}},
        {AdOutcome::NoResult, {"show", "close"}, {"show", "close"}},
    };
    Init();
    for (const Case& c : cases) {
        net.ScriptOutcome(c.outcome);
        auto ad = LoadedRewardAd();
        ad->Show();
        EXPECT_TRUE(journal.empty()) << "never inside the call";
        // Twelve seconds outlast the 10 s video, so the playback is over before the comparison.
        world.Advance(12);
        EXPECT_EQ(journal, c.reward) << AdOutcomeName(c.outcome);

        // Scripted again because a playback uses up one scripted outcome; the reward video has
        // just taken the first.
        net.ScriptOutcome(c.outcome);
        auto full = LoadedFullScreenAd();
        full->Show();
        world.Advance(12);
        EXPECT_EQ(journal, c.fullScreen) << AdOutcomeName(c.outcome);
    }
}

TEST_F(SimulatedAdNetworkTest, ACompleteVideoEndsAfterItsLength) {
    Init();
    auto ad = LoadedRewardAd();
    ad->Show();
    world.Advance(9.9);
    EXPECT_EQ(journal, (Journal{"show"}));
    EXPECT_TRUE(net.playing());
    // 9.9 s and 0.2 s make 10.1 s, just past the 10 s length, so the ending falls between the two
    // checks.
    world.Advance(0.2);
    EXPECT_EQ(journal, (Journal{"show", "complete", "verify true 1 reward", "close"}));
    EXPECT_FALSE(net.playing());
}

TEST_F(SimulatedAdNetworkTest, ScriptedOutcomesComeFirstThenTheSetting) {
    Init();
    net.config().outcome = AdOutcome::Error;
    // One scripted outcome for two videos: the first plays NoResult, giving "show", "close", and
    // the second falls back to the configured Error.
    net.ScriptOutcome(AdOutcome::NoResult);
    Journal seen;
    for (int i = 0; i < 2; ++i) {
        auto ad = LoadedRewardAd();
        ad->Show();
        world.Advance(12);
        // Copied out on each pass, because loading the next advert clears the journal.
        seen.insert(seen.end(), journal.begin(), journal.end());
    }
    EXPECT_EQ(seen, (Journal{"show", "close", "show", "error", "close"}));
}

TEST_F(SimulatedAdNetworkTest, PlayerDecidesInteractiveVideos) {
    Init();
    net.SetInteractive(true);

    // Skip: refused before `skipAfter`, then reward not verified and close.
    auto ad = LoadedRewardAd();
    ad->Show();
    world.Advance(1);
    EXPECT_FALSE(net.PlayerSkip());
    // Brings the playback to 3.5 s, past the 3 s in `skipAfter`, so the same request is now
    // accepted.
    world.Advance(2.5);
    EXPECT_TRUE(net.PlayerSkip());
    world.Advance(0.1);
    EXPECT_EQ(journal, (Journal{"show", "verify false 1 reward", "close"}));

    // Closed early: close only.
    ad = LoadedRewardAd();
    ad->Show();
    world.Advance(1);
    EXPECT_TRUE(net.PlayerClose());
    world.Advance(0.1);
    EXPECT_EQ(journal, (Journal{"show", "close"}));

    // Watched to the end: complete and verified at the end, close when the player closes.
    ad = LoadedRewardAd();
    ad->Show();
    world.Advance(10.1);
    EXPECT_EQ(journal, (Journal{"show", "complete", "verify true 1 reward"}));
    EXPECT_TRUE(net.reachedEnd());
    EXPECT_FALSE(net.PlayerSkip()) << "nothing to skip at the end";
    world.Advance(5);
    EXPECT_TRUE(net.playing()) << "waits for the player";
    EXPECT_TRUE(net.PlayerClose());
    world.Advance(0.1);
    EXPECT_EQ(journal.back(), "close");
    EXPECT_FALSE(net.playing());
    // With nothing playing there is nothing to close, and the call reports that by returning
    // false.
    EXPECT_FALSE(net.PlayerClose());
}

TEST_F(SimulatedAdNetworkTest, NoticesForAReleasedAdvertAreDropped) {
    Init();
    int id = 0;
    {
        auto ad = LoadedRewardAd();
        // The id is kept as a plain number, so the advert can still be named after its last
        // reference has gone.
        id = static_cast<int>(ad->id());
        ad->Show();
        world.Advance(0.1);
    }  // released while it plays: the playback ends
    EXPECT_FALSE(net.playing());
    std::vector<nlohmann::json> dropped;
    int listener = Trace::AddListener([&](const nlohmann::json& line) {
        // The default of false covers trace lines without the key, so just those marked as dropped
        // are collected.
        if (line.value("dropped", false)) dropped.push_back(line);
    });
    // The "show" from before the release is already in the journal and must not count.
    journal.clear();
    net.Inject(id, AdNotice::Close);
    world.Advance(12);
    Trace::RemoveListener(listener);
    EXPECT_TRUE(journal.empty());
    // One line, for the injected notice: the interrupted playback sends nothing more, even after
    // its 10 s would have passed.
    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0]["notice"], "OnAdClose");
}

TEST_F(SimulatedAdNetworkTest, DisposedOrShownAdvertsDoNotPlayAgain) {
    Init();
    auto ad = LoadedRewardAd();
    ad->Show();
    world.Advance(12);
    journal.clear();
    ad->Show();
    world.Advance(12);
    EXPECT_TRUE(journal.empty()) << "an advert plays once";

    auto other = LoadedRewardAd();
    // The pointer stays valid after Dispose, so Show can still be called; it simply has no effect.
    other->Dispose();
    other->Show();
    world.Advance(12);
    EXPECT_TRUE(journal.empty());
}

TEST_F(SimulatedAdNetworkTest, OnlyOneVideoPlaysAtATime) {
    Init();
    auto a = LoadedRewardAd();
    auto b = LoadedFullScreenAd();
    a->Show();
    // Both recorders share one journal, so a second playback would show up as another "show". The
    // request made while `a` plays is not queued either, as 12 s bring nothing from `b`.
    b->Show();
    EXPECT_EQ(net.playingAdId(), a->id());
    world.Advance(12);
    EXPECT_EQ(journal, (Journal{"show", "complete", "verify true 1 reward", "close"}));
}

TEST_F(SimulatedAdNetworkTest, WrongKindOfInjectedNoticeReachesNoListener) {
    Init();
    auto ad = LoadedRewardAd();
    // The advert has not been shown, so the notices come from Inject alone. A skip belongs to
    // full-screen videos and has no callback on the reward listener, while the bar click does
    // arrive.
    net.Inject(ad->id(), AdNotice::SkippedVideo);
    net.Inject(ad->id(), AdNotice::VideoBarClick);
    world.Step();
    EXPECT_EQ(journal, (Journal{"bar"}));
}

TEST_F(SimulatedAdNetworkTest, TracesEveryCallAndNotice) {
    std::vector<std::string> lines;
    // Added before Init() so that the initialise call is in the list. Lines of other events are
    // passed over, and the rest carry either a "call" or a "notice".
    int listener = Trace::AddListener([&](const nlohmann::json& line) {
        if (line["ev"] != "ad_sdk") return;
        lines.push_back(line.contains("call") ? "call " + line["call"].get<std::string>()
                                              : "notice " + line["notice"].get<std::string>());
    });
    Init();
    net.RequestPermissionIfNecessary();
    auto ad = LoadedRewardAd();
    ad->Show();
    world.Advance(12);
    // Disposed while the listener is still attached, so "call dispose" closes the list; `ad`
    // itself goes out of scope after the listener is removed.
    ad->Dispose();
    Trace::RemoveListener(listener);
    EXPECT_EQ(lines, (std::vector<std::string>{
                         "call initialise", "notice init", "call request_permission",
                         "call get_loading_handle", "call load", "notice OnRewardVideoAdLoad",
                         "notice OnRewardVideoCached", "call set_interaction_listener", "call show",
                         "notice OnAdShow", "notice OnVideoComplete", "notice OnRewardVerify",
                         "notice OnAdClose", "call dispose"}));
}

}  // namespace
