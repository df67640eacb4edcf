/*
 * Creates the bridge object on the first Ins() and shares it through ins_, which is cleared when
 * that component goes, so a later call makes a new one.
 */
#include "OrinBasic/SDK/OrinSDK.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace OrinBasic::SDK {

OrinSDK* OrinSDK::ins_ = nullptr;

OrinSDK* OrinSDK::Ins() {
    if (ins_) return ins_;
    Engine::World* world = Engine::World::Current();
    if (!world) return nullptr;
    Engine::GameObject* object = world->CreateGameObject("OrinSDK");
    world->DontDestroyOnLoad(object);
    ins_ = object->AddComponent<OrinSDK>();
    return ins_;
}

OrinSDK::~OrinSDK() {
    // Another instance going away must not drop the shared one.
    if (ins_ == this) ins_ = nullptr;
}

void OrinSDK::OnDestroy() {
    if (ins_ == this) ins_ = nullptr;
}

}  // namespace OrinBasic::SDK
