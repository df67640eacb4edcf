#pragma once
// A synchronous, typed, int-keyed event dispatcher. A receiver is a callback taking one value of
// type T, registered under an event id; dispatching the id with a T calls, at once and on the
// caller's thread, every receiver of that id registered for T, in registration order.
//
// Receivers are removed by naming them again: two Engine::Delegate values made separately for the
// same method of the same object compare equal.
//
// The dispatch walk goes by position and re-reads the list before every step, so a receiver
// added during a dispatch is called in that same dispatch, and removing a receiver at or before
// the current position moves the later ones forward by one (the one that moves into the current
// position is skipped in this dispatch).
#include <any>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Delegate.h"
#include "engine/core/Log.h"

namespace EventDispatchSync {

class Dispatcher {
public:
    class IReceiver {
    public:
        virtual ~IReceiver() = default;
        // Whether the receiver takes values of `type`.
        virtual bool IsType(const std::type_info& type) const = 0;
        // Calls the receiver with an untyped value; a value of another type is refused with a
        // log line.
        virtual void Invoke(const std::any& data) = 0;
    };

    template <class T>
    using Callback = Engine::Delegate<void(T)>;

    Dispatcher() = default;
    Dispatcher(const Dispatcher&) = delete;
    Dispatcher& operator=(const Dispatcher&) = delete;

    // False for a null callback, or when the same callback is already registered for T under
    // `id`. The first registration under an id records T as the id's type; registrations for
    // other types are still accepted.
    template <class T>
    bool RegisterReceiver(int id, Callback<T> action);
    // Removes every receiver of T under `id` whose callback equals `action`.
    template <class T>
    void UnRegisterReceiver(int id, const Callback<T>& action);
    template <class T>
    void Dispatch(int id, T data);
    // The untyped form: hands `data` to every receiver of `id`; `type` takes no part.
    void Dispatch(int id, const std::any& data, const std::type_info& type);

    // The type recorded for `id`, or null.
    const std::type_info* GetType(int id) const;
    void Clear();

private:
    template <class T>
    class Receiver;

    // The receiver at `index` of the id's list, held by a copy so that a receiver that
    // unregisters itself stays alive through its call; null once the list is gone or shorter.
    std::shared_ptr<IReceiver> ReceiverAt(int id, size_t index) const;

    std::map<int, std::vector<std::shared_ptr<IReceiver>>> mReceiverDic;
    // type_info objects live for the whole program.
    std::map<int, const std::type_info*> mReceiverTypeDic;
};

template <class T>
class Dispatcher::Receiver final : public Dispatcher::IReceiver {
public:
    explicit Receiver(Callback<T> receiver) : mReceiver(std::move(receiver)) {}

    bool IsType(const std::type_info& type) const override { return type == typeid(T); }

    void Invoke(T data) {
        if (mReceiver) mReceiver(std::move(data));
    }

    void Invoke(const std::any& data) override {
        if (const T* value = std::any_cast<T>(&data)) {
            Invoke(*value);
            return;
        }
        if constexpr (std::is_pointer_v<T>) {
            // A null value passes through to receivers of pointer types.
            if (!data.has_value() || std::any_cast<std::nullptr_t>(&data)) {
                Invoke(T{nullptr});
                return;
            }
        }
        Engine::Log::Error(std::string("EventDispatchSync: a value of type '") +
                           (data.has_value() ? data.type().name() : "none") +
                           "' cannot be passed to a receiver of type '" + typeid(T).name() +
                           "'; that receiver is skipped");
    }

    bool Equals(const IReceiver* receiver) const {
        if (!receiver || !receiver->IsType(typeid(T))) return false;
        auto* other = dynamic_cast<const Receiver<T>*>(receiver);
        return other && other->mReceiver == mReceiver;
    }
    bool Equals(const Callback<T>& callback) const { return mReceiver == callback; }

private:
    Callback<T> mReceiver;
};

template <class T>
bool Dispatcher::RegisterReceiver(int id, Callback<T> action) {
    if (!action) return false;
    mReceiverTypeDic.try_emplace(id, &typeid(T));
    auto receiver = std::make_shared<Receiver<T>>(std::move(action));
    auto& list = mReceiverDic[id];
    for (const auto& existing : list)
        if (receiver->Equals(existing.get())) return false;
    list.push_back(std::move(receiver));
    return true;
}

template <class T>
void Dispatcher::UnRegisterReceiver(int id, const Callback<T>& action) {
    auto it = mReceiverDic.find(id);
    if (it == mReceiverDic.end()) return;
    auto& list = it->second;
    for (size_t i = list.size(); i-- > 0;) {
        auto* receiver = dynamic_cast<Receiver<T>*>(list[i].get());
        if (receiver && receiver->Equals(action)) list.erase(list.begin() + static_cast<long>(i));
    }
    if (list.empty()) mReceiverTypeDic.erase(id);
}

template <class T>
void Dispatcher::Dispatch(int id, T data) {
    for (size_t i = 0;; ++i) {
        std::shared_ptr<IReceiver> receiver = ReceiverAt(id, i);
        if (!receiver) return;
        // Receivers of the same id registered for another type are skipped silently.
        if (auto* typed = dynamic_cast<Receiver<T>*>(receiver.get())) typed->Invoke(data);
    }
}

}  // namespace EventDispatchSync
