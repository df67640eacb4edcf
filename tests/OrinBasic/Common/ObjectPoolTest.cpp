#include "OrinBasic/Common/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "OrinBasic/Common/PoolManager.h"

using namespace OrinBasic::Common;

namespace {

using Item = std::shared_ptr<int>;

TEST(ObjectPool, ObjectPoolKeepsUpToItsLimitAndDestroysTheRest) {
    std::vector<int> destroyed;
    ObjectPool<Item> pool(nullptr, [&destroyed](Item i) { destroyed.push_back(*i); });
    pool.SetMaxLimit(2);
    for (int i = 1; i <= 3; ++i)
        pool.Add(std::make_shared<int>(i));
    EXPECT_EQ(pool.IdleCount(), 2u);
    EXPECT_EQ(destroyed, (std::vector<int>{3}));
    EXPECT_EQ(*pool.Get(), 1);  // oldest first
    pool.Clear();
    EXPECT_EQ(destroyed, (std::vector<int>{3, 2}));
    EXPECT_EQ(pool.Get(), nullptr);  // no creator: none

    ObjectPool<Item> noDestroyer;
    noDestroyer.SetMaxLimit(0);
    noDestroyer.Add(std::make_shared<int>(1));  // dropped
    EXPECT_EQ(noDestroyer.IdleCount(), 0u);
}

TEST(ObjectPool, ObjectPoolLateAnswerOfTheCreatorLandsInThePool) {
    ObjectPool<Item>::Answer later;
    ObjectPool<Item> pool([&later](ObjectPool<Item>::Answer answer) { later = answer; });
    EXPECT_EQ(pool.Get(), nullptr);
    later(std::make_shared<int>(7));
    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_EQ(*pool.Get(), 7);

    // An answer after the pool is gone goes nowhere.
    {
        ObjectPool<Item> gone([&later](ObjectPool<Item>::Answer answer) { later = answer; });
        gone.Get();
    }
    later(std::make_shared<int>(8));
}

TEST(ObjectPool, ObjectPoolGetAsyncAnswersFromThePoolTheCreatorOrWithNone) {
    ObjectPool<Item> pool(
        [](ObjectPool<Item>::Answer answer) { answer(std::make_shared<int>(5)); });
    std::vector<int> got;
    pool.GetAsync([&got](Item i) { got.push_back(*i); });
    pool.Add(std::make_shared<int>(9));
    pool.GetAsync([&got](Item i) { got.push_back(*i); });
    EXPECT_EQ(got, (std::vector<int>{5, 9}));
    ObjectPool<Item> empty;
    bool none = false;
    empty.GetAsync([&none](Item i) { none = i == nullptr; });
    EXPECT_TRUE(none);
}

TEST(PoolManager, PoolManagerMakesPoolsPerKeyWithTheLimitOfTheirTime) {
    std::vector<std::string> destroyed;
    PoolManager<std::string, Item> pools(
        [](const std::string& key, PoolManager<std::string, Item>::Answer answer) {
            answer(std::make_shared<int>(static_cast<int>(key.size())));
        },
        [&destroyed](const std::string& key, Item) { destroyed.push_back(key); });
    EXPECT_EQ(*pools.Get("abc"), 3);
    pools.SetMaxLimit(1);
    pools.Add("abc", std::make_shared<int>(0));
    pools.Add("abc", std::make_shared<int>(0));  // the "abc" pool predates the limit
    pools.Add("de", std::make_shared<int>(0));
    pools.Add("de", std::make_shared<int>(0));
    EXPECT_EQ(destroyed, (std::vector<std::string>{"de"}));
    EXPECT_EQ(pools.Pool("abc")->IdleCount(), 2u);
    pools.Clear("abc");
    EXPECT_EQ(destroyed, (std::vector<std::string>{"de", "abc", "abc"}));
    pools.ClearAll();
    EXPECT_EQ(pools.PoolCount(), 0u);

    PoolManager<int, Item> bare;
    EXPECT_EQ(bare.Get(1), nullptr);
    EXPECT_EQ(bare.PoolCount(), 0u);  // no creator: no pool for a Get
    bare.Add(1, std::make_shared<int>(4));
    EXPECT_EQ(*bare.Get(1), 4);
}

}  // namespace
