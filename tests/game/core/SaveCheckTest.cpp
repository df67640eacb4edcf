// The later start's check of saved values: an energy out of range is brought back in one line,
// a position that disagrees with its reply list is reported in one line, values that agree pass
// without a word.
#include "game/core/SaveCheck.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/storage/MemoryKeyValueStore.h"
#include "game/core/FenAllData.h"
#include "tests/support/LogCapture.h"

namespace {

// Each test runs against its own in-memory store. SetUp spends the first start on that empty
// store, so each GoCanSeeOne call inside a test counts as a later start, the kind that checks
// saved values.
class SaveCheckTest : public ::testing::Test {
protected:
    void SetUp() override {
        FenAllData::SetStore(&store_);
        FenAllData::GoCanSeeOne();  // a first start; the checks run from the next one
    }
    // The store is detached here because store_ is destroyed with the fixture, after TearDown, and
    // FenAllData was given its address.
    void TearDown() override { FenAllData::SetStore(nullptr); }

    Engine::MemoryKeyValueStore store_;
};

TEST_F(SaveCheckTest, EnergyOutOfRangeIsBroughtBackAtTheNextStart) {
    struct Case {
        int saved;
        int kept;
    };
    // Both ends of the range count as valid: 0 and 100 are kept without a line, while -1 becomes 0
    // and 101 becomes 100.
    for (const Case& c : {Case{-1, 0}, Case{101, 100}, Case{INT_MAX, 100}, Case{INT_MIN, 0},
                          Case{0, 0}, Case{100, 100}, Case{37, 37}}) {
        SCOPED_TRACE(c.saved);
        store_.SetInt("StartDianNumber_", c.saved);
        // A fresh capture per case, opened after the save is written, keeps one case's lines out
        // of the next count.
        Engine::test::ProblemLogCapture log;
        FenAllData::GoCanSeeOne();
        EXPECT_EQ(store_.GetInt("StartDianNumber_"), c.kept);
        EXPECT_EQ(FenAllData::ShowNumberToDian(), c.kept);
        const bool out = c.saved != c.kept;
        EXPECT_EQ(log.Count("save: the energy StartDianNumber_ was " + std::to_string(c.saved) +
                            ", outside 0 to 100; it is set to " + std::to_string(c.kept)),
                  out ? 1 : 0)
            << log.Joined();
    }
}

TEST_F(SaveCheckTest, APositionThatDisagreesWithItsListIsReportedInOneShortLine) {
    std::string many = "0_0_1";
    // One entry plus 4,999 appended ones gives 5,000 entries, 29,999 characters, far over the 400
    // allowed for the whole log line below.
    for (int i = 1; i < 5000; ++i)
        many += "|0_0_1";
    struct Case {
        const char* name;
        std::string position;
        // Null leaves the key absent, while "" stores an empty list; an absent list passes, but an
        // empty one can disagree.
        const char* list;  // null: no list key for the position's chapter
        const char* why;   // null: agrees
    };
    for (const Case& c : {
             Case{"not started", "0|0", "", nullptr},
             Case{"the list itself", "0|0_0_1|1_1_0", "0_0_1|1_1_0", nullptr},
             Case{"a jump's entry", "1|-2_0_3", "", nullptr},
             Case{"no list for the chapter", "4|0_0_1", nullptr, nullptr},
             Case{"entries duplicated", "0|0_0_1|0_0_1", "0_0_1", "2 entries against 1"},
             Case{"5,000 entries", "0|" + many, "0_0_1", "5000 entries against 1"},
             Case{"entries before any reply", "0|0_0_1", "", "1 entries against 0"},
             Case{"no entries", "0", "", "no reply entries"},
         }) {
        SCOPED_TRACE(c.name);
        store_.SetString("PlayerInNowLeves_1", c.position);
        // Clears the lists of every chapter the cases use, so an earlier case's list can't stand
        // in for a missing one.
        store_.DeleteKey("PlayerIDLevel_1_0");
        store_.DeleteKey("PlayerIDLevel_1_1");
        store_.DeleteKey("PlayerIDLevel_1_4");
        // With no '|', find gives npos and substr keeps the whole string, so "0" still yields
        // chapter 0.
        const std::string chapter = c.position.substr(0, c.position.find('|'));
        if (c.list) store_.SetString("PlayerIDLevel_1_" + chapter, c.list);
        Engine::test::ProblemLogCapture log;
        FenAllData::GoCanSeeOne();
        EXPECT_EQ(store_.GetString("PlayerInNowLeves_1"), c.position) << "reported, not changed";
        if (!c.why) {
            EXPECT_EQ(log.Count("PlayerInNowLeves_1"), 0) << log.Joined();
            continue;
        }
        // Must be an ASSERT, since the checks below index lines[0].
        ASSERT_EQ(log.lines.size(), 1u) << log.Joined();
        EXPECT_NE(log.lines[0].find(c.why), std::string::npos) << log.lines[0];
        EXPECT_LT(log.lines[0].size(), 400u) << "the values are cut";
    }
}

}  // namespace
