#pragma once
// Ties EventMgr handles to a scene object: when the object is destroyed, every handle tied to it
// is released. A handle is kept with the generation it had when it was tied, so a handle that
// was released meanwhile and now serves another registration is left alone.
#include <cstdint>
#include <string_view>
#include <vector>

#include "OrinBasic/Common/EventHandle.h"
#include "engine/core/Component.h"

namespace Engine {
class GameObject;
}

namespace OrinBasic::Common {

class EventMgrMono : public Engine::Component {
public:
    std::string_view TypeName() const override { return "EventMgrMono"; }

    // The EventMgrMono of `go`, added when missing; null for a null object.
    static EventMgrMono* Rigist(Engine::GameObject* go);
    void AddHandle(EventHandle& handle);

    size_t HandleCount() const { return handles.size(); }

protected:
    void OnDestroy() override;

private:
    struct Tied {
        EventHandle* handle;
        uint64_t generation;
    };
    std::vector<Tied> handles;
};

}  // namespace OrinBasic::Common
