#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/StopRequest.h"
#include "engine/core/World.h"
#include "engine/schedule/Routine.h"

using namespace Engine;

namespace {

std::vector<std::string> g_calls;

class Recorder : public Component {
public:
    explicit Recorder(std::string id) : id_(std::move(id)) {}
    void Awake() override { g_calls.push_back(id_ + ".Awake"); }
    void OnEnable() override { g_calls.push_back(id_ + ".OnEnable"); }
    void Start() override { g_calls.push_back(id_ + ".Start"); }
    void Update() override { g_calls.push_back(id_ + ".Update"); }
    void OnDisable() override { g_calls.push_back(id_ + ".OnDisable"); }
    void OnDestroy() override { g_calls.push_back(id_ + ".OnDestroy"); }

private:
    std::string id_;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_calls.clear(); }
    World world;
};

TEST_F(LifecycleTest, RunsPhasesInOrderAndDefersDestroy) {
    GameObject* a = world.CreateGameObject("A");
    a->AddComponent<Recorder>("a");
    GameObject* b = world.CreateGameObject("B");
    b->AddComponent<Recorder>("b");
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    g_calls.clear();
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));

    g_calls.clear();
    Ref<GameObject> ref(a);
    world.Destroy(a);
    EXPECT_TRUE(ref);  // deferred to the end of the frame
    world.Step();
    EXPECT_FALSE(ref);
    // Destroy is deferred: the object still updates in the frame it was destroyed in.
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Update", "b.Update", "a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnFirstActivation) {
    GameObject* parent = world.CreateGameObject("P");
    parent->SetActive(false);
    GameObject* child = world.CreateGameObject("C", parent);
    child->AddComponent<Recorder>("c");
    world.Step();
    EXPECT_TRUE(g_calls.empty());

    parent->SetActive(true);
    world.Step();
    parent->SetActive(false);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.Start", "c.Update",
                                                 "c.OnDisable"}));
}

TEST_F(LifecycleTest, ConstructionWaitsForFinish) {
    GameObject* root = world.BeginConstruction("Root");
    root->AddComponent<Recorder>("root");
    GameObject* child = world.CreateGameObject("Child", root);
    child->AddComponent<Recorder>("child");
    EXPECT_TRUE(g_calls.empty());
    world.FinishConstruction(root);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"root.Awake", "root.OnEnable", "child.Awake",
                                                 "child.OnEnable"}));
}

// Asks the run to stop while it wakes, the way SIGTERM does during a long start-up.
class StopAsker : public Recorder {
public:
    using Recorder::Recorder;
    void Awake() override {
        Recorder::Awake();
        StopRequest::Request();
    }
};

TEST_F(LifecycleTest, StopRequestLeavesTheRestOfABuiltTreeAsleep) {
    GameObject* root = world.BeginConstruction("Root");
    root->AddComponent<Recorder>("a");
    root->AddComponent<StopAsker>("b");
    root->AddComponent<Recorder>("c");
    for (int i = 0; i < 100; ++i)
        world.CreateGameObject("Child", root)->AddComponent<Recorder>("child");
    world.FinishConstruction(root);
    StopRequest::Clear();
    EXPECT_EQ(g_calls,
              (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));

    // Only what woke is disabled and destroyed.
    g_calls.clear();
    world.Shutdown();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "b.OnDisable", "a.OnDestroy",
                                                 "b.OnDestroy"}));
}

// Stands in for the input, tween, layout and render systems of the modules above the core.
class PhaseProbe : public FrameSystem {
public:
    explicit PhaseProbe(std::string name) : name_(std::move(name)) {}
    void Tick(float) override { g_calls.push_back(name_); }

private:
    std::string name_;
};

Routine NextFrame() {
    co_await WaitFrames{1};
    g_calls.push_back("routine");
}

