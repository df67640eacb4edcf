#pragma once
// The running game: the scene's root objects, the clock, the frame state (delta, game time,
// frame count), the scheduler, the per-world services and the frame loop.
//
// One World is current at a time; components and the static Engine::Time read it through
// World::Current(). A new world becomes current; while a world steps it is current (and the one
// before is current again after the step); World::CurrentScope makes a world current for a block;
// when a world goes away the world current before it is current again. So a second world (a tool
// run, a test, a scratch instantiation) never changes the first one's clock, due times, frame
// count or delta. Frame order:
//   input -> Start of new components -> Update (and per-frame callbacks) -> due delayed calls and
//   routines -> physics (trigger events) -> tweens -> late layout -> render -> deferred destroys.
// Modules above the core (input, physics, tweens, layout, render) plug in as FrameSystems of their
// phase.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CastCache.h"
#include "engine/core/Clock.h"
#include "engine/core/FrameTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneObserver.h"
#include "engine/schedule/Scheduler.h"

namespace Engine {

enum class FramePhase { Input, Physics, Tweens, Layout, Render };

class FrameSystem {
public:
    virtual ~FrameSystem() = default;
    virtual void Tick(float deltaTime) = 0;
    // Seconds of game time until this system next has something to do on its own (a tween
    // ends, a queued notice is due); nullopt when it waits for nothing. Systems that only react
    // to the frame (input, layout, drawing) keep the default.
    virtual std::optional<double> NextEventIn() const { return std::nullopt; }
};

// Base of per-world services; see World::Service.
class WorldService {
public:
    virtual ~WorldService() = default;
};

class World {
public:
    explicit World(std::unique_ptr<Clock> clock = std::make_unique<VirtualClock>());
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* Current();

    // Makes `world` current until the scope ends (then the world current before is current
    // again), for tool code that builds in one world while another was made later.
    class CurrentScope {
    public:
        explicit CurrentScope(World& world);
        ~CurrentScope();
        CurrentScope(const CurrentScope&) = delete;
        CurrentScope& operator=(const CurrentScope&) = delete;

    private:
        World& world_;
    };

    Clock& clock() { return *clock_; }
    const Clock& clock() const { return *clock_; }
    // This world's frame state, whichever world is current.
    const FrameTime& frameTime() const { return frameTime_; }
    // The frame rate this world asks the platform for (-1: none asked for).
    int targetFrameRate() const { return targetFrameRate_; }
    void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    // Null when the world runs on the real clock.
    VirtualClock* virtualClock() { return CachedCast<VirtualClock>(clock_.get()); }
    Scheduler& scheduler() { return scheduler_; }

    // Creates an active object under `parent` (null: a root). Its components wake as they are
    // added, unless it is part of a tree under construction (see BeginConstruction).
    GameObject* CreateGameObject(std::string name, GameObject* parent = nullptr);
    // Template instantiation: objects created under a constructing root wait with Awake/OnEnable
    // until FinishConstruction(root), which runs them in creation order.
    GameObject* BeginConstruction(std::string name, GameObject* parent = nullptr);
    void FinishConstruction(GameObject* root);

    // Deferred to the end of the frame. Destroying a GameObject destroys its subtree.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // At once: for tools, tests and shutdown. Not from inside the object's own callbacks.
    void DestroyImmediate(GameObject* object);

    void DontDestroyOnLoad(GameObject* object);
    // Destroys every root object not kept across scene changes.
    void UnloadScene();
    // Destroys everything (end of the run): OnDisable and OnDestroy run in creation order.
    void Shutdown();

    const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
    // "A/B/C" from a root; only active objects, as a player-facing lookup expects.
    GameObject* Find(std::string_view path) const;
    GameObject* FindWithTag(std::string_view tag) const;

    void AddSystem(FramePhase phase, FrameSystem* system);
    void RemoveSystem(FrameSystem* system);

    // Per-world services owned by the world (the tween engine, the event system, the renderer
    // hookup ...): created on first use, destroyed after the scene when the world goes away.
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto owned = std::make_unique<T>(*this);
        T& ref = *owned;
        services_.push_back(std::move(owned));
        ++servicesVersion_;
        return ref;
    }
    // The answer per service type is kept until a service comes or goes: game code asks for
    // the same few services many times a frame.
    template <class T>
    T* FindService() const {
        const size_t slot = ServiceSlot<T>();
        if (slot < found_.size() && found_[slot].version == servicesVersion_)
            return static_cast<T*>(found_[slot].service);
        T* answer = nullptr;
        for (auto& s : services_)
            if ((answer = CachedCast<T>(s.get()))) break;
        if (slot >= found_.size()) found_.resize(slot + 1);
        found_[slot] = {answer, servicesVersion_};
        return answer;
    }

