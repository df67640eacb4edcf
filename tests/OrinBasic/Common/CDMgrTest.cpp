/*
 * Tests named cooldowns on a world's clock: SetCD arms a key, and OnCDOver reports it when its
 * time runs out or it is cancelled. The manager belongs to the current world, so the fixture's
 * world must exist before SetUp subscribes. The notices are kept in the order they come.
 */
#include "OrinBasic/Common/CDMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace OrinBasic::Common;

namespace {

class CDMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        CDMgr::Instance()->OnCDOver += [this](const std::string& key) { notices.push_back(key); };
    }
    Engine::World world;
    std::vector<std::string> notices;
};

TEST_F(CDMgrTest, CDMgrReportsTimeAndFractionLeftOnTheRealClock) {
    CDMgr::SetCD("skill", 10);
    EXPECT_TRUE(CDMgr::HaveCD("skill"));
    EXPECT_FLOAT_EQ(CDMgr::Percent("skill"), 1.0f);
    world.Advance(5.0, 0.25f);
    // 5 of 10 seconds have passed, so half is left.
    EXPECT_NEAR(CDMgr::Percent("skill"), 0.5f, 1e-4);
    EXPECT_NEAR(CDMgr::LeftTime("skill"), 5.0f, 1e-3);
    EXPECT_FLOAT_EQ(CDMgr::LeftTime("absent"), 0.0f);
    EXPECT_FLOAT_EQ(CDMgr::Percent("absent"), 0.0f);
    EXPECT_FALSE(CDMgr::HaveCD("absent"));
}

TEST_F(CDMgrTest, CDMgrSendsOneNoticeAndDropsTheKeyInTheFrameItRanOut) {
    CDMgr::SetCD("skill", 1);
    world.Advance(0.9, 0.1f);
    EXPECT_TRUE(notices.empty());
    world.Advance(0.2, 0.1f);
    EXPECT_EQ(notices, (std::vector<std::string>{"skill"}));
    EXPECT_EQ(CDMgr::Instance()->Count(), 0u);
    world.Advance(1.0, 0.1f);
    EXPECT_EQ(notices.size(), 1u);
}

TEST_F(CDMgrTest, CDMgrSetCDZeroCancelsAnArmedKeyWithItsNoticeAndIgnoresOthers) {
    CDMgr::SetCD("armed", 10);
    // Only an armed key has a notice to send; the zero for "never" passes silently.
    CDMgr::SetCD("armed", 0);
    CDMgr::SetCD("never", 0);
    EXPECT_EQ(notices, (std::vector<std::string>{"armed"}));
    EXPECT_FALSE(CDMgr::HaveCD("armed"));
}

TEST_F(CDMgrTest, CDMgrNoticesMayCancelAndRearmCooldownsDuringTheWalk) {
    CDMgr::SetCD("a", 1);
    CDMgr::SetCD("b", 1);
    CDMgr::SetCD("c", 1);
    CDMgr::Instance()->OnCDOver += [](const std::string& key) {
        if (key == "a") {
            // This cancel sends a nested "a" notice, which runs this handler again. There "a" is
            // already gone, which ends the recursion, and b is cancelled, giving a, a, b.
            CDMgr::SetCD("a", 0);  // its own key, while its notice runs
            CDMgr::SetCD("b", 0);  // one the walk has not reached
            CDMgr::SetCD("c", 2);  // armed again
        }
    };
    world.Advance(1.1, 0.1f);
    // "a" over, then its own and b's cancel notices; b is not reported again, c is re-armed.
    EXPECT_EQ(notices, (std::vector<std::string>{"a", "a", "b"}));
    EXPECT_TRUE(CDMgr::HaveCD("c"));
    world.Advance(2.1, 0.1f);
    EXPECT_EQ(notices.back(), "c");
}

TEST(CDMgr, CDMgrEachWorldHasItsOwnManager) {
    CDMgr* first = nullptr;
    {
        Engine::World world;
        first = CDMgr::Instance();
        CDMgr::SetCD("k", 5);
        EXPECT_EQ(CDMgr::Instance(), first);
    }
    Engine::World second;
    // The address proves nothing, since a new manager may get the old one's memory; the missing
    // key does.
    EXPECT_FALSE(CDMgr::HaveCD("k"));
    EXPECT_NE(second.Find("CDMgr"), nullptr);
}

}  // namespace
