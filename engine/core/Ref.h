/*
 * Handles share the object's control block and look through it on each access, so they all turn
 * null together when the object is destroyed.
 */
#pragma once
// Weak handle to an Object: reads as null after the object is destroyed. Never owns.
#include <memory>

#include "engine/core/Object.h"

namespace Engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) {
        if (object) control_ = static_cast<const Object*>(object)->Control();
    }
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const {
        if (!control_ || !control_->object) return nullptr;
        return static_cast<T*>(control_->object);
    }
    // Neither operator checks for null, so test the handle first.
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Compares live objects, not blocks: handles to two different destroyed objects are equal, and
    // both equal null.
    bool operator==(const Ref& other) const { return Get() == other.Get(); }
    bool operator==(const T* other) const { return Get() == other; }
    void Reset() { control_.reset(); }

private:
    std::shared_ptr<ObjectControl> control_;
};

}  // namespace Engine
