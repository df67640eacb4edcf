#include "OrinBasic/Common/EventMgr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrinBasic/Common/EventMgrEXFun.h"
#include "OrinBasic/Common/EventMgrMono.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace OrinBasic::Common;

namespace {

class EventMgrTest : public ::testing::Test {
protected:
    void SetUp() override { EventMgr::Init(); }
    std::vector<std::string> calls;
    EventHandle::Callback Record(std::string name) {
        return [this, name] { calls.push_back(name); };
    }
};

TEST_F(EventMgrTest, EventMgrCallsInRegistrationOrderAndPoolsReleasedHandles) {
    EventHandle& first = EventMgr::Regist("go").OnDo(Record("first"));
    EventMgr::Regist("go").OnDo(Record("second"));
    EventMgr::Call("go");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));

    first.Release();
    EXPECT_EQ(first.State(), EventHandle::kReleased);
    calls.clear();
    EventMgr::Call("go");
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
    EXPECT_EQ(EventMgr::PooledCount(), 1u);

    // The pooled object comes back live, without the old callback.
    EventHandle& again = EventMgr::Regist("other");
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(again.State(), EventHandle::kLive);
    calls.clear();
    EventMgr::Call("other");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventMgrTest, EventMgrCallsAHandleRegisteredDuringTheWalkInTheSameWalk) {
    EventMgr::Regist("go").OnDo([this] {
        calls.push_back("outer");
        if (calls.size() == 1) EventMgr::Regist("go").OnDo(Record("inner"));
    });
    EventMgr::Call("go");
    EXPECT_EQ(calls, (std::vector<std::string>{"outer", "inner"}));
}

TEST_F(EventMgrTest, EventMgrInitAgainForgetsEveryName) {
    EventMgr::Regist("go").OnDo(Record("first"));
    EventMgr::Init();
    EventMgr::Call("go");
    EventMgr::Call("never registered");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventMgrTest, EventMgrCallbackThatReinitialisesEndsTheWalk) {
    EventMgr::Regist("go").OnDo([] { EventMgr::Init(); });
    EventMgr::Regist("go").OnDo(Record("after"));
    EventMgr::Call("go");
    EXPECT_TRUE(calls.empty());
}

TEST_F(EventMgrTest, EventMgrMonoReleasesItsHandlesWhenItsObjectIsDestroyed) {
    Engine::World world;
    Engine::GameObject* go = world.CreateGameObject("listener");
    EventMgrEXFun::EventRegist(go, "go").OnDo(Record("tied"));
    EventMgr::Regist("go").OnDo(Record("free"));
    EXPECT_EQ(EventMgrMono::Rigist(go), go->GetComponent<EventMgrMono>());
    EXPECT_EQ(go->GetComponent<EventMgrMono>()->HandleCount(), 1u);

    world.DestroyImmediate(go);
    EventMgr::Call("go");
    EXPECT_EQ(calls, (std::vector<std::string>{"free"}));
}

TEST_F(EventMgrTest, EventMgrMonoLeavesAReusedHandleOfAnotherListenerAlone) {
    Engine::World world;
    Engine::GameObject* first = world.CreateGameObject("first");
    EventHandle& tied = EventMgrEXFun::EventRegist(first, "go").OnDo(Record("first"));
    tied.Release();
    EventMgr::Call("go");  // pools the released handle

    // Another listener gets the same object back; destroying the first object must not kill it.
    EventHandle& reused = EventMgr::Regist("go").OnDo(Record("second"));
    ASSERT_EQ(&reused, &tied);
    world.DestroyImmediate(first);
    calls.clear();
    EventMgr::Call("go");
    EXPECT_EQ(calls, (std::vector<std::string>{"second"}));
}

}  // namespace
