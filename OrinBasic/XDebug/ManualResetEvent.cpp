/*
 * Implements the event: the mutex guards the flag, and the predicate in Wait absorbs spurious
 * wakeups and a Set made earlier.
 */
#include "OrinBasic/XDebug/ManualResetEvent.h"

namespace OrinBasic {

void ManualResetEvent::Set() {
    {
        std::lock_guard lock(mutex_);
        set_ = true;
    }
    changed_.notify_all();
}

void ManualResetEvent::Reset() {
    std::lock_guard lock(mutex_);
    set_ = false;
}

void ManualResetEvent::Wait() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return set_; });
}

}  // namespace OrinBasic
