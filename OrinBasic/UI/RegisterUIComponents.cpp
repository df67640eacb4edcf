/*
 * Ties the type names "UIBase" and "Empty4Raycast" to their classes, after the engine's own
 * widgets, so that a template can name them.
 */
#include "OrinBasic/UI/RegisterUIComponents.h"

#include "OrinBasic/UI/Empty4Raycast.h"
#include "OrinBasic/UI/UIBase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"

namespace OrinBasic::UI {

void RegisterUIComponents() {
    Engine::RegisterUiComponents();
    Engine::ComponentRegistry::Register<UIBase>("UIBase");
    Engine::ComponentRegistry::Register<Empty4Raycast>("Empty4Raycast");
}

}  // namespace OrinBasic::UI
