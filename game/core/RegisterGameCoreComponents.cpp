/*
 * Ties each core component class to the string name it is registered under, after the framework's
 * own UI components have been registered.
 */
#include "game/core/RegisterGameCoreComponents.h"

#include "OrinBasic/UI/RegisterUIComponents.h"
#include "engine/assets/ComponentRegistry.h"
#include "game/core/GameMain.h"
#include "game/core/TextShow.h"
#include "game/core/UImain.h"

void RegisterGameCoreComponents() {
    OrinBasic::UI::RegisterUIComponents();
    Engine::ComponentRegistry::Register<GameMain>("GameMain");
    Engine::ComponentRegistry::Register<UImain>("UImain");
    Engine::ComponentRegistry::Register<TextShow>("TextShow");
}
