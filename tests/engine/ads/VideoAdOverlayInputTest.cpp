// The overlay's buttons as a player uses them: taps on skip, the early-close cross, the close
// button at the end and the details bar become the notices of what the player did.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ads/AdRecorder.h"

using namespace Engine;
using AdTest::Journal;

namespace {

// Centres of the overlay's buttons on the 750 x 1334 canvas (y up).
constexpr Vector2 kSkip{505, 1246};
constexpr Vector2 kEarlyClose{58, 1246};
constexpr Vector2 kClose{655, 1246};
constexpr Vector2 kDetails{375, 128};

// The world's network, made after the settings it reads, with log lines kept off the console.
SimulatedAdNetwork& QuietNetwork(World& world) {
    Log::SetStderrEnabled(false);
    world.Service<Settings>().Override("ads.app_id", "5001234");
    return world.Service<SimulatedAdNetwork>();
}

class VideoAdOverlayInput : public ::testing::Test {
protected:
    VideoAdOverlayInput() {
        auto& c = net.config();
        c.videoSeconds = 5;
        c.skipAfter = 2;
        c.loadDelay = 0.5;
        net.SetInteractive(true);
        Canvas::CreateRoot(world);
        net.Initialise([](bool, const std::string&) {});
        world.Advance(1);
    }
    ~VideoAdOverlayInput() override {
        world.Shutdown();
        Log::SetStderrEnabled(true);
    }

    std::shared_ptr<RewardVideoAd> ShowReward() {
        auto load = std::make_shared<AdTest::RewardLoadRecorder>(journal);
        AdSlotRequest slot;
        slot.slotId = "945001234";
        net.GetLoadingHandle().LoadRewardVideoAd(slot, load);
        world.Advance(1);
        EXPECT_TRUE(load->ad);
        load->ad->SetInteractionListener(std::make_shared<AdTest::RewardPlayRecorder>(journal));
        journal.clear();
        load->ad->Show();
        return load->ad;
    }
    void Tap(Vector2 at) {
        world.Service<EventSystem>().InjectClick(at);
        world.Step();
        world.Step();
    }

    World world;
    SimulatedAdNetwork& net = QuietNetwork(world);
    Journal journal;
};

TEST_F(VideoAdOverlayInput, SkipAfterAFewSecondsGivesNoReward) {
    auto ad = ShowReward();
    world.Advance(1);
    Tap(kSkip);  // not offered yet
    EXPECT_TRUE(net.playing());
    world.Advance(1.5);
    Tap(kSkip);
    world.Advance(0.1);
    EXPECT_EQ(journal, (Journal{"show", "verify false 1 reward", "close"}));
    EXPECT_FALSE(net.playing());
}

TEST_F(VideoAdOverlayInput, EarlyCloseGivesCloseOnlyAndDetailsIsABarClick) {
    auto ad = ShowReward();
    world.Advance(1);
    Tap(kDetails);
    Tap(kEarlyClose);
    world.Advance(0.1);
    EXPECT_EQ(journal, (Journal{"show", "bar", "close"}));
}

TEST_F(VideoAdOverlayInput, WatchedToTheEndTheCloseButtonCloses) {
    auto ad = ShowReward();
    world.Advance(5.5);
    EXPECT_EQ(journal, (Journal{"show", "complete", "verify true 1 reward"}));
    Tap(kClose);
    world.Advance(0.1);
    EXPECT_EQ(journal, (Journal{"show", "complete", "verify true 1 reward", "close"}));
    EXPECT_FALSE(net.playing());
}

}  // namespace
