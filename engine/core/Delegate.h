#pragma once
// Delegate: a callable that remembers its target and method, so that two delegates made separately
// for the same method of the same object compare equal. That is what lets a continuation remove
// itself, and an event receiver or error listener be removed by naming it again.
//
// A delegate bound to an engine Object holds a weak handle to it and does nothing once the target
// is destroyed. A delegate made from a lambda has no target; it equals only its own copies.
// Action<Args...> is the multicast list: add, remove the last equal one, invoke in order.
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

namespace detail {
// Identity of a callable: the target's address plus the bytes of the member function pointer (or
// of the free function pointer). Lambdas get a unique number instead.
struct DelegateKey {
    const void* target = nullptr;
    unsigned char method[2 * sizeof(void*)] = {};
    uint64_t lambdaId = 0;
    bool operator==(const DelegateKey& o) const {
        return target == o.target && lambdaId == o.lambdaId &&
               std::memcmp(method, o.method, sizeof(method)) == 0;
    }
};
inline uint64_t NextLambdaId() {
    static std::atomic<uint64_t> next{1};
    return next++;
}
}  // namespace detail

template <class Signature>
class Delegate;

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    // A free-standing callable (lambda, std::function): equal only to its own copies.
    template <class F>
    requires(std::is_invocable_r_v<R, F, Args...> && !std::is_same_v<std::decay_t<F>, Delegate>)
        Delegate(F&& f)
        : fn_(std::forward<F>(f)) {
        key_.lambdaId = detail::NextLambdaId();
    }

    // A method of an object. Engine objects are watched: the call is skipped once they are gone.
    template <class T, class M>
    static Delegate Bind(T* target, M T::*method) {
        Delegate d;
        d.key_.target = target;
        static_assert(sizeof(method) <= sizeof(d.key_.method));
        std::memcpy(d.key_.method, &method, sizeof(method));
        if constexpr (std::is_base_of_v<Object, T>) {
            if (target) d.watch_ = static_cast<const Object*>(target)->Control();
        }
        // Called through the key, which already holds the target and the method: a bound
        // delegate is made and copied without a callable of its own on the heap.
        d.method_ = &CallMethod<T, M>;
        return d;
    }
    template <class T, class M>
    static Delegate Bind(const T* target, M T::*method) {
        return Bind(const_cast<T*>(target), method);
    }

    // A free or static function: equal for the same function.
    static Delegate Function(R (*f)(Args...)) {
        Delegate d;
        std::memcpy(d.key_.method, &f, sizeof(f));
        d.fn_ = f;
        return d;
    }

    explicit operator bool() const { return method_ || fn_; }
    bool operator==(const Delegate& o) const { return key_ == o.key_ && bool(*this) == bool(o); }
    bool operator==(std::nullptr_t) const { return !*this; }

    // True when the target was an engine object that has been destroyed.
    bool TargetDestroyed() const { return watch_ && !watch_->object; }
    const void* Target() const { return key_.target; }

    R operator()(Args... args) const {
        if (!*this || TargetDestroyed()) {
            if constexpr (std::is_void_v<R>)
                return;
            else
                return R{};
        }
        if (method_) return method_(key_, std::forward<Args>(args)...);
        return fn_(std::forward<Args>(args)...);
    }

private:
    template <class T, class M>
    static R CallMethod(const detail::DelegateKey& key, Args... args) {
        M T::*method;
        std::memcpy(&method, key.method, sizeof(method));
        T* target = static_cast<T*>(const_cast<void*>(key.target));
        return (target->*method)(std::forward<Args>(args)...);
    }

    // A bound method, called with the key; otherwise the callable in `fn_`.
    R (*method_)(const detail::DelegateKey&, Args...) = nullptr;
    std::function<R(Args...)> fn_;
    detail::DelegateKey key_;
    std::shared_ptr<ObjectControl> watch_;
};

template <class... Args>
class Action {
public:
    using Callback = Delegate<void(Args...)>;

    void Add(Callback c) {
        if (c) list_.push_back(std::move(c));
    }
    // Removes the last delegate equal to `c`; returns whether one was found.
    bool Remove(const Callback& c) {
        for (auto it = list_.rbegin(); it != list_.rend(); ++it) {
            if (*it == c) {
                list_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    bool Contains(const Callback& c) const {
        for (auto& d : list_)
            if (d == c) return true;
        return false;
    }
    void Clear() { list_.clear(); }
    size_t Count() const { return list_.size(); }
    bool Empty() const { return list_.empty(); }

    Action& operator+=(Callback c) {
        Add(std::move(c));
        return *this;
    }
    Action& operator-=(const Callback& c) {
        Remove(c);
        return *this;
    }

    // Invokes over a snapshot, so callbacks may add or remove delegates safely.
    void Invoke(Args... args) const {
        if (list_.empty()) return;
        if (list_.size() == 1) {
            const Callback only = list_.front();
            only(args...);
            return;
        }
        auto snapshot = list_;
        for (auto& d : snapshot)
            d(args...);
    }
    void operator()(Args... args) const { Invoke(args...); }

private:
    std::vector<Callback> list_;
};

}  // namespace Engine
