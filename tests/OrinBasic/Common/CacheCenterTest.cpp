/*
 * Drives a queue of cache entries, and the logic blocks that may own one, by calling OnUpdate by
 * hand as a frame would. Entries are added first, StartDown begins the loading, and the updates
 * then finish them one by one, each reported by key before the final "all". Clearing, at once or
 * over several updates, is checked through the loader's open handles. Logic blocks start their
 * cache on entry and have it released after they are left.
 */
#include "OrinBasic/Common/CacheCenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OrinBasic/Common/CacheAsset.h"
#include "OrinBasic/Common/CacheAssetAsync.h"
#include "OrinBasic/Common/CacheWait.h"
#include "OrinBasic/Common/LogicBlockMgr.h"
#include "OrinBasic/XDebug/XDebug.h"
#include "engine/assets/AssetLoader.h"
#include "engine/core/World.h"
#include "tests/OrinBasic/Common/ConfigFixture.h"
#include "tests/support/LogCapture.h"

using namespace OrinBasic::Common;

namespace {

class CacheCenterTest : public OrinBasicTest::ContentFolder {
protected:
    CacheCenterTest() {
        Write("Texts/a.txt", "alpha");
        Write("Texts/b.txt", "beta");
        cache.OnCacheDownOver += [this](CacheBase& e) { events.push_back(e.Key); };
        // "all" goes into the same list as the keys, so a test sees that it comes after the last
        // entry.
        cache.OnDownOver += [this] { events.push_back("all"); };
    }
    // Polls once per frame, as an owner does.
    void Frame() {
        // The step comes first because an async load completes at the start of a frame; the poll
        // after it can then see the result.
        world.Step();
        cache.OnUpdate();
    }
    Engine::World world;
    Engine::AssetLoader assets;
    // Declared after the loader, so it is destroyed first, while its entries can still give their
    // handles back.
    CacheCenter cache;
    std::vector<std::string> events;
};

TEST_F(CacheCenterTest, CacheCenterLoadsEntriesOneAfterTheOther) {
    cache.AddReadyCache(std::make_shared<CacheAsset>("a", "Texts/a.txt", assets));
    cache.AddReadyCache(std::make_shared<CacheAsset>("b", "Texts/b.txt", assets));
    cache.StartDown();
    // StartDown alone reports nothing; the owner always hears of an entry from an update, even
    // when the load is immediate.
    EXPECT_TRUE(events.empty());
    cache.OnUpdate();
    EXPECT_EQ(events, (std::vector<std::string>{"a"}));
    cache.OnUpdate();
    EXPECT_EQ(events, (std::vector<std::string>{"a", "b", "all"}));
    EXPECT_EQ(*cache.Get("b")->asset->text(), "beta");
    EXPECT_EQ(cache.Get("nope"), nullptr);
    EXPECT_TRUE(cache.HaveData());
}

TEST_F(CacheCenterTest, CacheCenterWaitEntryFinishesOnItsThirdPoll) {
    // The count is in polls: two updates leave the entry waiting and the third finishes it and the
    // queue.
    cache.AddReadyCache(std::make_shared<CacheWait>("w", 3));
    cache.StartDown();
    cache.OnUpdate();
    cache.OnUpdate();
    EXPECT_TRUE(events.empty());
    cache.OnUpdate();
    EXPECT_EQ(events, (std::vector<std::string>{"w", "all"}));
}

TEST_F(CacheCenterTest, CacheCenterAsyncEntryFinishesAfterItsLoadCompletes) {
    cache.AddReadyCache(std::make_shared<CacheAssetAsync>("a", "Texts/a.txt", assets));
    cache.StartDown();
    cache.OnUpdate();  // the load completes at the start of the next frame
    EXPECT_TRUE(events.empty());
    Frame();
    EXPECT_EQ(events, (std::vector<std::string>{"a", "all"}));
    EXPECT_EQ(*cache.Get("a")->asset->text(), "alpha");
}

TEST_F(CacheCenterTest, CacheCenterClearReleasesEveryHandleAlsoOfMissingAssets) {
    Engine::test::ProblemLogCapture problems;
    OrinBasic::XDebug::SetLogActive(0x40000);
    cache.AddReadyCache(std::make_shared<CacheAsset>("gone", "Texts/none.txt", assets));
    cache.AddReadyCache(std::make_shared<CacheAsset>("a", "Texts/a.txt", assets));
    cache.StartDown();
    // One update for each entry: the missing asset ends with an error, and the queue still goes on
    // to "a".
    cache.OnUpdate();
    cache.OnUpdate();
    OrinBasic::XDebug::SetLogActive(0);
    EXPECT_EQ(*cache.Get("gone")->Error(), "no asset");
    EXPECT_EQ(cache.Get("gone")->asset, nullptr);
    EXPECT_EQ(problems.Count("no asset:gone"), 1) << problems.Joined();
    // The failed load holds a handle as well, so Clear has two to release, not one.
    EXPECT_EQ(assets.openHandles(), 2u);
    cache.Clear();
    EXPECT_EQ(assets.openHandles(), 0u);
    EXPECT_FALSE(cache.HaveData());
    EXPECT_EQ(cache.Count(), 0u);
}

TEST_F(CacheCenterTest, CacheCenterClearDuringAnAsyncLoadCancelsIt) {
    cache.AddReadyCache(std::make_shared<CacheAssetAsync>("a", "Texts/a.txt", assets));
    cache.StartDown();
    int cleared = 0;
    cache.Clear([&cleared] { ++cleared; });
    // The callback has run before Clear returns; no update was needed.
    EXPECT_EQ(cleared, 1);
    // Gives the cancelled load three frames in which it could still arrive.
    for (int i = 0; i < 3; ++i)
        Frame();
    EXPECT_TRUE(events.empty());  // no late entry, no OnDownOver
    EXPECT_EQ(cache.Count(), 0u);
    EXPECT_EQ(assets.openHandles(), 0u);
}

TEST_F(CacheCenterTest, CacheCenterStartDownTwiceOnlyLogs) {
    Engine::test::ProblemLogCapture problems;
    OrinBasic::XDebug::SetLogActive(0x40000);
    cache.AddReadyCache(std::make_shared<CacheWait>("w", 1));
    cache.StartDown();
    cache.StartDown();
    OrinBasic::XDebug::SetLogActive(0);
    EXPECT_EQ(problems.Count("CacheCenter Have Data"), 1);
}

TEST_F(CacheCenterTest, CacheCenterGradualClearWaitsEachEntrysFramesThenReports) {
    auto wait = std::make_shared<CacheWait>("w", 3);
    auto a = std::make_shared<CacheAsset>("a", "Texts/a.txt", assets);
    cache.AddReadyCache(a);
    cache.AddReadyCache(wait);
    cache.StartDown();
    // One update for a and three for the wait entry.
    for (int i = 0; i < 4; ++i)
        cache.OnUpdate();
    ASSERT_EQ(events.back(), "all");
    int over = 0;
    // No other call starts the gradual clear: with OnClearOver set, the next updates unload the
    // entries from the last to the first.
    cache.OnClearOver = [&over] { ++over; };
    cache.OnUpdate();  // unloads the wait entry, which holds the next unload back 3 frames
    cache.OnUpdate();
    cache.OnUpdate();
    EXPECT_TRUE(a->asset);
    // The wait entry went in the first update, so a goes in the fourth, three later; the fifth
    // reports, and the sixth must not report again.
    cache.OnUpdate();
    EXPECT_FALSE(a->asset);
    EXPECT_EQ(over, 0);
    cache.OnUpdate();
    EXPECT_EQ(over, 1);
    EXPECT_FALSE(cache.HaveData());
    cache.OnUpdate();
    EXPECT_EQ(over, 1);
}

class Block final : public LogicBlockBase {
public:
    Block(std::string id, Engine::AssetLoader* assets) : LogicBlockBase(std::move(id)) {
        // Without a loader the block has no cache at all, which OnEnter allows for.
        if (!assets) return;
        cc = std::make_unique<CacheCenter>();
        cc->AddReadyCache(std::make_shared<CacheAsset>("a", "Texts/a.txt", *assets));
    }
    void OnEnter() override {
        // The pointer form of any_cast gives null for an empty or differently typed parameter, so
        // seen becomes -1. The initial 0 means the block was never entered.
        const auto* p = std::any_cast<int>(&LogicBlockMgr::Parameter());
        seen = p ? *p : -1;
        if (cc) cc->StartDown();
    }
    int seen = 0;
};

TEST_F(CacheCenterTest, LogicBlockMgrPassesTheParameterToTheEnteredBlockOnly) {
    auto menu = std::make_shared<Block>("Menu", nullptr);
    auto battle = std::make_shared<Block>("Battle", &assets);
    LogicBlockMgr::AddState(menu);
    LogicBlockMgr::AddState(battle);
    LogicBlockMgr::SetParameter(5);
    EXPECT_EQ(LogicBlockMgr::Goto("Battle"), battle.get());
    EXPECT_EQ(battle->seen, 5);
    EXPECT_FALSE(LogicBlockMgr::Parameter().has_value());

    // A Goto to the current block enters nothing and still ends the parameter.
    LogicBlockMgr::SetParameter(6);
    EXPECT_EQ(LogicBlockMgr::Goto("Battle"), battle.get());
    EXPECT_FALSE(LogicBlockMgr::Parameter().has_value());
    LogicBlockMgr::Goto("Menu");
    // -1 rather than 0: Menu was entered, and the 6 had already ended with the Goto that changed
    // nothing.
    EXPECT_EQ(menu->seen, -1);
}

TEST_F(CacheCenterTest, LogicBlockLeftReleasesItsCacheAndGetResChecksTheType) {
    auto battle = std::make_shared<Block>("Battle", &assets);
    LogicBlockMgr::AddState(battle);
    LogicBlockMgr::AddState(std::make_shared<Block>("Menu", nullptr));
    LogicBlockMgr::Goto("Battle");
    // The manager's update polls the current block's cache; one is enough for its single entry.
    LogicBlockMgr::OnUpdate();
    EXPECT_TRUE(battle->HaveCache());
    EXPECT_NE(battle->GetRes<CacheAsset>("a"), nullptr);
    EXPECT_EQ(battle->GetRes<CacheAsset>("b"), nullptr);
    Engine::test::ProblemLogCapture problems;
    // The entry exists but is a CacheAsset, so the mismatch gives null and a log line instead of a
    // wrongly typed pointer.
    EXPECT_EQ(battle->GetRes<CacheWait>("a"), nullptr);
    EXPECT_EQ(problems.Count("is not of the type asked for"), 1);
    LogicBlockMgr::Goto("Menu");
    // Battle is no longer current, yet this update must still finish its clearing.
    LogicBlockMgr::OnUpdate();
    EXPECT_FALSE(battle->HaveCache());
    EXPECT_FALSE(battle->clearing());
    EXPECT_EQ(assets.openHandles(), 0u);
}

TEST(LogicBlockMgr, LogicBlockMgrEachWorldHasItsOwnBlocks) {
    {
        Engine::World world;
        LogicBlockMgr::AddState(std::make_shared<Block>("Menu", nullptr));
        EXPECT_NE(LogicBlockMgr::Goto("Menu"), nullptr);
    }
    Engine::World second;
    // The block entered in the first world went with it, so a new world starts with none.
    EXPECT_EQ(LogicBlockMgr::CurBlock(), nullptr);
}

}  // namespace
