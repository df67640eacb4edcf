/*
 * Checks countdown timers that belong to a list held by the current world. Each test steps the
 * world first and then calls Timer::Update, which takes no time argument and relies on the world's
 * clock. Lifetimes are covered in both orders, with the timer dying before its world and after it.
 */
#include "OrinBasic/Common/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/World.h"

using namespace OrinBasic::Common;

namespace {

TEST(Timer, TimerReportsEachWholeSecondAndTheEndWithZero) {
    Engine::World world;
    Timer timer("bonus");
    std::vector<int> seconds;
    std::vector<int> overAt;
    timer.OnSecond = [&seconds](int32_t s) { seconds.push_back(s); };
    // Stores how many seconds were reported before the end, so the single entry 4 shows both that
    // 0 came first and that the end fired once.
    timer.OnOver = [&] { overAt.push_back(static_cast<int>(seconds.size())); };
    timer.SetTime(2.5f);
    // 30 steps of 0.25 make 7.5 seconds, far past 2.5, so a repeated end would show.
    for (int i = 0; i < 30; ++i) {
        world.Step(0.25f);
        Timer::Update();
    }
    // Time left is rounded up: 2.25 reads as 3, 2.0 as 2 and 0.25 as 1.
    EXPECT_EQ(seconds, (std::vector<int>{3, 2, 1, 0}));
    // The end comes in the step that reported 0.
    EXPECT_EQ(overAt, (std::vector<int>{4}));
}

TEST(Timer, TimerRestartedReportsOnlySecondsThatDifferFromTheLast) {
    Engine::World world;
    Timer timer;
    std::vector<int> seconds;
    timer.OnSecond = [&seconds](int32_t s) { seconds.push_back(s); };
    timer.SetTime(0.5f);
    for (int i = 0; i < 4; ++i) {
        world.Step(0.25f);
        Timer::Update();
    }
    timer.SetTime(0.5f);
    world.Step(0.25f);
    Timer::Update();
    EXPECT_EQ(seconds, (std::vector<int>{1, 0, 1}));
}

TEST(Timer, TimerDestroyedWithoutDisposeLeavesTheList) {
    Engine::World world;
    auto timer = std::make_unique<Timer>("gone");
    timer->SetTime(1);
    Timer kept("kept");
    auto& list = world.Service<Timer::List>();
    // A timer joins the list when constructed; kept counts although SetTime was never called on
    // it.
    EXPECT_EQ(list.Count(), 2u);
    timer.reset();
    EXPECT_EQ(list.Count(), 1u);
    world.Step();
    Timer::Update();  // walks only the live timer
    kept.Dispose();
    // A second Dispose must change nothing, and the destructor still runs after it.
    kept.Dispose();
    EXPECT_EQ(list.Count(), 0u);
}

TEST(Timer, TimerTwoWorldsInARowBothTickTheirTimers) {
    for (int run = 0; run < 2; ++run) {
        Engine::World world;
        Timer timer;
        int over = 0;
        timer.OnOver = [&over] { ++over; };
        timer.SetTime(0.1f);
        world.Step(0.2f);
        Timer::Update();
        EXPECT_EQ(over, 1) << "world " << run;
    }
}

TEST(Timer, TimerOutlivingItsWorldIsNoLongerAdvanced) {
    std::unique_ptr<Timer> timer;
    {
        Engine::World world;
        timer = std::make_unique<Timer>();
        timer->SetTime(1);
    }
    Engine::World next;
    Timer::Update();
    // The list died with the first world, so this destructor must not reach for it. The test has
    // no expectations and passes by not crashing.
    timer.reset();  // no list to leave
    Timer::ClearAll();
}

}  // namespace
