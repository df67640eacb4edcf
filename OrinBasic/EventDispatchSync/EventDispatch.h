#pragma once
// The process-wide dispatcher: the same operations as Dispatcher, on one instance created when
// the facade is first used. The game's hub registers its int receivers here and the reply choice
// panel dispatches to them.
#include <typeinfo>

#include "OrinBasic/EventDispatchSync/Dispatcher.h"

namespace EventDispatchSync {

class EventDispatch {
public:
    template <class T>
    static bool RegisterReceiver(int subID, Dispatcher::Callback<T> action) {
        return mDispatcher().RegisterReceiver<T>(subID, std::move(action));
    }
    template <class T>
    static void UnRegisterReceiver(int subID, const Dispatcher::Callback<T>& action) {
        mDispatcher().UnRegisterReceiver<T>(subID, action);
    }
    template <class T>
    static void Dispatch(int subID, T data) {
        mDispatcher().Dispatch<T>(subID, std::move(data));
    }
    static const std::type_info* GetType(int varEventID);
    static void Clear();

private:
    static Dispatcher& mDispatcher();
};

}  // namespace EventDispatchSync
