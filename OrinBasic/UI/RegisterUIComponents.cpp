#include "OrinBasic/UI/RegisterUIComponents.h"

#include "OrinBasic/Common/FixShader.h"
#include "OrinBasic/Common/Rotate.h"
#include "OrinBasic/UI/Empty4Raycast.h"
#include "OrinBasic/UI/Event_OnPointerEvent.h"
#include "OrinBasic/UI/Event_OnTriggerEnter.h"
#include "OrinBasic/UI/UIBase.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/UiComponents.h"

namespace OrinBasic::UI {

void RegisterUIComponents() {
    Engine::RegisterUiComponents();
    Engine::RegisterPhysicsComponents();
    Engine::ComponentRegistry::Register<UIBase>("UIBase");
    Engine::ComponentRegistry::Register<Empty4Raycast>("Empty4Raycast");
    Engine::ComponentRegistry::Register<Event_OnTriggerEnter>("Event_OnTriggerEnter");
    Engine::ComponentRegistry::Register<Event_OnPointerEvent>("Event_OnPointerEvent");
    Engine::ComponentRegistry::Register<Common::Rotate>("Rotate");
    Engine::ComponentRegistry::Register<Common::FixShader>("FixShader");
}

}  // namespace OrinBasic::UI
