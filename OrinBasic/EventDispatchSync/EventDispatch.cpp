/*
 * Passes calls to one shared Dispatcher.
 */
#include "OrinBasic/EventDispatchSync/EventDispatch.h"

namespace EventDispatchSync {

Dispatcher& EventDispatch::mDispatcher() {
    // Created on first use, so receivers may register during static initialisation.
    static Dispatcher dispatcher;
    return dispatcher;
}

const std::type_info* EventDispatch::GetType(int varEventID) {
    return mDispatcher().GetType(varEventID);
}

void EventDispatch::Clear() {
    mDispatcher().Clear();
}

}  // namespace EventDispatchSync
