#pragma once
// A string-keyed notification hub without arguments, process-wide and separate from the typed
// EventDispatch:
//
//   EventMgr::Regist("LevelUp").OnDo([] { ... });
//   EventMgr::Call("LevelUp");
//
// Calling a name runs the callbacks of its live handles in registration order. A handle
// released (EventHandle::Release, or its object destroyed, EventMgrMono) is dropped from its
// list lazily, in the next call of its name, and recycled through the pool, oldest first. The
// walk re-reads the list's length, so a handle registered for the same name by a callback is
// called in the same walk.
//
// The tables exist from the first use: Regist or Call before Init work on empty tables. Init
// drops every registration; the handles it drops are not recycled, so a holder that still
// releases one touches nothing else. Main thread only.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrinBasic/Common/EventHandle.h"

namespace OrinBasic::Common {

class EventMgr {
public:
    static void Init();
    static EventHandle& Regist(std::string_view id);
    static void Call(std::string_view id);

    // Handles waiting in the pool (tests and tools).
    static size_t PooledCount();

private:
    struct Tables {
        std::map<std::string, std::vector<EventHandle*>, std::less<>> handleDic;
        std::deque<EventHandle*> handlePool;
    };
    static Tables& tables();

    // Every handle ever made; a handle's storage lives for the run, so a stale holder's Release
    // never touches freed memory.
    static std::vector<std::unique_ptr<EventHandle>> allHandles;
    static std::unique_ptr<Tables> current;
    // Counts Init calls, so a walk that a callback re-initialised stops.
    static uint64_t inits;
};

}  // namespace OrinBasic::Common
