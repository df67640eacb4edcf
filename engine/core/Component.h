#pragma once
// Base of every behaviour attached to a GameObject. Lifecycle, in order: Awake and OnEnable when
// the object is created active (or first activated), Start once before the first Update in which
// it is active, Update every frame while active and enabled, OnDisable when deactivated, OnDestroy
// when destroyed. Destroy is deferred to the end of the frame.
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

class Component : public Object {
public:
    ~Component() override;

    GameObject* gameObject() const { return owner_; }
    RectTransform* rectTransform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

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

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;

    GameObject* owner_ = nullptr;
    uint64_t sequence_ = 0;            // creation order, for deterministic phases
    size_t registryIndex_ = SIZE_MAX;  // slot in the World's component list
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableNotified_ = false;  // OnEnable called and not yet matched by OnDisable
    bool destroyPending_ = false;
};

}  // namespace Engine
