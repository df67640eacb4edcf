/*
 * Keeps handles in lists by name and runs their callbacks. Regist takes a handle from the pool or
 * makes one, and Call both runs live handles and moves released ones to the pool. Init swaps in
 * fresh tables, while allHandles keeps owning every handle.
 */
#include "OrinBasic/Common/EventMgr.h"

namespace OrinBasic::Common {

std::vector<std::unique_ptr<EventHandle>> EventMgr::allHandles;
std::unique_ptr<EventMgr::Tables> EventMgr::current;
uint64_t EventMgr::inits = 0;

EventMgr::Tables& EventMgr::tables() {
    if (!current) current = std::make_unique<Tables>();
    return *current;
}

void EventMgr::Init() {
    current = std::make_unique<Tables>();
    ++inits;
}

EventHandle& EventMgr::Regist(std::string_view id) {
    Tables& t = tables();
    auto it = t.handleDic.find(id);
    if (it == t.handleDic.end()) {
        it = t.handleDic.emplace(std::string(id), std::vector<EventHandle*>()).first;
        it->second.reserve(16);
    }
    EventHandle* handle = nullptr;
    if (!t.handlePool.empty()) {
        handle = t.handlePool.front();
        t.handlePool.pop_front();
    } else {
        allHandles.push_back(std::make_unique<EventHandle>());
        handle = allHandles.back().get();
    }
    // A reused handle gets a new number, so ties made to its earlier registration no longer match.
    ++handle->generation_;
    handle->_OnInit();
    it->second.push_back(handle);
    return *handle;
}

void EventMgr::Call(std::string_view id) {
    const uint64_t walkInits = inits;
    Tables& t = tables();
    auto it = t.handleDic.find(id);
    if (it == t.handleDic.end()) return;
    std::vector<EventHandle*>& list = it->second;
    for (size_t i = 0; i < list.size();) {
        EventHandle* handle = list[i];
        if (handle->_state == EventHandle::kReleased) {
            // The next handle slides into position i, so the index stays put.
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
            handle->_action = nullptr;
            t.handlePool.push_back(handle);
            continue;
        }
        if (handle->_state == EventHandle::kLive && handle->_action) {
            // A copy: the callback may release its own handle, which clears the original.
            const EventHandle::Callback action = handle->_action;
            action();
            // Init in the callback destroyed the tables that list and t refer to, so neither may
            // be touched again.
            if (inits != walkInits) return;
        }
        ++i;
    }
}

size_t EventMgr::PooledCount() {
    return tables().handlePool.size();
}

}  // namespace OrinBasic::Common
