/*
 * Sets and clears a registration's callback; Release only marks the handle, and EventMgr::Call
 * recycles it.
 */
#include "OrinBasic/Common/EventHandle.h"

#include <utility>

namespace OrinBasic::Common {

EventHandle& EventHandle::OnDo(Callback action) {
    _action = std::move(action);
    return *this;
}

void EventHandle::Release() {
    _state = kReleased;
    _action = nullptr;
}

}  // namespace OrinBasic::Common
