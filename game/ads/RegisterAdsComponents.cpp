/*
 * Binds component type names to their C++ classes, taking in the engine's ad components and the
 * shared UI components before the two game classes.
 */
#include "game/ads/RegisterAdsComponents.h"

#include "OrinBasic/UI/RegisterUIComponents.h"
#include "engine/ads/AdComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/UICanGoShowGuangGao.h"

void RegisterAdsComponents() {
    Engine::RegisterAdComponents();
    OrinBasic::UI::RegisterUIComponents();
    Engine::ComponentRegistry::Register<OutWaiManager>("OutWaiManager");
    Engine::ComponentRegistry::Register<UICanGoShowGuangGao>("UICanGoShowGuangGao");
}
