/*
 * Collects handles on an object's component and releases them when it is destroyed.
 */
#include "OrinBasic/Common/EventMgrMono.h"

#include "engine/core/GameObject.h"

namespace OrinBasic::Common {

EventMgrMono* EventMgrMono::Rigist(Engine::GameObject* go) {
    if (!go) return nullptr;
    if (auto* mono = go->GetComponent<EventMgrMono>()) return mono;
    return go->AddComponent<EventMgrMono>();
}

void EventMgrMono::AddHandle(EventHandle& handle) {
    handles.push_back({&handle, handle.generation()});
}

void EventMgrMono::OnDestroy() {
    // A differing generation means the handle was handed out again, so its new registration must
    // survive.
    for (const Tied& tied : handles)
        if (tied.handle->generation() == tied.generation) tied.handle->Release();
    handles.clear();
}

}  // namespace OrinBasic::Common
