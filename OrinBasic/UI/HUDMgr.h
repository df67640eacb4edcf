#pragma once
// Keeps screen elements over world objects: every frame each item's `follow` object is moved to
// where its `target` shows through `targetCamera`, at the screen depth `follow` had through
// `followCamera` when the item was added (a name tag over a moving character, a marker over a
// map pin). Items whose objects or cameras are gone are skipped until they come back or are
// removed.
//   HUDMgr::Instance()->Add("pin-3", mapCamera, pin, uiMgr.UICamera.Get(), marker);
#include <map>
#include <string>

#include "OrinBasic/Common/MonoSingletion.h"
#include "engine/core/Ref.h"
#include "engine/ui/Camera.h"

namespace OrinBasic::UI {

class HUDMgr : public Common::MonoSingletion<HUDMgr> {
public:
    struct Item {
        std::string key;
        Engine::Ref<Engine::Camera> targetCamera;
        Engine::Ref<Engine::GameObject> target;
        Engine::Ref<Engine::Camera> followCamera;
        Engine::Ref<Engine::GameObject> follow;
        float followZ = 0;
    };

    HUDMgr() = default;
    std::string_view TypeName() const override { return "HUDMgr"; }

    std::map<std::string, Item> itemDic;

    // Ignored when `key` is already there.
    void Add(const std::string& key, Engine::Camera* tc, Engine::GameObject* tt, Engine::Camera* fc,
             Engine::GameObject* ft);
    void Remove(const std::string& key);
    void SetTarget(const std::string& key, Engine::GameObject* target);
    void Clear() { itemDic.clear(); }

protected:
    void Update() override;
};

}  // namespace OrinBasic::UI