TEST_F(LifecycleTest, OneFrameRunsItsPhasesInOrder) {
    PhaseProbe input("input"), tweens("tweens"), layout("layout"), render("render");
    // Added out of order: the phase decides when a system runs.
    world.AddSystem(FramePhase::Render, &render);
    world.AddSystem(FramePhase::Layout, &layout);
    world.AddSystem(FramePhase::Tweens, &tweens);
    world.AddSystem(FramePhase::Input, &input);
    GameObject* go = world.CreateGameObject("A");
    Recorder* a = go->AddComponent<Recorder>("a");
    a->Invoke("Due", 0, [] { g_calls.push_back("delayed"); });
    a->StartRoutine(NextFrame());
    world.scheduler().AddFrameCallback(a, [] { g_calls.push_back("per-frame"); });
    world.Destroy(go);
    g_calls.clear();

    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"input", "a.Start", "a.Update", "per-frame",
                                                 "delayed", "routine", "tweens", "layout", "render",
                                                 "a.OnDisable", "a.OnDestroy"}));
    for (FrameSystem* s : std::initializer_list<FrameSystem*>{&input, &tweens, &layout, &render})
        world.RemoveSystem(s);
}

// Creates an object when it is disabled, as a leave-time handler at shutdown may.
class SpawnOnDisable : public Component {
public:
    void OnDisable() override {
        if (GameObject* late = World::Current()->CreateGameObject("Late"))
            late->AddComponent<Recorder>("late");
    }
};

TEST_F(LifecycleTest, ObjectsMadeWhileShuttingDownAreDestroyedToo) {
    {
        World inner;
        inner.CreateGameObject("A")->AddComponent<SpawnOnDisable>();
    }  // ASan: no object may outlive the world's component list
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable", "late.OnDisable",
                                                 "late.OnDestroy"}));
}

}  // namespace

// Starts only: its class has no Update of its own.
class StartOnly : public Component {
public:
    void Start() override { g_calls.push_back("s.Start"); }
};

TEST_F(LifecycleTest, ComponentsLeaveTheUpdatePhaseWhenDisabledAndComeBackInCreationOrder) {
    std::vector<Recorder*> r;
    for (const char* id : {"a", "b", "c"})
        r.push_back(world.CreateGameObject(id)->AddComponent<Recorder>(id));
    world.CreateGameObject("S")->AddComponent<StartOnly>();
    world.Step();
    // A component that does not override Update leaves the phase after its first frame.
    EXPECT_EQ(world.updateCount(), 3u);

    r[1]->SetEnabled(false);
    r[0]->gameObject()->SetActive(false);
    EXPECT_EQ(world.updateCount(), 1u);
    g_calls.clear();
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Update"}));

    r[0]->gameObject()->SetActive(true);
    r[1]->SetEnabled(true);
    g_calls.clear();
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update", "c.Update"}));
}

TEST_F(LifecycleTest, UpdatesStayInCreationOrderHoweverManyLeaveAndInWhatOrderTheyComeBack) {
    // Few leaving keep their empty places; many leaving make the list close up, after which
    // those that come back are put in again among the others.
    const struct {
        int leaving;
        std::vector<int> back;  // in the order they are enabled again
    } cases[] = {
        {5, {3, 0, 4}},
        {90, {50, 3, 89, 12, 0}},
        {100, {99, 1, 42}},
    };
    for (const auto& tc : cases) {
        World w;
        std::vector<Recorder*> r;
        for (int i = 0; i < 100; ++i)
            r.push_back(w.CreateGameObject("O")->AddComponent<Recorder>(std::to_string(i)));
        w.Step();
        for (int i = 0; i < tc.leaving; ++i)
            r[i]->SetEnabled(false);
        w.Step();
        w.Step();
        for (int i : tc.back)
            r[i]->SetEnabled(true);
        g_calls.clear();
        w.Step();
        std::vector<int> updating = tc.back;
        for (int i = tc.leaving; i < 100; ++i)
            updating.push_back(i);
        std::sort(updating.begin(), updating.end());
        std::vector<std::string> expected;
        for (int i : updating)
            expected.push_back(std::to_string(i) + ".Update");
        EXPECT_EQ(g_calls, expected) << tc.leaving << " left";
        EXPECT_EQ(w.updateCount(), updating.size());
    }
}

TEST_F(LifecycleTest, StartsRunInCreationOrderWhateverTheOrderOfEnabling) {
    Recorder* a = world.CreateGameObject("A")->AddComponent<Recorder>("a");
    a->SetEnabled(false);
    world.CreateGameObject("B")->AddComponent<Recorder>("b");
    a->SetEnabled(true);  // enabled after b was created
    g_calls.clear();
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Start", "b.Start", "a.Update", "b.Update"}));

    // A component disabled before its first frame starts when it is enabled again, once.
    Recorder* c = world.CreateGameObject("C")->AddComponent<Recorder>("c");
    c->SetEnabled(false);
    g_calls.clear();
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.Update", "b.Update"}));
    c->SetEnabled(true);
    c->SetEnabled(false);
    c->SetEnabled(true);
    g_calls.clear();
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"c.Start", "a.Update", "b.Update", "c.Update"}));
}

