/*
 * Drives a World by hand and checks what its scheduler runs, in which frame and for how long.
 * Components schedule delayed calls, repeating calls and routines through themselves as owner,
 * Advance or Step moves the virtual time, and the callbacks write to a log that the tests compare.
 * The last tests cover the clock behind that time and the parsing of dates.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/schedule/Routine.h"

using namespace Engine;

namespace {

class Host : public Component {};

struct SchedulerTest : ::testing::Test {
    World world;
    GameObject* go = world.CreateGameObject("Host");
    Host* host = go->AddComponent<Host>();
    std::vector<std::string> log;
};

TEST_F(SchedulerTest, DelayedCallRunsOnceWhenDueAndAlsoWhileInactive) {
    host->Invoke("Late", 0.5f, [&] { log.push_back("late"); });
    world.Advance(0.45);
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(host->IsInvoking("Late"));
    go->SetActive(false);
    // 0.45 s plus 0.1 s passes the due time of 0.5 s while the object is inactive.
    world.Advance(0.1);
    EXPECT_EQ(log, std::vector<std::string>{"late"});
    EXPECT_FALSE(host->IsInvoking("Late"));
    world.Advance(1);
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(SchedulerTest, DelayedCallsRunInDueOrderAndDieWithTheirComponent) {
    host->Invoke("B", 0.2f, [&] { log.push_back("B"); });
    host->Invoke("A", 0.1f, [&] { log.push_back("A"); });
    // B and C are due at the same time, so the order of scheduling decides between them.
    host->Invoke("C", 0.2f, [&] { log.push_back("C"); });
    world.Advance(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"A", "B", "C"}));

    host->Invoke("Never", 0.1f, [&] { log.push_back("never"); });
    world.Destroy(go);
    world.Advance(0.5);
    EXPECT_EQ(log.size(), 3u);
}

TEST_F(SchedulerTest, CancelInvokeByName) {
    host->Invoke("X", 0.1f, [&] { log.push_back("x"); });
    host->Invoke("Y", 0.1f, [&] { log.push_back("y"); });
    host->CancelInvoke("X");
    world.Advance(0.2);
    EXPECT_EQ(log, std::vector<std::string>{"y"});
}

// The scheduler keeps a count of what each owner has scheduled, so that forgetting an owner with
// nothing scheduled costs nothing: calls and routines that ran, were cancelled and were scheduled
// again must all still be found.
TEST_F(SchedulerTest, ForgettingAnOwnerDropsWhatItScheduledAfterEarlierCallsRan) {
    Scheduler& scheduler = world.scheduler();
    host->Invoke("Ran", 0.1f, [&] { log.push_back("ran"); });
    host->Invoke("Cancelled", 0.1f, [] {});
    host->CancelInvoke("Cancelled");
    world.Advance(0.2);
    ASSERT_EQ(log, std::vector<std::string>{"ran"});
    host->Invoke("Later", 1.0f, [&] { log.push_back("later"); });
    host->InvokeRepeating("Repeating", 0.1f, 0.1f, [&] { log.push_back("repeat"); });
    ASSERT_TRUE(host->IsInvoking("Later"));
    scheduler.ForgetOwner(host);
    EXPECT_FALSE(host->IsInvoking("Later"));
    EXPECT_FALSE(host->IsInvoking("Repeating"));
    // Two seconds pass the due time of "Later" and many periods of "Repeating", so a call left
    // behind would show in the log.
    world.Advance(2);
    EXPECT_EQ(log, std::vector<std::string>{"ran"});
}

// The coroutine keeps a reference to `log` across its waits, so the vector must outlive the
// routine. "begin" is written before the first wait, inside StartRoutine.
Routine Steps(std::vector<std::string>& log) {
    log.push_back("begin");
    co_await WaitSeconds{1.0f};
    log.push_back("after 1s");
    co_await WaitFrames{2};
    log.push_back("after 2 frames");
}

TEST_F(SchedulerTest, RoutineWaitsSecondsThenFrames) {
    host->StartRoutine(Steps(log));
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
    world.Advance(0.9);
    EXPECT_EQ(log.size(), 1u);
    int frames = 0;
    // The limit of 20 frames makes a routine that never resumes fail the check below instead of
    // hanging the test.
    while (log.size() < 2 && frames < 20) {
        world.Step();
        ++frames;
    }
    ASSERT_EQ(log.size(), 2u);
    EXPECT_NEAR(Time::time(), 1.0, 1.0 / 60 + 1e-3);
    world.Step();
    EXPECT_EQ(log.size(), 2u);
    world.Step();
    EXPECT_EQ(log.back(), "after 2 frames");
}

TEST_F(SchedulerTest, RoutineStopsWhenObjectIsDeactivated) {
    host->StartRoutine(Steps(log));
    go->SetActive(false);
    // Activating the object again does not resume the routine, unlike a call made with Invoke,
    // which outlasts deactivation.
    go->SetActive(true);
    world.Advance(2);
    EXPECT_EQ(log, std::vector<std::string>{"begin"});
}

TEST_F(SchedulerTest, FrameCallbacksStopWithTheirOwner) {
    int frames = 0;
    world.scheduler().AddFrameCallback(host, [&] { ++frames; });
    world.Step();
    world.Step();
    world.Destroy(go);
    world.Step();  // still runs in the frame the destroy was requested
    world.Step();
    EXPECT_EQ(frames, 3);
}

TEST(Time, VirtualClockDrivesGameTimeAndLocalDate) {
    World world(std::make_unique<VirtualClock>(DateTime{2026, 12, 31, 23, 59, 30}));
    // 45 s after 23:59:30 is 00:00:15 of the next day, here also the next year. The second
    // argument is the frame length, which deltaTime reports.
    world.Advance(45.0, 0.5f);
    EXPECT_NEAR(Time::time(), 45.0, 1e-3);
    EXPECT_NEAR(Time::realtimeSinceStartup(), 45.0, 1e-3);
    EXPECT_EQ(Time::LocalNowText(), "2027-01-01 00:00:15");
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.5f);
}

TEST(DateTime, ParsesOnlyTheExactForm) {
    EXPECT_EQ(DateTime::Parse("2026-02-28 06:00:00")->ToString(), "2026-02-28 06:00:00");
    for (const char* bad : {"", "2026-02-30 06:00:00", "2026-1-01 00:00:00", "2026-01-01T00:00:00",
                            "2026-01-01 24:00:00", "abcd-ef-gh ij:kl:mn", "2026-01-01 00:00:00x"})
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
}

}  // namespace
