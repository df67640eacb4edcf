#pragma once
// A pool of idle objects with pluggable creation and destruction. T is a handle that can be
// empty (a pointer, a smart pointer, a Ref); an empty T is the pool's "none".
//
//   ObjectPool<std::shared_ptr<Bullet>> pool(
//       [](auto answer) { answer(std::make_shared<Bullet>()); },   // may also answer later
//       [](std::shared_ptr<Bullet> b) { b->Explode(); });
//   auto bullet = pool.Get();   // an idle one, or a new one
//   pool.Add(bullet);           // back; past the limit it goes to the destroyer
//
// Get() returns what the creator answered before it returned; a creator that answers later
// has its object put into the pool, where the next Get finds it. A late answer that comes after
// the pool is gone is handed to nothing.
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

#include "engine/core/Delegate.h"

namespace OrinBasic::Common {

template <class T>
class ObjectPool {
public:
    using Answer = Engine::Delegate<void(T)>;
    using CreatObjectFun = Engine::Delegate<void(Answer)>;
    using DestroyObjectFun = Engine::Delegate<void(T)>;

    explicit ObjectPool(CreatObjectFun c = nullptr, DestroyObjectFun d = nullptr)
        : creatFun(std::move(c)), destroyFun(std::move(d)) {}
    ObjectPool(const ObjectPool&) = delete;
    ObjectPool& operator=(const ObjectPool&) = delete;

    void SetMaxLimit(int32_t v) { maxLimit = v; }
    int32_t MaxLimit() const { return maxLimit; }
    size_t IdleCount() const { return pool.size(); }

    T Get() {
        if (!pool.empty()) return Take();
        return Create();
    }
    void GetAsync(Answer callback) {
        if (!pool.empty()) {
            callback(Take());
        } else if (creatFun) {
            creatFun(std::move(callback));
        } else {
            callback(T{});
        }
    }
    void Add(T value) {
        if (static_cast<int64_t>(pool.size()) < maxLimit)
            pool.push_back(std::move(value));
        else
            destroyFun(std::move(value));
    }
    // Every idle object to the destroyer, oldest first.
    void Clear() {
        std::deque<T> idle;
        idle.swap(pool);
        for (T& value : idle)
            destroyFun(std::move(value));
    }

private:
    T Take() {
        T value = std::move(pool.front());
        pool.pop_front();
        return value;
    }
    T Create() {
        if (!creatFun) return T{};
        // What the creator answers while Get waits is Get's; a later answer goes into the pool.
        auto call = std::make_shared<std::optional<T>>();
        auto waiting = std::make_shared<bool>(true);
        std::weak_ptr<bool> pooled = alive_;
        creatFun(Answer([this, call, waiting, pooled](T value) {
            if (*waiting)
                *call = std::move(value);
            else if (!pooled.expired())
                Add(std::move(value));
        }));
        *waiting = false;
        return call->has_value() ? std::move(**call) : T{};
    }

    int32_t maxLimit = std::numeric_limits<int32_t>::max();
    std::deque<T> pool;
    CreatObjectFun creatFun;
    DestroyObjectFun destroyFun;
    // Expires with the pool, so a late answer knows whether it still has a pool to go to.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace OrinBasic::Common
