/*
 * Fills the component registry with the names under which templates can ask for component classes.
 * The engine's own UI and physics components go in first, then the framework's screen base, event
 * forwarders and widgets, and last three common components. Each Register call ties a class to a
 * text name, so a class that templates are to name needs both its include and its line here.
 */
#include "OrinBasic/UI/RegisterUIComponents.h"

#include "OrinBasic/Common/FixShader.h"
#include "OrinBasic/Common/GoodsGrid.h"
#include "OrinBasic/Common/Rotate.h"
#include "OrinBasic/UI/CircularList.h"
#include "OrinBasic/UI/Empty4Raycast.h"
#include "OrinBasic/UI/Event_OnPointerEvent.h"
#include "OrinBasic/UI/Event_OnTriggerEnter.h"
#include "OrinBasic/UI/HUDMgr.h"
#include "OrinBasic/UI/NumFont.h"
#include "OrinBasic/UI/ProgressBar.h"
#include "OrinBasic/UI/SizeToDragMode.h"
#include "OrinBasic/UI/UIBase.h"
#include "OrinBasic/UI/UINumGun.h"
#include "OrinBasic/UI/UINumber.h"
#include "OrinBasic/UI/UINumberX.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/physics/PhysicsComponents.h"
#include "engine/ui/UiComponents.h"

namespace OrinBasic::UI {

void RegisterUIComponents() {
    Engine::RegisterUiComponents();
    Engine::RegisterPhysicsComponents();
    // For UIBase, as for CircularList, the text is the same as TypeName(), so a rename touches
    // both places.
    Engine::ComponentRegistry::Register<UIBase>("UIBase");
    Engine::ComponentRegistry::Register<Empty4Raycast>("Empty4Raycast");
    Engine::ComponentRegistry::Register<Event_OnTriggerEnter>("Event_OnTriggerEnter");
    Engine::ComponentRegistry::Register<Event_OnPointerEvent>("Event_OnPointerEvent");
    Engine::ComponentRegistry::Register<HUDMgr>("HUDMgr");
    Engine::ComponentRegistry::Register<NumFont>("NumFont");
    Engine::ComponentRegistry::Register<UINumber>("UINumber");
    Engine::ComponentRegistry::Register<UINumberX>("UINumberX");
    Engine::ComponentRegistry::Register<UINumGun>("UINumGun");
    Engine::ComponentRegistry::Register<ProgressBar>("ProgressBar");
    Engine::ComponentRegistry::Register<CircularList>("CircularList");
    Engine::ComponentRegistry::Register<SizeToDragMode>("SizeToDragMode");
    // These three live in Common but are registered without the namespace, so their names must not
    // clash with those above.
    Engine::ComponentRegistry::Register<Common::GoodsGrid>("GoodsGrid");
    Engine::ComponentRegistry::Register<Common::Rotate>("Rotate");
    Engine::ComponentRegistry::Register<Common::FixShader>("FixShader");
}

}  // namespace OrinBasic::UI
