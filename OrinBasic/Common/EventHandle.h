#pragma once
// One registration of EventMgr: a callback without arguments under an event name. Handles are
// pooled: a released handle leaves its name's list at the next call of that name and is handed
// out again by a later Regist, so a holder must not use a handle after releasing it.
// `generation()` counts the times the handle has been handed out; whoever keeps a handle for
// later (EventMgrMono) keeps the generation with it, so it never releases a later registration
// that reuses the same object.
#include <cstdint>

#include "engine/core/Delegate.h"

namespace OrinBasic::Common {

class EventHandle {
public:
    using Callback = Engine::Delegate<void()>;

    static constexpr int32_t kCreated = -1;
    static constexpr int32_t kLive = 1;
    static constexpr int32_t kReleased = 2;

    int32_t State() const { return _state; }
    uint64_t generation() const { return generation_; }

    // Sets the callback; returns the handle for chaining after EventMgr::Regist.
    EventHandle& OnDo(Callback action);
    void Release();

    void _OnInit() { _state = kLive; }
    void _DoFun() const { _action(); }

private:
    friend class EventMgr;

    Callback _action;
    int32_t _state = kCreated;
    uint64_t generation_ = 0;
};

}  // namespace OrinBasic::Common
