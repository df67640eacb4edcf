/*
 * Registers the nearby map, place screen, photo and album classes on top of the game core's
 * components, which it registers first.
 */
#include "game/social/RegisterNearbyComponents.h"

#include "engine/assets/ComponentRegistry.h"
#include "game/core/RegisterGameCoreComponents.h"
#include "game/social/UIImageSueen.h"
#include "game/social/UI_CanShowFujinGuangGao.h"
#include "game/social/UI_FuJinImageFather.h"
#include "game/social/UI_ImageShowDowSune.h"
#include "game/social/UI_ImageShowDown.h"
#include "game/social/UI_TwoFuJin.h"

void RegisterNearbyComponents() {
    RegisterGameCoreComponents();
    // RegisterSocialComponents registers these same six classes in its own list, so a class added
    // or renamed here needs the same change there.
    Engine::ComponentRegistry::Register<UI_FuJinImageFather>("UI_FuJinImageFather");
    Engine::ComponentRegistry::Register<UI_TwoFuJin>("UI_TwoFuJin");
    Engine::ComponentRegistry::Register<UI_CanShowFujinGuangGao>("UI_CanShowFujinGuangGao");
    Engine::ComponentRegistry::Register<UI_ImageShowDown>("UI_ImageShowDown");
    Engine::ComponentRegistry::Register<UIImageSueen>("UIImageSueen");
    Engine::ComponentRegistry::Register<UI_ImageShowDowSune>("UI_ImageShowDowSune");
}
