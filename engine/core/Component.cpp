#include "engine/core/Component.h"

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

RectTransform* Component::rectTransform() const {
    return owner_ ? owner_->rectTransform() : nullptr;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && owner_ && owner_->activeInHierarchy() && !destroyPending_;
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