// Enables another component from its own Start or Update.
class Enabler : public Component {
public:
    Enabler(std::string id, bool inStart) : id_(std::move(id)), inStart_(inStart) {}
    Component* target = nullptr;
    void Start() override {
        g_calls.push_back(id_ + ".Start");
        if (inStart_ && target) target->SetEnabled(true);
    }
    void Update() override {
        g_calls.push_back(id_ + ".Update");
        if (!inStart_ && target) target->SetEnabled(true);
    }

private:
    std::string id_;
    bool inStart_;
};

// The Start and Update calls recorded, in order.
std::vector<std::string> StartsAndUpdates() {
    std::vector<std::string> out;
    for (const std::string& c : g_calls)
        if (c.ends_with(".Start") || c.ends_with(".Update")) out.push_back(c);
    return out;
}

TEST_F(LifecycleTest, AComponentEnabledDuringAPhaseJoinsItWhenItComesLaterInCreationOrder) {
    // e enables the later l (which runs in this very phase) and the earlier f (next frame).
    Recorder* f = world.CreateGameObject("F")->AddComponent<Recorder>("f");
    Enabler* e = world.CreateGameObject("E")->AddComponent<Enabler>("e", true);
    Recorder* l = world.CreateGameObject("L")->AddComponent<Recorder>("l");
    f->SetEnabled(false);
    l->SetEnabled(false);
    e->target = l;
    g_calls.clear();
    world.Step();
    EXPECT_EQ(StartsAndUpdates(),
              (std::vector<std::string>{"e.Start", "l.Start", "e.Update", "l.Update"}));

    // The same in the update phase, for started components.
    Enabler* u = world.CreateGameObject("U")->AddComponent<Enabler>("u", false);
    Recorder* m = world.CreateGameObject("M")->AddComponent<Recorder>("m");
    world.Step();
    m->SetEnabled(false);
    u->target = m;
    g_calls.clear();
    world.Step();  // m comes after u: it updates in this frame
    EXPECT_EQ(StartsAndUpdates(),
              (std::vector<std::string>{"e.Update", "l.Update", "u.Update", "m.Update"}));
    u->target = f;
    g_calls.clear();
    world.Step();  // f comes before u: it updates from the next frame
    EXPECT_EQ(StartsAndUpdates(),
              (std::vector<std::string>{"e.Update", "l.Update", "u.Update", "m.Update"}));
    g_calls.clear();
    world.Step();
    EXPECT_EQ(StartsAndUpdates(), (std::vector<std::string>{"f.Start", "f.Update", "e.Update",
                                                            "l.Update", "u.Update", "m.Update"}));
}

namespace {

// Destroys another object at once from its OnDisable, as a leave-time handler may.
class DestroyOnDisable : public Recorder {
public:
    using Recorder::Recorder;
    GameObject* victim = nullptr;
    void OnDisable() override {
        Recorder::OnDisable();
        if (victim) World::Current()->DestroyImmediate(victim);
        victim = nullptr;
    }
};

}  // namespace

TEST_F(LifecycleTest, ATreeGoesWithAllItsOnDisableBeforeAnyOnDestroyInTreeOrder) {
    // A (a) > B (b) > C (c), and A > D (d); a destroys D's tree itself from its OnDisable.
    GameObject* root = world.CreateGameObject("A");
    auto* a = root->AddComponent<DestroyOnDisable>("a");
    GameObject* b = world.CreateGameObject("B", root);
    b->AddComponent<Recorder>("b");
    world.CreateGameObject("C", b)->AddComponent<Recorder>("c");
    GameObject* d = world.CreateGameObject("D", root);
    d->AddComponent<Recorder>("d");
    a->victim = d;
    world.Step();
    g_calls.clear();

    world.DestroyImmediate(root);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"a.OnDisable", "d.OnDisable", "d.OnDestroy",
                                                 "b.OnDisable", "c.OnDisable", "a.OnDestroy",
                                                 "b.OnDestroy", "c.OnDestroy"}));
    EXPECT_TRUE(world.roots().empty());
    EXPECT_EQ(world.componentCount(), 0u);
    EXPECT_EQ(world.updateCount(), 0u);
}

