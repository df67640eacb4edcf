/*
 * Holds the untyped half of the dispatcher: lookup by position, dispatch of a std::any, and
 * clearing.
 */
#include "OrinBasic/EventDispatchSync/Dispatcher.h"

namespace EventDispatchSync {

std::shared_ptr<Dispatcher::IReceiver> Dispatcher::ReceiverAt(int id, size_t index) const {
    // Uses find, since operator[] would add an empty list for an unknown id.
    auto it = mReceiverDic.find(id);
    if (it == mReceiverDic.end() || index >= it->second.size()) return nullptr;
    return it->second[index];
}

void Dispatcher::Dispatch(int id, const std::any& data, const std::type_info&) {
    for (size_t i = 0;; ++i) {
        std::shared_ptr<IReceiver> receiver = ReceiverAt(id, i);
        if (!receiver) return;
        receiver->Invoke(data);
    }
}

const std::type_info* Dispatcher::GetType(int id) const {
    auto it = mReceiverTypeDic.find(id);
    if (it == mReceiverTypeDic.end()) return nullptr;
    return it->second;
}

// When a receiver calls this during a dispatch, the next ReceiverAt returns null and the walk
// ends.
void Dispatcher::Clear() {
    mReceiverDic.clear();
    mReceiverTypeDic.clear();
}

}  // namespace EventDispatchSync
