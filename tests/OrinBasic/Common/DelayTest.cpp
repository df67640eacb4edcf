#include "OrinBasic/Common/Delay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace OrinBasic::Common;

namespace {

struct Counts {
    int updates = 0;
    int completes = 0;
};

Delay::DelayCell& Track(Delay::DelayCell& cell, Counts& counts) {
    return cell.OnUpdate([&counts] { ++counts.updates; }).OnComplete([&counts] {
        ++counts.completes;
    });
}

TEST(Delay, DelayTimerCompletesInTheFirstUpdateThatReachedItsLength) {
    struct Case {
        float time;
        float step;
        int framesToComplete;
    };
    for (const Case& c : {Case{1.0f, 0.5f, 3}, Case{0.0f, 0.5f, 1}, Case{0.75f, 0.5f, 3}}) {
        Engine::World world;
        Counts counts;
        Track(Delay::Timer(c.time), counts);
        for (int frame = 1; frame < c.framesToComplete; ++frame)
            world.Step(c.step);
        EXPECT_EQ(counts.completes, 0) << "time " << c.time;
        world.Step(c.step);
        EXPECT_EQ(counts.completes, 1) << "time " << c.time;
        EXPECT_EQ(counts.updates, c.framesToComplete - 1) << "time " << c.time;
        world.Step(c.step);
        EXPECT_EQ(counts.completes, 1) << "time " << c.time;
    }
}

TEST(Delay, DelayFramerCallsUpdateNTimesAndCompletesInUpdateNPlusOne) {
    for (int n : {0, 1, 3}) {
        Engine::World world;
        Counts counts;
        Track(Delay::Framer(n), counts);
        for (int frame = 0; frame < n; ++frame)
            world.Step();
        EXPECT_EQ(counts.updates, n);
        EXPECT_EQ(counts.completes, 0);
        world.Step();
        EXPECT_EQ(counts.completes, 1) << "frames " << n;
    }
}

TEST(Delay, DelayHandsOutACompletedCellAgainButNeverARunningOrPausedOne) {
    Engine::World world;
    Delay::DelayCell_Time& first = Delay::Timer(0.1f);
    Delay::DelayCell_Time& second = Delay::Timer(5.0f);
    EXPECT_NE(&first, &second);
    second.Pause();
    world.Step(0.2f);
    world.Step(0.2f);  // the first completes
    EXPECT_EQ(first.ActiveState, 0);
    EXPECT_EQ(&Delay::Timer(1.0f), &first);
    EXPECT_NE(&Delay::Timer(1.0f), &second);
    // A paused cell keeps its count.
    EXPECT_EQ(second.ActiveState, 2);
    EXPECT_FLOAT_EQ(second._timer, 0.0f);
}

TEST(Delay, DelayStopCallsTheCompletionOnlyWhenAsked) {
    Engine::World world;
    Counts withCompletion, without;
    Track(Delay::Timer(5), withCompletion).Stop(true);
    Track(Delay::Framer(5), without).Stop();
    world.Step();
    EXPECT_EQ(withCompletion.completes, 1);
    EXPECT_EQ(without.completes, 0);
    EXPECT_EQ(without.updates, 0);
}

TEST(Delay, DelayCellStartedFromACompletionRunsAndTheWalkStaysValid) {
    Engine::World world;
    int chained = 0;
    Delay::Framer(0).OnComplete([&chained] {
        for (int i = 0; i < 20; ++i)
            Delay::Framer(0).OnComplete([&chained] { ++chained; });
    });
    world.Step();
    world.Step();
    EXPECT_EQ(chained, 20);
}

TEST(Delay, DelayTwoWorldsInARowBothTickTheirCells) {
    for (int run = 0; run < 2; ++run) {
        Engine::World world;
        Counts counts;
        Track(Delay::Framer(1), counts);
        world.Step();
        world.Step();
        EXPECT_EQ(counts.completes, 1) << "world " << run;
        EXPECT_NE(world.Find("DelayMono"), nullptr);
    }
}

TEST(Delay, DelayWorldsKeepTheirOwnCells) {
    Engine::World first;
    Counts a;
    Track(Delay::Framer(0), a);
    {
        Engine::World second;  // current while it lives
        Counts b;
        Track(Delay::Framer(0), b);
        second.Step();
        EXPECT_EQ(b.completes, 1);
        EXPECT_EQ(a.completes, 0);
    }
    first.Step();
    EXPECT_EQ(a.completes, 1);
}

}  // namespace
