#include "game/social/RegisterSocialComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/conversation/RegisterConversationComponents.h"
#include "game/social/UIButtonToGo.h"
#include "game/social/UIButtonToGoWeiJiaHaoYou.h"
#include "game/social/UIButtonToGos.h"
#include "game/social/UI_ButtonToText.h"
#include "game/social/ceshisMain.h"

void RegisterSocialComponents() {
    RegisterConversationComponents();
    Engine::ComponentRegistry::Register<ceshisMain>("ceshisMain");
    Engine::ComponentRegistry::Register<UIButtonToGo>("UIButtonToGo");
    Engine::ComponentRegistry::Register<UIButtonToGoWeiJiaHaoYou>("UIButtonToGoWeiJiaHaoYou");
    Engine::ComponentRegistry::Register<UIButtonToGos>("UIButtonToGos");
    Engine::ComponentRegistry::Register<UI_ButtonToText>("UI_ButtonToText");
}
