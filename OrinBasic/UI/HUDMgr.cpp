/*
 * Moves each follow object to its target's place on the screen by going from world to screen
 * through one camera and back to world through the other. Items live in itemDic by key; Add
 * measures the depth once and Update reuses it every frame.
 */
#include "OrinBasic/UI/HUDMgr.h"

#include "OrinBasic/Common/GTransform.h"
#include "engine/core/WorldTransform.h"

namespace OrinBasic::UI {

void HUDMgr::Add(const std::string& key, Engine::Camera* tc, Engine::GameObject* tt,
                 Engine::Camera* fc, Engine::GameObject* ft) {
    if (itemDic.count(key)) return;
    Item item{key, tc, tt, fc, ft, 0};
    if (fc && ft)
        item.followZ =
            Common::GTransform::World2ScreenPos(Engine::WorldTransform::Position(ft), fc).z;
    itemDic.emplace(key, std::move(item));
}

void HUDMgr::Remove(const std::string& key) {
    itemDic.erase(key);
}

void HUDMgr::SetTarget(const std::string& key, Engine::GameObject* target) {
    // followZ stays as measured, since it depends on the follow object and not on the target.
    if (auto it = itemDic.find(key); it != itemDic.end()) it->second.target = target;
}

void HUDMgr::Update() {
    for (auto& [key, item] : itemDic) {
        Engine::Camera* tc = item.targetCamera.Get();
        Engine::GameObject* target = item.target.Get();
        Engine::Camera* fc = item.followCamera.Get();
        Engine::GameObject* follow = item.follow.Get();
        if (!tc || !target || !fc || !follow) continue;
        Engine::Vector3 screen =
            Common::GTransform::World2ScreenPos(Engine::WorldTransform::Position(target), tc);
        // The depth seen by the target camera is replaced, so follow keeps its own depth before
        // followCamera.
        screen.z = item.followZ;
        Engine::WorldTransform::SetPosition(follow,
                                            Common::GTransform::Screen2WorldPos(screen, fc));
    }
}

}  // namespace OrinBasic::UI
