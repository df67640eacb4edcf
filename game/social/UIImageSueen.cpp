/*
 * Exposes the album row's cell list to the reflection system.
 */
#include "game/social/UIImageSueen.h"

#include "game/social/UI_ImageShowDowSune.h"

void UIImageSueen::Reflect(Engine::TypeBuilder<UIImageSueen>& t) {
    t.Name("UIImageSueen").Field("allMySueen", &UIImageSueen::allMySueen);
}
