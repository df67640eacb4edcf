/*
 * Drives the energy refill given after a long absence. The fixture installs a memory store behind
 * FenAllData and a virtual clock, so a test can write a leave time, jump ahead and call
 * OfflineRefill::AddDian with a start counter and the new local time. Results are read back
 * through FenAllData, and captured log lines show which inputs are reported and which pass
 * silently.
 */
#include "game/core/OfflineRefill.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/FenAllData.h"

namespace {

using Engine::DateTime;

// A world on a virtual clock that starts late in the evening, and a memory save store.
class OfflineRefillTest : public ::testing::Test {
protected:
    void SetUp() override {
        FenAllData::SetStore(&store_);
        Engine::Log::SetStderrEnabled(false);
        logId_ = Engine::Log::AddListener(
            [this](Engine::LogLevel, const std::string& text) { logs_.push_back(text); });
    }
    void TearDown() override {
        Engine::Log::RemoveListener(logId_);
        Engine::Log::SetStderrEnabled(true);
        FenAllData::SetStore(nullptr);
    }
    // The game is left now, and started again `away` seconds later.
    bool LeaveAndComeBack(double away, int startCounter) {
        // The leave time must be stored before the clock moves, or the absence would measure zero.
        FenAllData::AddDisTime(Engine::Time::LocalNowText());
        world_.virtualClock()->Advance(away);
        return OfflineRefill::AddDian(startCounter, Engine::Time::LocalNow());
    }

    // Starting at 22:30:15 puts a six-hour absence past midnight, at 04:30:15 the next day, so the
    // difference has to include the date and not just the time of day.
    Engine::World world_{
        std::make_unique<Engine::VirtualClock>(*DateTime::Parse("2026-05-01 22:30:15"))};
    Engine::MemoryKeyValueStore store_;
    std::vector<std::string> logs_;
    int logId_ = 0;
};

TEST_F(OfflineRefillTest, SixHoursAwayRaiseLowEnergyToFifty) {
    struct Case {
        int startCounter;
        int energy;
        double away;
        int expected;
    };
    const double hour = 3600, minute = 60;
    // The limit is inclusive: 21600 seconds refill, 21599 do not. Energy is raised to 50 rather
    // than increased by 50, so 49 becomes 50 and 60 stays 60.
    for (Case c : std::vector<Case>{{1, 30, 6 * hour, 50},
                                    {1, 30, 5 * hour + 59 * minute, 30},
                                    {1, 30, 6 * hour - 1, 30},
                                    {3, 0, 30 * hour, 50},
                                    {1, 49, 6 * hour, 50},
                                    {1, 50, 6 * hour, 50},
                                    {1, 60, 6 * hour, 60},
                                    {0, 30, 6 * hour, 30}}) {  // a first start never refills
        // Each case starts from an empty store, while the clock runs on from the case before; only
        // the span since the newly written leave time counts.
        store_.DeleteAll();
        FenAllData::StartDianNumber();
        FenAllData::ChangeDianNumber2(c.energy);
        bool raised = LeaveAndComeBack(c.away, c.startCounter);
        EXPECT_EQ(FenAllData::ShowNumberToDian(), c.expected)
            << "counter " << c.startCounter << " energy " << c.energy << " away " << c.away;
        // The return value reports a real change: with energy already at 50, a long enough absence
        // still returns false.
        EXPECT_EQ(raised, c.expected != c.energy);
    }
    EXPECT_TRUE(logs_.empty());
}

TEST_F(OfflineRefillTest, WithoutAReadableLeaveTimeNothingIsRefilled) {
    FenAllData::StartDianNumber();
    FenAllData::ChangeDianNumber2(10);
    world_.virtualClock()->Advance(24 * 3600);

    EXPECT_FALSE(OfflineRefill::AddDian(1, Engine::Time::LocalNow()));  // none stored
    FenAllData::AddDisTime("");
    EXPECT_FALSE(OfflineRefill::AddDian(1, Engine::Time::LocalNow()));
    EXPECT_TRUE(logs_.empty());

    // This text names the moment the clock started, a full day ago, so only its format prevents a
    // refill. Unlike a missing or empty leave time, it is logged, once and with the key's name.
    FenAllData::AddDisTime("Fri May  1 22:30:15 2026");
    EXPECT_FALSE(OfflineRefill::AddDian(1, Engine::Time::LocalNow()));
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 10);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("'EndTime_'"), std::string::npos) << logs_[0];
}

TEST_F(OfflineRefillTest, WithoutAStoredEnergyNothingIsCreated) {
    // Seven hours and a counter of 1 would qualify, which leaves the absent energy key as the
    // reason for false.
    EXPECT_FALSE(LeaveAndComeBack(7 * 3600, 1));
    EXPECT_FALSE(store_.HasKey("StartDianNumber_"));
}

}  // namespace
