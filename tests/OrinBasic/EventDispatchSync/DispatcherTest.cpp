/*
 * Tests the event dispatcher, which keeps receivers under an integer id together with their
 * argument type and calls them in registration order. Listeners write each call into one shared
 * list, so a test sees both what arrived and in which order. Other tests cover changes made while
 * a dispatch is running, the untyped form that checks the value at run time, the static facade
 * over one shared dispatcher, and the shared value object per type.
 */
#include "OrinBasic/EventDispatchSync/Dispatcher.h"

#include <gtest/gtest.h>

#include <any>
#include <string>
#include <vector>

#include "OrinBasic/EventDispatchSync/EventData.h"
#include "OrinBasic/EventDispatchSync/EventDispatch.h"

namespace {

using EventDispatchSync::Dispatcher;
using EventDispatchSync::EventDispatch;

// A receiver object whose methods record what they were called with, under its own name.
struct Listener {
    std::string name;
    // Points at the test's list and does not own it; the list has to outlive every dispatch that
    // can reach this listener.
    std::vector<std::string>* calls;
    void OnInt(int v) { calls->push_back(name + ":int:" + std::to_string(v)); }
    void OnText(std::string v) { calls->push_back(name + ":text:" + v); }
    // The two overloads share a name so that a test can register one method name for two argument
    // types.
    void On(int v) { OnInt(v); }
    void On(std::string v) { OnText(std::move(v)); }
    void OnPointer(const Listener* p) { calls->push_back(name + ":ptr:" + (p ? p->name : "null")); }
};

// Builds a new callback on each call. Two of them compare equal when object and method are the
// same, which the tests rely on to unregister without keeping the original.
Dispatcher::Callback<int> IntOf(Listener& l) {
    return Dispatcher::Callback<int>::Bind(&l, &Listener::OnInt);
}

class DispatcherTest : public ::testing::Test {
protected:
    Dispatcher d;
    std::vector<std::string> calls;
    Listener a{"a", &calls}, b{"b", &calls}, c{"c", &calls};
};

TEST_F(DispatcherTest, ReceiversOfAnIdAreCalledOnceEachInRegistrationOrder) {
    // b is registered before a, so the expected order can only come from registration.
    EXPECT_TRUE(d.RegisterReceiver<int>(0, IntOf(b)));
    EXPECT_TRUE(d.RegisterReceiver<int>(0, IntOf(a)));
    // Made separately, the same method of the same object is the same receiver.
    EXPECT_FALSE(d.RegisterReceiver<int>(0, IntOf(b)));
    EXPECT_TRUE(d.RegisterReceiver<int>(1, IntOf(c)));
    // An empty callback is refused with false and adds no receiver.
    EXPECT_FALSE(d.RegisterReceiver<int>(0, Dispatcher::Callback<int>()));

    d.Dispatch<int>(0, 7);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:int:7", "a:int:7"}));
    calls.clear();
    d.Dispatch<int>(5, 7);  // no receivers
    EXPECT_TRUE(calls.empty());
}

TEST_F(DispatcherTest, OneIdCarriesReceiversOfSeveralTypesAndRecordsTheFirst) {
    EXPECT_EQ(d.GetType(3), nullptr);
    // On is overloaded, so its address is ambiguous until the cast picks the int version.
    auto onInt =
        Dispatcher::Callback<int>::Bind(&a, static_cast<void (Listener::*)(int)>(&Listener::On));
    auto onText = Dispatcher::Callback<std::string>::Bind(
        &a, static_cast<void (Listener::*)(std::string)>(&Listener::On));
    EXPECT_TRUE(d.RegisterReceiver<std::string>(3, onText));
    EXPECT_TRUE(d.RegisterReceiver<int>(3, onInt));
    // The recorded type is that of the first registration, so it stays std::string after the int
    // receiver joins.
    EXPECT_EQ(d.GetType(3), &typeid(std::string));

    // A typed dispatch reaches only receivers of exactly that type: the int goes to one overload,
    // the string to the other.
    d.Dispatch<int>(3, 1);
    d.Dispatch<std::string>(3, "x");
    d.Dispatch<long>(3, 2L);  // no receiver of that type: nothing, silently
    EXPECT_EQ(calls, (std::vector<std::string>{"a:int:1", "a:text:x"}));

    // Unregistering the int receiver leaves the text one and the recorded type.
    d.UnRegisterReceiver<int>(3, onInt);
    EXPECT_EQ(d.GetType(3), &typeid(std::string));
    d.UnRegisterReceiver<std::string>(3, onText);
    // The type is forgotten only when the last receiver of the id has gone; the next registration
    // then records its own, here int.
    EXPECT_EQ(d.GetType(3), nullptr);
    EXPECT_TRUE(d.RegisterReceiver<int>(3, onInt));
    EXPECT_EQ(d.GetType(3), &typeid(int));
}

TEST_F(DispatcherTest, UnregisteringNeedsTheSameTypeAndCallback) {
    d.RegisterReceiver<int>(0, IntOf(a));
    d.RegisterReceiver<int>(0, IntOf(b));
    d.UnRegisterReceiver<int>(0, IntOf(c));  // not registered
    d.UnRegisterReceiver<int>(9, IntOf(a));  // no such id
    // a is registered under this id for int, not for std::string, so this removes nothing.
    d.UnRegisterReceiver<std::string>(
        0, Dispatcher::Callback<std::string>::Bind(&a, &Listener::OnText));
    d.Dispatch<int>(0, 1);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:int:1", "b:int:1"}));

    calls.clear();
    d.UnRegisterReceiver<int>(0, IntOf(a));
    d.Dispatch<int>(0, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:int:2"}));
}

TEST_F(DispatcherTest, TheWalkSeesChangesMadeDuringTheDispatch) {
    // A receiver that unregisters itself: the dispatch goes on, and the one right after it moves
    // into its place and is skipped this time.
    Listener self{"self", &calls};
    std::vector<std::string>* log = &calls;
    // Declared before it is assigned because the lambda captures it by reference and passes it to
    // UnRegisterReceiver to remove itself.
    Dispatcher::Callback<int> selfCallback;
    selfCallback = [&](int v) {
        log->push_back("self:" + std::to_string(v));
        d.UnRegisterReceiver<int>(0, selfCallback);
    };
    d.RegisterReceiver<int>(0, IntOf(a));
    d.RegisterReceiver<int>(0, selfCallback);
    d.RegisterReceiver<int>(0, IntOf(b));
    d.RegisterReceiver<int>(0, IntOf(c));
    d.Dispatch<int>(0, 1);
    // The list is a, self, b, c. When self at position 1 removes itself, b moves to position 1,
    // and the walk goes on at position 2, which is now c.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:int:1", "self:1", "c:int:1"}));
    calls.clear();
    d.Dispatch<int>(0, 2);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:int:2", "b:int:2", "c:int:2"}));

    // A receiver added during the dispatch is called in that same dispatch.
    calls.clear();
    Dispatcher::Callback<int> adder = [&](int v) {
        log->push_back("adder:" + std::to_string(v));
        // The new receiver goes to the end, behind adder, where the running walk still reaches it.
        // In a later dispatch the same registration would be refused as a duplicate.
        d.RegisterReceiver<int>(0, Dispatcher::Callback<int>::Bind(&self, &Listener::OnInt));
    };
    d.RegisterReceiver<int>(0, adder);
    d.Dispatch<int>(0, 3);
    EXPECT_EQ(calls,
              (std::vector<std::string>{"a:int:3", "b:int:3", "c:int:3", "adder:3", "self:int:3"}));
}

TEST_F(DispatcherTest, TheUntypedFormHandsTheValueToEveryReceiver) {
    d.RegisterReceiver<int>(0, IntOf(a));
    d.RegisterReceiver<std::string>(0,
                                    Dispatcher::Callback<std::string>::Bind(&b, &Listener::OnText));
    d.RegisterReceiver<const Listener*>(
        0, Dispatcher::Callback<const Listener*>::Bind(&c, &Listener::OnPointer));

    std::vector<std::string> errors;
    Engine::Log::SetStderrEnabled(false);
    int id = Engine::Log::AddListener([&](Engine::LogLevel level, const std::string& text) {
        if (level == Engine::LogLevel::Error) errors.push_back(text);
    });
    // The untyped form carries the value in a std::any, so whether it fits is decided for each
    // receiver at run time.
    d.Dispatch(0, std::any(5), typeid(int));
    d.Dispatch(0, std::any(nullptr), typeid(std::nullptr_t));
    Engine::Log::RemoveListener(id);
    Engine::Log::SetStderrEnabled(true);

    // 5 reaches the int receiver and is refused by the other two; null reaches only the pointer.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:int:5", "c:ptr:null"}));
    // Each dispatch is refused twice: 5 by the text and pointer receivers, null by the int and
    // text ones. Every refusal logs an error and the walk continues.
    EXPECT_EQ(errors.size(), 4u);
}

TEST_F(DispatcherTest, ClearEmptiesBothMaps) {
    d.RegisterReceiver<int>(0, IntOf(a));
    d.Clear();
    EXPECT_EQ(d.GetType(0), nullptr);
    d.Dispatch<int>(0, 1);
    EXPECT_TRUE(calls.empty());
    // This would return false if the receiver were still stored, so true shows that Clear removed
    // it.
    EXPECT_TRUE(d.RegisterReceiver<int>(0, IntOf(a)));
}

TEST(EventDispatch, TheFacadeForwardsToOneProcessWideDispatcher) {
    std::vector<std::string> calls;
    Listener hub{"hub", &calls};
    auto onAdd = Dispatcher::Callback<int>::Bind(&hub, &Listener::OnInt);
    EXPECT_TRUE(EventDispatch::RegisterReceiver<int>(1, onAdd));
    EXPECT_FALSE(EventDispatch::RegisterReceiver<int>(1, onAdd));
    EXPECT_EQ(EventDispatch::GetType(1), &typeid(int));
    EventDispatch::Dispatch<int>(1, 4);
    // The dispatcher outlives this test but hub does not, so the receiver has to be taken out
    // before the function ends.
    EventDispatch::UnRegisterReceiver<int>(1, onAdd);
    EventDispatch::Dispatch<int>(1, 5);
    EXPECT_EQ(calls, (std::vector<std::string>{"hub:int:4"}));
    EXPECT_EQ(EventDispatch::GetType(1), nullptr);
    // Leaves the process-wide dispatcher empty for tests that run later.
    EventDispatch::Clear();
}

// Passing itself as the template argument gives this type an instance of its own, separate from
// that of other EventData types.
struct Counter : EventDispatchSync::EventData<Counter> {
    int value = 0;
};

TEST(SharedValue, OneInstancePerType) {
    // Held by reference so that the write reaches the shared instance. The value lasts beyond this
    // test.
    Counter& first = Counter::sData();
    first.value = 3;
    EXPECT_EQ(&Counter::sData(), &first);
    EXPECT_EQ(Counter::sData().value, 3);
    Counter::sData().Clear();  // does nothing by default
    EXPECT_EQ(Counter::sData().value, 3);
}

}  // namespace
