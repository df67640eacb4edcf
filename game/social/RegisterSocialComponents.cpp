/*
 * Registers the hub, its list items, the panels, the nearby map and the album in one call, after
 * the conversation components. It lists the panel and map classes itself instead of calling
 * RegisterPanelsComponents and RegisterNearbyComponents, so a class added to either of those does
 * not become registered through this function until it is listed here as well.
 */
#include "game/social/RegisterSocialComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/conversation/RegisterConversationComponents.h"
#include "game/social/CloseME.h"
#include "game/social/UIButtonToGo.h"
#include "game/social/UIButtonToGoWeiJiaHaoYou.h"
#include "game/social/UIButtonToGos.h"
#include "game/social/UIImageSueen.h"
#include "game/social/UIPanelGoDian.h"
#include "game/social/UIPanelToshowPlayerAi.h"
#include "game/social/UI_ButtonToText.h"
#include "game/social/UI_CanShowFujinGuangGao.h"
#include "game/social/UI_FuJinImageFather.h"
#include "game/social/UI_ImageShowDowSune.h"
#include "game/social/UI_ImageShowDown.h"
#include "game/social/UI_PanelToShowOther.h"
#include "game/social/UI_PanelToShowWin.h"
#include "game/social/UI_TwoFuJin.h"
#include "game/social/ceshisMain.h"

void RegisterSocialComponents() {
    RegisterConversationComponents();
    using Engine::ComponentRegistry;
    // The hub and its list items.
    ComponentRegistry::Register<ceshisMain>("ceshisMain");
    // The class and the string are given separately, and the compiler does not check that they
    // agree. A misspelt string still builds and registers the class under the wrong name, which is
    // easy to miss among names as close as UIButtonToGo and UIButtonToGos.
    ComponentRegistry::Register<UIButtonToGo>("UIButtonToGo");
    ComponentRegistry::Register<UIButtonToGoWeiJiaHaoYou>("UIButtonToGoWeiJiaHaoYou");
    ComponentRegistry::Register<UIButtonToGos>("UIButtonToGos");
    ComponentRegistry::Register<UI_ButtonToText>("UI_ButtonToText");
    // The panels over the conversations and the profile card.
    ComponentRegistry::Register<UIPanelGoDian>("UIPanelGoDian");
    ComponentRegistry::Register<UI_PanelToShowWin>("UI_PanelToShowWin");
    ComponentRegistry::Register<UI_PanelToShowOther>("UI_PanelToShowOther");
    ComponentRegistry::Register<CloseME>("CloseME");
    ComponentRegistry::Register<UIPanelToshowPlayerAi>("UIPanelToshowPlayerAi");
    // The nearby map, its places and the photo album.
    ComponentRegistry::Register<UI_FuJinImageFather>("UI_FuJinImageFather");
    ComponentRegistry::Register<UI_TwoFuJin>("UI_TwoFuJin");
    ComponentRegistry::Register<UI_CanShowFujinGuangGao>("UI_CanShowFujinGuangGao");
    ComponentRegistry::Register<UI_ImageShowDown>("UI_ImageShowDown");
    ComponentRegistry::Register<UIImageSueen>("UIImageSueen");
    // A different class from UI_ImageShowDown, despite the similar name; both registrations are
    // needed.
    ComponentRegistry::Register<UI_ImageShowDowSune>("UI_ImageShowDowSune");
}
