#include "engine/core/Component.h"

#include <mutex>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

namespace Engine {

Component::~Component() {
    // Drops the delayed calls and routines it owned (they are matched by address, which a later
    // component may reuse) and leaves the world's lists.
    World* w = owner_ ? owner_->world_ : nullptr;
    if (!w || registryIndex_ == SIZE_MAX) return;
    w->scheduler().ForgetOwner(this);
    w->Unregister(this);
}

namespace {

// The facts of the class whose type is `type`. One table for the program (it is never freed:
// components may outlive any thread or static), with a few recent answers per thread in front
// of it: components are made a handful of classes at a time.
ComponentClassFacts& ClassFactsOf(const std::type_info& type) {
    struct Recent {
        const std::type_info* type = nullptr;
        ComponentClassFacts* facts = nullptr;
    };
    thread_local Recent recent[8];
    Recent& slot = recent[(reinterpret_cast<std::uintptr_t>(&type) >> 4) & 7];
    if (slot.type == &type) return *slot.facts;
    static std::mutex lock;
    static auto* table = new std::unordered_map<const std::type_info*, ComponentClassFacts>();
    std::lock_guard<std::mutex> hold(lock);
    ComponentClassFacts& facts = (*table)[&type];  // nodes keep their place as the table grows
    slot = {&type, &facts};
    return facts;
}

}  // namespace

void Component::LearnClass() {
    classFacts_ = &ClassFactsOf(typeid(*this));
    if (classFacts_->noUpdate.load(std::memory_order_relaxed)) updateUnused_ = true;
}

void Component::Update() {
    // Reached only through a class that has no Update of its own: the component leaves the
    // update phase, and later components of the class do not join it.
    updateUnused_ = true;
    if (classFacts_) classFacts_->noUpdate.store(true, std::memory_order_relaxed);
}

RectTransform* Component::rectTransform() const {
    return owner_ ? owner_->rectTransform() : nullptr;
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!owner_ || !owner_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enableNotified_)
        NotifyEnable();
    else if (!enabled && enableNotified_)
        NotifyDisable();
}

void Component::NotifyEnable() {
    enableNotified_ = true;
    if (World* w = owner_ ? owner_->world_ : nullptr) w->ComponentEnabled(this);
    OnEnable();
}

void Component::NotifyDisable() {
    enableNotified_ = false;
    OnDisable();
    if (World* w = owner_ ? owner_->world_ : nullptr) w->ComponentDisabled(this);
}

static World* WorldOf(const Component* c) {
    return c->gameObject() ? c->gameObject()->world() : nullptr;
}

void Component::Invoke(std::string_view name, float delay, std::function<void()> call) {
    if (World* w = WorldOf(this)) w->scheduler().Invoke(this, name, delay, -1.0f, std::move(call));
}

void Component::InvokeRepeating(std::string_view name, float delay, float interval,
                                std::function<void()> call) {
    if (World* w = WorldOf(this))
        w->scheduler().Invoke(this, name, delay, interval < 0 ? 0 : interval, std::move(call));
}

void Component::CancelInvoke(std::string_view name) {
    if (name.empty()) return;
    if (World* w = WorldOf(this)) w->scheduler().CancelInvoke(this, name);
}

void Component::CancelInvoke() {
    if (World* w = WorldOf(this)) w->scheduler().CancelInvoke(this, {});
}

bool Component::IsInvoking(std::string_view name) const {
    World* w = WorldOf(this);
    return w && w->scheduler().IsInvoking(this, name);
}

void Component::StartRoutine(Routine routine) {
    if (World* w = WorldOf(this)) w->scheduler().StartRoutine(this, std::move(routine));
}

void Component::StopAllRoutines() {
    if (World* w = WorldOf(this)) w->scheduler().StopRoutines(this);
}

}  // namespace Engine
