// The world's earliest scheduled event over delayed calls, routines and tweens, and the jump
// that takes the game time straight to it.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/schedule/Routine.h"
#include "tests/engine/anim/TweenFixture.h"

namespace {

class Probe : public Engine::Component {};

Engine::Routine WaitThenMark(double seconds, bool* done) {
    co_await Engine::WaitSeconds{static_cast<float>(seconds)};
    *done = true;
}
Engine::Routine WaitFrameThenMark(bool* done) {
    co_await Engine::WaitFrames{1};
    *done = true;
}

class NextEventTest : public TweenFixture {
protected:
    Probe* probe = box->AddComponent<Probe>();
};

TEST_F(NextEventTest, TheEarliestOfCallsRoutinesAndFiniteTweensCounts) {
    world.Step(0.5f);  // the game time is 0.5 before anything is scheduled
    bool routineDone = false;
    struct Case {
        const char* name;
        std::function<void()> schedule;
        std::optional<double> expected;
    };
    const std::vector<Case> cases = {
        {"nothing", [] {}, std::nullopt},
        {"endless tween",
         [&] { Engine::Tweens::LocalMoveX(rect, 10, 1).SetLoops(-1, Engine::LoopType::Restart); },
         std::nullopt},
        {"delayed call", [&] { probe->Invoke("a", 3, [] {}); }, 3.5},
        {"routine", [&] { probe->StartRoutine(WaitThenMark(2, &routineDone)); }, 2.5},
        {"tween with delay", [&] { Engine::Tweens::LocalMoveY(rect, 5, 1).SetDelay(0.5f); }, 2.0},
        {"routine waiting a frame", [&] { probe->StartRoutine(WaitFrameThenMark(&routineDone)); },
         0.5},
    };
    // Each case adds to what the ones before scheduled.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.schedule();
        std::optional<double> next = world.NextEventTime();
        ASSERT_EQ(next.has_value(), c.expected.has_value());
        if (next) {
            EXPECT_NEAR(*next, *c.expected, 1e-6);
        }
    }
}

TEST_F(NextEventTest, JumpToRunsTheDueEventInOneFrame) {
    EXPECT_EQ(world.NextEventTime(), 0.0);  // the probe has not started yet
    world.Step(0);
    bool called = false;
    probe->Invoke("late", 600, [&] { called = true; });
    const uint64_t frames = world.frameTime().frames;
    world.JumpTo(*world.NextEventTime());
    EXPECT_TRUE(called);
    EXPECT_EQ(world.frameTime().frames, frames + 1);
    EXPECT_NEAR(world.frameTime().time, 600, 1e-3);
    EXPECT_NEAR(world.virtualClock()->Now(), 600, 1e-3);
    EXPECT_FALSE(world.NextEventTime().has_value());
}

TEST_F(NextEventTest, JumpToATweenEndCompletesIt) {
    world.Step(0.1f);
    bool completed = false;
    Engine::Tweens::LocalMoveX(rect, 10, 2.5f).OnComplete(Engine::Delegate<void()>([&] {
        completed = true;
    }));
    world.Step(0.1f);  // the tween's first frame does not move it
    world.JumpTo(*world.NextEventTime());
    EXPECT_TRUE(completed);
    EXPECT_FLOAT_EQ(rect->localPosition().x, 10);
    EXPECT_FALSE(world.NextEventTime().has_value());
}

}  // namespace
