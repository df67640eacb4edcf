#pragma once
// Base of every behaviour attached to a GameObject. Lifecycle, in order: Awake and OnEnable when
// the object is created active (or first activated), Start once before the first Update in which
// it is active, Update every frame while active and enabled, OnDisable when deactivated, OnDestroy
// when destroyed. Destroy is deferred to the end of the frame.
//
// A component joins the phases it takes part in when it becomes active and enabled and leaves
// them when it stops being so: the world keeps the components due to start and those that update
// (in creation order), and the UI keeps its own lists (see SceneObserver), so no frame walks
// every component.
#include <atomic>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace Engine {

class GameObject;
class RectTransform;
class Routine;
class World;

// What the components of one class show about the class as they run, kept for the class and
// shared by all its components (found by the dynamic type when a component is attached), so
// that later components of the class skip a phase the class does not take part in.
struct ComponentClassFacts {
    std::atomic<bool> noUpdate{false};  // Update is the base's: the class has none of its own
};

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    RectTransform* rectTransform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;  // inline, in GameObject.h (included below)
    // Destroy was called; the component goes at the end of the frame.
    bool destroyPending() const { return destroyPending_; }

    template <class T>
    T* GetComponent() const;

    // Registered class name, used by templates, the trace and the inspector.
    virtual std::string_view TypeName() const { return "Component"; }

    // Delayed call by name: runs after `delay` seconds of game time, also while the object is
    // inactive; cancelled only when this component is destroyed (or by CancelInvoke).
    void Invoke(std::string_view name, float delay, std::function<void()> call);
    void InvokeRepeating(std::string_view name, float delay, float interval,
                         std::function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelInvoke();
    bool IsInvoking(std::string_view name) const;

    // Runs `routine` now up to its first wait; it stops when the object is deactivated.
    void StartRoutine(Routine routine);
    void StopAllRoutines();

    // Bits a module sets on its own family of components (see kUiBehaviourTrait) so that its
    // lookups need no casts.
    uint32_t traits() const { return traits_; }

protected:
    Component() = default;
    void AddTraits(uint32_t bits) { traits_ |= bits; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    // The base does nothing and tells the world so: a component whose class does not override
    // Update leaves the update phase after its first frame.
    virtual void Update();
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    // The one place where a component becomes active and enabled and stops being so: joins and
    // leaves the world's phases, tells the scene observer and runs OnEnable / OnDisable.
    void NotifyEnable();
    void NotifyDisable();

    // Looks up the facts of this component's class (once, when it is attached).
    void LearnClass();

    GameObject* owner_ = nullptr;
    ComponentClassFacts* classFacts_ = nullptr;
    uint64_t sequence_ = 0;            // creation order, for deterministic phases
    size_t registryIndex_ = SIZE_MAX;  // slot in the World's component list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable called and not yet matched by OnDisable
    bool destroyPending_ = false;
    bool updateUnused_ = false;     // the class has no Update of its own
    bool inUpdates_ = false;        // in the world's update list
    size_t updateSlot_ = SIZE_MAX;  // its place in that list (see World::OwnsUpdateSlot)
    uint32_t traits_ = 0;
};

// Set by UIBehaviour: the component is a UIBehaviour.
constexpr uint32_t kUiBehaviourTrait = 1u << 0;

}  // namespace Engine

// The inline members that need the object complete (isActiveAndEnabled, GetComponent) are in
// GameObject.h; every file that sees this class sees them too.
#include "engine/core/GameObject.h"
