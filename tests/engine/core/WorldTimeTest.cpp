// Each world keeps its own clock, frame state, due times and seeded random numbers: a second
// world (a tool run, a test, a scratch instantiation) never moves the first one's.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/schedule/Routine.h"

using namespace Engine;

namespace {

// Adds no behaviour of its own; the tests need a component to call Invoke and StartRoutine on.
class Host : public Component {};

// Records what Engine::Time says inside its world's Update.
class TimeReader : public Component {
public:
    // An update cannot report a negative time or delta here, so -1 left in place shows that Update
    // did not run.
    double seenTime = -1;
    uint64_t seenFrames = 0;
    float seenDelta = -1;

protected:
    void Update() override {
        seenTime = Time::time();
        seenFrames = Time::frameCount();
        seenDelta = Time::deltaTime();
    }
};

// The text is taken by value and so lives in the coroutine while it waits. The log is a reference,
// so the vector must still exist when the wait ends.
Routine WaitThenLog(float seconds, std::vector<std::string>& log, std::string text) {
    co_await WaitSeconds{seconds};
    log.push_back(std::move(text));
}

TEST(WorldTime, ASecondWorldLeavesTheFirstOnesTimeIntactAndHandsItBack) {
    World first(std::make_unique<VirtualClock>(DateTime{2026, 5, 1, 10, 0, 0}));
    // Two seconds in frames of half a second make the 4 frames checked below.
    first.Advance(2.0, 0.5f);
    ASSERT_NEAR(Time::time(), 2.0, 1e-9);
    {
        // Constructing a world makes it the current one, so Engine::Time reads from it until the
        // block ends.
        World second(std::make_unique<VirtualClock>(DateTime{2030, 1, 1, 0, 0, 0}));
        EXPECT_EQ(World::Current(), &second);
        EXPECT_EQ(Time::frameCount(), 0u) << "a new world starts at its own zero";
        second.Advance(7.0, 0.25f);
        EXPECT_NEAR(Time::time(), 7.0, 1e-9);
        EXPECT_EQ(Time::LocalNowText(), "2030-01-01 00:00:07");

        // Asked of the first world directly, since Time now answers for the second.
        EXPECT_EQ(first.frameTime().frames, 4u);
        EXPECT_NEAR(first.frameTime().time, 2.0, 1e-9);
        EXPECT_FLOAT_EQ(first.frameTime().delta, 0.5f);
        EXPECT_NEAR(first.clock().Now(), 2.0, 1e-9);
    }
    // The second world was destroyed at the end of the block, and that alone makes the first
    // current again.
    EXPECT_EQ(World::Current(), &first);
    EXPECT_NEAR(Time::time(), 2.0, 1e-9);
    EXPECT_EQ(Time::frameCount(), 4u);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 2.0, 1e-9);
    EXPECT_EQ(Time::LocalNowText(), "2026-05-01 10:00:02");
}

TEST(WorldTime, DelayedCallsAndRoutinesOfInterleavedWorldsRunOnTheirOwnTime) {
    World a;
    Host* inA = a.CreateGameObject("A")->AddComponent<Host>();
    // Twenty frames, so a stands at 10.0 s when the calls below are scheduled.
    a.Advance(10.0, 0.5f);  // a is well ahead of a world made later
    World b;
    Host* inB = b.CreateGameObject("B")->AddComponent<Host>();
    ASSERT_EQ(World::Current(), &b);

    std::vector<std::string> log;
    // Scheduled while b is current, yet due on a's clock.
    inA->Invoke("A1", 1.0f, [&] { log.push_back("A1@" + std::to_string(a.frameTime().frames)); });
    inB->Invoke("B1", 0.5f, [&] { log.push_back("B1@" + std::to_string(b.frameTime().frames)); });
    inA->StartRoutine(WaitThenLog(0.3f, log, "A-routine"));

    // a in frames of 0.25 s, b in frames of 0.1 s, one of each in turn.
    for (int i = 0; i < 6; ++i) {
        a.Step(0.25f);
        b.Step(0.1f);
    }
    // The routine is due at 10.3 on a's clock and runs in round two, at 10.5. A1 is due at 11.0,
    // reached in round four as frame 20 + 4 = 24. B1 is due at 0.5 on b's clock, reached in round
    // five as frame 5. Timed on b's clock, A1 would not run at all, as b ends at 0.6.
    EXPECT_EQ(log, (std::vector<std::string>{"A-routine", "A1@24", "B1@5"}));
    EXPECT_NEAR(a.frameTime().time, 11.5, 1e-6);
    EXPECT_NEAR(b.frameTime().time, 0.6, 1e-6);
}

