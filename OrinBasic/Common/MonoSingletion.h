#pragma once
// A per-frame component that the scene holds once, reached through its class:
//
//   class CDMgr : public MonoSingletion<CDMgr> { ... };
//   CDMgr* mgr = CDMgr::Instance();
//
// The instance belongs to the current World (a second world, in a test or a tool, gets its own).
// While the world holds no live instance, Instance() takes an active T already in the scene
// (without calling Init) or creates a scene object named after the class with a new T on it and
// calls its Init(). Null when no world is current.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"

namespace OrinBasic::Common {

template <class T>
class MonoSingletion : public Engine::Component {
public:
    static T* Instance() {
        Engine::World* world = Engine::World::Current();
        if (!world) {
            Engine::Log::Error("MonoSingletion: no world is current, so there is no instance");
            return nullptr;
        }
        Slot& slot = world->Service<Slot>();
        if (T* live = slot.m_instance.Get()) return live;
        for (const auto& root : world->roots()) {
            if (T* found = root->template GetComponentInChildren<T>()) {
                slot.m_instance = found;
                return found;
            }
        }
        Engine::GameObject* go = world->CreateGameObject("MonoSingletion");
        T* created = go->template AddComponent<T>();
        go->SetName(std::string(created->TypeName()));
        slot.m_instance = created;
        created->Init();
        return created;
    }

    virtual void Init() {}

private:
    // The world's instance of T.
    struct Slot final : Engine::WorldService {
        explicit Slot(Engine::World&) {}
        Engine::Ref<T> m_instance;
    };
};

}  // namespace OrinBasic::Common