TEST_F(LifecycleTest, ADestroyedComponentLeavesNoDelayedCallOrRoutineBehind) {
    // Every way a component goes: with its object at once, with its object at the end of the
    // frame, on its own at the end of the frame, with its parent, and with the whole world.
    // Components left afterwards count the objects' rect transforms.
    enum class Way { ObjectNow, ObjectDeferred, ComponentDeferred, Parent, Shutdown };
    const struct {
        Way way;
        size_t componentsLeft;
    } cases[] = {{Way::ObjectNow, 1},
                 {Way::ObjectDeferred, 1},
                 {Way::ComponentDeferred, 3},
                 {Way::Parent, 0},
                 {Way::Shutdown, 0}};
    for (const auto& [way, componentsLeft] : cases) {
        SCOPED_TRACE(static_cast<int>(way));
        World w;
        GameObject* parent = w.CreateGameObject("P");
        GameObject* o = w.CreateGameObject("O", parent);
        auto* keep = o->AddComponent<Recorder>("keep");
        auto* r = o->AddComponent<Recorder>("r");
        bool ran = false;
        r->Invoke("Later", 1.0f, [&ran] { ran = true; });
        r->StartRoutine(NextFrame());
        ASSERT_TRUE(r->IsInvoking("Later"));
        switch (way) {
            case Way::ObjectNow:
                w.DestroyImmediate(o);
                break;
            case Way::ObjectDeferred:
                w.Destroy(o);
                break;
            case Way::ComponentDeferred:
                w.Destroy(r);
                break;
            case Way::Parent:
                w.DestroyImmediate(parent);
                break;
            case Way::Shutdown:
                w.Shutdown();
                break;
        }
        w.Step();
        EXPECT_EQ(w.scheduler().routineCount(), 0u);
        EXPECT_FALSE(w.NextEventTime().has_value());
        EXPECT_TRUE(w.scheduler().Pending().empty());
        w.Advance(2.0);
        EXPECT_FALSE(ran);
        EXPECT_EQ(w.componentCount(), componentsLeft);
        if (way == Way::ComponentDeferred) {
            EXPECT_FALSE(keep->destroyPending());
        }
    }
}

TEST_F(LifecycleTest, SwitchingPartsOfATreeUnderConstructionWakesNothingUntilItIsFinished) {
    GameObject* root = world.BeginConstruction("Root");
    GameObject* mid = world.CreateGameObject("Mid", root);
    GameObject* leaf = world.CreateGameObject("Leaf", mid);
    leaf->AddComponent<Recorder>("leaf");
    mid->SetActive(false);
    mid->SetActive(true);
    leaf->SetActive(false);
    leaf->SetActive(true);
    EXPECT_TRUE(g_calls.empty());
    EXPECT_TRUE(leaf->activeInHierarchy());
    world.FinishConstruction(root);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"leaf.Awake", "leaf.OnEnable"}));

    // Finished, the same switches run the lifecycle at once.
    g_calls.clear();
    mid->SetActive(false);
    mid->SetActive(true);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"leaf.OnDisable", "leaf.OnEnable"}));
}

// Adds a recorder to its object in its first Update: a component enabled after the start phase,
// which waits for the next frame's.
class AddsInUpdate : public Component {
public:
    void Update() override {
        if (!added) gameObject()->AddComponent<Recorder>("late");
        added = true;
    }
    bool added = false;
};

TEST_F(LifecycleTest, AComponentWaitingToStartStartsOnceWhenTheWorldForgetsManyDestroyedOnes) {
    // The frame that adds `late` also destroys most of the world's components, so their places
    // are closed up before `late` starts.
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 200; ++i) {
        doomed.push_back(world.CreateGameObject("D" + std::to_string(i)));
        doomed.back()->AddComponent<StartOnly>();
    }
    world.Step();
    GameObject* keeper = world.CreateGameObject("K");
    keeper->AddComponent<AddsInUpdate>();
    for (GameObject* o : doomed)
        world.Destroy(o);
    g_calls.clear();
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    EXPECT_EQ(world.componentCount(), 3u);  // K's rect, its behaviour and the late recorder
    g_calls.clear();
    world.Step();
    world.Step();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"late.Start", "late.Update", "late.Update"}));
}