TEST(WorldTime, TimeInsideAnUpdateIsTheSteppingWorlds) {
    World a;
    TimeReader* readerA = a.CreateGameObject("A")->AddComponent<TimeReader>();
    World b;
    TimeReader* readerB = b.CreateGameObject("B")->AddComponent<TimeReader>();
    // b is current here, so a has to make itself current for the length of each step; otherwise
    // its reader would see b's zero time.
    for (int i = 0; i < 3; ++i)
        a.Step(0.5f);
    b.Step(0.125f);
    EXPECT_NEAR(readerA->seenTime, 1.5, 1e-9);
    EXPECT_EQ(readerA->seenFrames, 3u);
    EXPECT_FLOAT_EQ(readerA->seenDelta, 0.5f);
    EXPECT_NEAR(readerB->seenTime, 0.125, 1e-9);
    EXPECT_EQ(readerB->seenFrames, 1u);
    EXPECT_EQ(World::Current(), &b) << "after a's step the world current before it is back";
}

TEST(WorldTime, WorldsMayGoAwayInAnyOrder) {
    auto a = std::make_unique<World>();
    auto b = std::make_unique<World>();
    auto c = std::make_unique<World>();
    // Only a is advanced, so a frame count of 2 later proves that Time reads from a.
    a->Advance(1.0, 0.5f);
    // Removes a world from the middle: c stays current, and when c goes the choice must pass over
    // the destroyed b and land on a.
    b.reset();
    EXPECT_EQ(World::Current(), c.get());
    c.reset();
    EXPECT_EQ(World::Current(), a.get());
    EXPECT_EQ(Time::frameCount(), 2u);
    a.reset();
    EXPECT_EQ(World::Current(), nullptr);
    // With no world left, Time answers with zeros instead of reading a destroyed world.
    EXPECT_EQ(Time::frameCount(), 0u);
    EXPECT_EQ(Time::time(), 0.0);
}

TEST(WorldTime, CurrentScopeMakesAWorldCurrentForABlock) {
    World a;
    a.Advance(1.0, 0.25f);
    World b;
    {
        // Holds until the end of the block, then b, current before it, is current again.
        World::CurrentScope scope(a);
        EXPECT_EQ(World::Current(), &a);
        EXPECT_EQ(Time::frameCount(), 4u);
        // Time passes the setting on to the current world, here a, so b still reports -1
        // afterwards.
        Time::SetTargetFrameRate(30);
    }
    EXPECT_EQ(World::Current(), &b);
    EXPECT_EQ(Time::TargetFrameRate(), -1) << "the frame rate is a's, not b's";
    EXPECT_EQ(a.targetFrameRate(), 30);
}

TEST(WorldTime, EachWorldDrawsItsOwnSeededSequence) {
    World a;
    // The expected draws come from a world of its own, which works because new worlds start their
    // random numbers from the same seed.
    std::vector<uint64_t> alone;
    {
        World reference;
        for (int i = 0; i < 8; ++i)
            alone.push_back(reference.Service<Random>().NextU64());
    }
    // Draws of a second world between a's draws do not move a's sequence.
    World b;
    std::vector<uint64_t> interleaved;
    for (int i = 0; i < 8; ++i) {
        interleaved.push_back(a.Service<Random>().NextU64());
        b.Service<Random>().NextU64();
    }
    EXPECT_EQ(interleaved, alone);
}

}  // namespace