    // One frame. On a virtual clock the clock first moves by `deltaTime`; on the real clock the
    // delta is what the clock measured since the previous frame (the argument is ignored).
    void Step(float deltaTime = 1.0f / 60.0f);
    // Advances a virtual clock by `seconds` in frames of `frameTime`.
    void Advance(double seconds, float frameTime = 1.0f / 60.0f);

    // The earliest game time at which something scheduled happens: a delayed call or routine
    // (Scheduler::NextDueTime) or a frame system's own event (FrameSystem::NextEventIn). A
    // component that has not started yet counts as due now. nullopt: the world waits for input.
    std::optional<double> NextEventTime() const;
    // One frame whose delta takes the game time straight to `gameTime` (at least `minDelta`
    // ahead), so a tool can skip the frames in which nothing is due. Only on a virtual clock;
    // on the real clock it is one ordinary frame.
    void JumpTo(double gameTime, float minDelta = 1.0f / 600.0f);

    size_t componentCount() const;
    // Components in the update phase now: started, active and enabled, with an Update of their
    // own. Components join it when enabled and leave it when disabled, so a frame never looks at
    // the others.
    size_t updateCount() const { return updates_.size() - deadUpdates_ + joining_.size(); }

    // Modules told about changes to the scene (the UI's canvas and event systems).
    void AddSceneObserver(SceneObserver* observer);
    void RemoveSceneObserver(SceneObserver* observer);
    const std::vector<SceneObserver*>& sceneObservers() const { return observers_; }

private:
    friend class GameObject;
    friend class Component;

    void Register(Component* c);
    void Unregister(Component* c);
    void ComponentEnabled(Component* c);
    void ComponentDisabled(Component* c);
    void JoinUpdates(Component* c);
    void LeaveUpdates(Component* c);
    bool OwnsUpdateSlot(const Component* c) const;
    void MergeJoining();
    void NotifyHierarchy(GameObject* object) {
        for (SceneObserver* o : observers_)
            o->OnHierarchyChanged(*object);
    }
    void RunStarts();
    void RunUpdates();
    void FlushDestroys();
    // Drops the registry's empty slots, moving the start queue's slots with their components.
    void CloseUpRegistry();
    Component* InSlot(size_t slot) const {
        return slot < components_.size() ? components_[slot] : nullptr;
    }
    void DestroyTree(GameObject* object);
    std::unique_ptr<GameObject> Detach(GameObject* object);

    std::unique_ptr<Clock> clock_;
    FrameTime frameTime_;  // before the scheduler, which reads it
    int targetFrameRate_ = -1;
    Scheduler scheduler_;
    std::vector<std::unique_ptr<GameObject>> roots_;
    std::vector<Component*> components_;  // creation order; null where destroyed
    size_t deadComponents_ = 0;
    // Walks that hold components by their registry slots (a tree being destroyed, the start
    // phase) are running: the registry is not closed up meanwhile.
    int slotsHeld_ = 0;
    // Enabled components that have not started yet, by registry slot (duplicates and stale
    // entries are skipped; a slot whose component was freed reads null).
    std::vector<size_t> startQueue_;
    // The start phase's working lists, kept between frames for their room.
    using StartEntry = std::pair<uint64_t, size_t>;  // sequence, registry slot
    std::vector<StartEntry> startRun_;
    std::vector<StartEntry> startHeap_;
    std::vector<size_t> startDeferred_;
    // The update phase in creation order; null where a component left (the sequence stays, so
    // the list stays sorted).
    struct Updater {
        uint64_t sequence;
        Component* component;
    };
    std::vector<Updater> updates_;
    size_t deadUpdates_ = 0;
    // Joined while the update phase ran, behind the component updating then: from the next frame.
    std::vector<Component*> joining_;
    bool updating_ = false;
    uint64_t updatingSequence_ = 0;  // the component updating now
    std::vector<SceneObserver*> observers_;
    uint64_t nextSequence_ = 0;
    std::vector<Ref<GameObject>> pendingObjects_;
    std::vector<Ref<Component>> pendingComponents_;
    std::vector<std::pair<FramePhase, FrameSystem*>> systems_;
    std::vector<std::unique_ptr<WorldService>> services_;
    // FindService answers by service type (a number per type, shared by all worlds); valid
    // while `version` is servicesVersion_.
    struct FoundService {
        void* service = nullptr;
        uint64_t version = 0;
    };
    static size_t NextServiceSlot() {
        static size_t next = 0;
        return next++;
    }
    template <class T>
    static size_t ServiceSlot() {
        static const size_t slot = NextServiceSlot();
        return slot;
    }
    mutable std::vector<FoundService> found_;
    uint64_t servicesVersion_ = 1;
    double lastClock_ = 0;
};

}  // namespace Engine
