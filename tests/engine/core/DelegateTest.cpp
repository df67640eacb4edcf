/*
 * Checks when two delegates count as equal, what an Action does when a callback changes it during
 * Invoke, and how delegates and Refs behave once their target is destroyed. Equality matters
 * because Action::Remove finds its entry by it. Calls are observed through counters or through the
 * shared g_order log, which a test has to clear before it relies on the contents.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

struct Counter {
    int hits = 0;
    void Hit() { ++hits; }
    // Differs from Hit in its body: a linker that folds identical functions could otherwise give
    // both one address, and delegates to them might compare equal.
    void Other() { hits += 100; }
};

class Listener : public Component {
public:
    int hits = 0;
    void OnEvent() { ++hits; }
};

std::vector<std::string> g_order;
void FreeA() {
    g_order.push_back("A");
}
void FreeB() {
    g_order.push_back("B");
}

TEST(Delegate, SeparatelyMadeDelegatesForOneMethodAreEqual) {
    Counter c, d;
    auto a = Delegate<void()>::Bind(&c, &Counter::Hit);
    auto b = Delegate<void()>::Bind(&c, &Counter::Hit);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a == Delegate<void()>::Bind(&c, &Counter::Other));
    EXPECT_FALSE(a == Delegate<void()>::Bind(&d, &Counter::Hit));
    EXPECT_EQ(Delegate<void()>::Function(&FreeA), Delegate<void()>::Function(&FreeA));
    EXPECT_FALSE(Delegate<void()>::Function(&FreeA) == Delegate<void()>::Function(&FreeB));
}

TEST(Delegate, LambdasEqualOnlyTheirCopies) {
    Delegate<void()> a([] {});
    Delegate<void()> copy = a;
    Delegate<void()> b([] {});
    EXPECT_EQ(a, copy);
    EXPECT_FALSE(a == b);
}

TEST(Action, RemoveTakesTheLastEqualOneAndInvokesInOrder) {
    g_order.clear();
    Action<> action;
    action.Add(Delegate<void()>::Function(&FreeA));
    action.Add(Delegate<void()>::Function(&FreeB));
    action.Add(Delegate<void()>::Function(&FreeA));
    // The list is A, B, A: dropping the last A leaves A, B, while dropping the first would leave
    // B, A.
    EXPECT_TRUE(action.Remove(Delegate<void()>::Function(&FreeA)));
    action.Invoke();
    EXPECT_EQ(g_order, (std::vector<std::string>{"A", "B"}));
    EXPECT_FALSE(action.Remove(Delegate<void()>([] {})));
    EXPECT_EQ(action.Count(), 2u);
}

TEST(Action, CallbackMayRemoveItselfWhileInvoking) {
    Counter c;
    Action<> action;
    auto self = Delegate<void()>::Bind(&c, &Counter::Hit);
    action.Add(Delegate<void()>([&] {
        c.Hit();
        action.Remove(self);
    }));
    action.Add(self);
    // This Invoke still runs self after the lambda has removed it, so hits reach 2 here; the next
    // one finds the lambda alone and makes them 3.
    action.Invoke();
    action.Invoke();
    EXPECT_EQ(c.hits, 3);  // 2 from the lambda, 1 from `self` before it was removed
}

struct Base {
    virtual ~Base() = default;
    int base = 1;
};
// Counter is the second base, so its part lies at another address than the whole object, and a
// bound call must reach the right one for base and hits to come out correctly.
struct Mixed : Base, Counter {
    int Add(int a, const std::string& b) { return a + static_cast<int>(b.size()) + base; }
    int Scaled(int a) const { return a * 10; }
    virtual int Virtual(int a) { return a + 1000; }
};
struct MixedMore : Mixed {
    int Virtual(int a) override { return a + 2000; }
};

TEST(Delegate, BoundMethodsTakeArgumentsAndReturnTheirResultInEveryCopy) {
    MixedMore m;
    auto add = Delegate<int(int, const std::string&)>::Bind(static_cast<Mixed*>(&m), &Mixed::Add);
    auto scaled = Delegate<int(int)>::Bind(static_cast<const Mixed*>(&m), &Mixed::Scaled);
    auto virt = Delegate<int(int)>::Bind(static_cast<Mixed*>(&m), &Mixed::Virtual);
    auto hit = Delegate<void()>::Bind(static_cast<Counter*>(&m), &Counter::Hit);
    const auto addCopy = add;
    // 2, plus the 3 characters of abc, plus base, which is 1, gives 6.
    EXPECT_EQ(add(2, "abc"), 6);
    EXPECT_EQ(addCopy(2, "abc"), 6);
    EXPECT_EQ(addCopy, add);
    EXPECT_EQ(scaled(3), 30);
    EXPECT_EQ(virt(1), 2001);  // through the object's own override
    hit();
    EXPECT_EQ(m.hits, 1);
    EXPECT_TRUE(static_cast<bool>(hit));
    EXPECT_FALSE(static_cast<bool>(Delegate<void()>()));
    EXPECT_FALSE(hit == nullptr);
}

TEST(Action, ALoneCallbackMayClearTheActionWhileInvoking) {
    Counter c;
    Action<> action;
    action.Add(Delegate<void()>([&] {
        // The lambda goes on after Clear and uses its captured c, so its closure must outlive its
        // removal from the action.
        action.Clear();
        c.Hit();
    }));
    action.Invoke();
    action.Invoke();
    EXPECT_EQ(c.hits, 1);
    EXPECT_TRUE(action.Empty());
}

TEST(Delegate, BoundToDestroyedComponentDoesNothing) {
    World world;
    GameObject* go = world.CreateGameObject("L");
    auto* listener = go->AddComponent<Listener>();
    auto d = Delegate<void()>::Bind(listener, &Listener::OnEvent);
    d();
    // Read before the destruction: afterwards listener is a dangling pointer, and only the
    // delegate can tell that its target is gone.
    EXPECT_EQ(listener->hits, 1);
    world.DestroyImmediate(go);
    EXPECT_TRUE(d.TargetDestroyed());
    d();  // must not touch freed memory (ASan checks)
}

TEST(Ref, ReadsNullAfterDestroyAndSurvivesSceneUnloadWhenKept) {
    World world;
    GameObject* kept = world.CreateGameObject("Kept");
    GameObject* gone = world.CreateGameObject("Gone");
    GameObject* child = world.CreateGameObject("Child", gone);
    world.DontDestroyOnLoad(kept);
    Ref<GameObject> keptRef(kept), goneRef(gone), childRef(child);
    Ref<Component> rectRef(child->rectTransform());
    world.UnloadScene();
    EXPECT_TRUE(keptRef);
    EXPECT_FALSE(goneRef);
    EXPECT_FALSE(childRef);
    EXPECT_FALSE(rectRef);
    EXPECT_EQ(world.Find("Kept"), kept);
}

}  // namespace
