/*
 * Registers a handle and ties it to an object; with a null object the handle is still registered,
 * but untied.
 */
#include "OrinBasic/Common/EventMgrEXFun.h"

#include "OrinBasic/Common/EventMgr.h"
#include "OrinBasic/Common/EventMgrMono.h"

namespace OrinBasic::Common {

EventHandle& EventMgrEXFun::EventRegist(Engine::GameObject* go, std::string_view id) {
    EventHandle& handle = EventMgr::Regist(id);
    if (EventMgrMono* mono = EventMgrMono::Rigist(go)) mono->AddHandle(handle);
    return handle;
}

}  // namespace OrinBasic::Common
