#pragma once
// A shared event value with a reset hook; Clear does nothing unless a derived type says so.
#include "OrinBasic/EventDispatchSync/SharedValue.h"

namespace EventDispatchSync {

template <class T>
class EventData : public SharedValue<T> {
public:
    virtual void Clear() {}

protected:
    EventData() = default;
};

}  // namespace EventDispatchSync
