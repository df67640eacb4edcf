/*
 * Registers the panel classes after the conversation components.
 */
#include "game/social/RegisterPanelsComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/conversation/RegisterConversationComponents.h"
#include "game/social/CloseME.h"
#include "game/social/UIPanelGoDian.h"
#include "game/social/UIPanelToshowPlayerAi.h"
#include "game/social/UI_PanelToShowOther.h"
#include "game/social/UI_PanelToShowWin.h"

void RegisterPanelsComponents() {
    RegisterConversationComponents();
    // These five classes are registered under the same names in RegisterSocialComponents too; keep
    // the two lists in step when a panel is added, renamed or removed.
    Engine::ComponentRegistry::Register<UIPanelGoDian>("UIPanelGoDian");
    Engine::ComponentRegistry::Register<UI_PanelToShowWin>("UI_PanelToShowWin");
    Engine::ComponentRegistry::Register<UI_PanelToShowOther>("UI_PanelToShowOther");
    Engine::ComponentRegistry::Register<CloseME>("CloseME");
    Engine::ComponentRegistry::Register<UIPanelToshowPlayerAi>("UIPanelToshowPlayerAi");
}
