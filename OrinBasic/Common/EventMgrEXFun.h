#pragma once
// Registration and tying to a scene object in one step:
//   EventMgrEXFun::EventRegist(gameObject(), "LevelUp").OnDo(...);
// The handle is released when the object is destroyed.
#include <string_view>

#include "OrinBasic/Common/EventHandle.h"

namespace Engine {
class GameObject;
}

namespace OrinBasic::Common {

class EventMgrEXFun {
public:
    static EventHandle& EventRegist(Engine::GameObject* go, std::string_view id);
};

}  // namespace OrinBasic::Common
