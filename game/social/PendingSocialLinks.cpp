// Link stand-ins for the profile card and the nearby map, whose screens are built beside the
// hub; the card is never open here (`ins` stays null) and the map refreshes nothing.
#include "game/social/UIPanelToshowPlayerAi.h"
#include "game/social/UI_FuJinImageFather.h"

UIPanelToshowPlayerAi* UIPanelToshowPlayerAi::ins = nullptr;

void UIPanelToshowPlayerAi::CanGoBickToShow(int, int, int, UImain*) {}

void UI_FuJinImageFather::CanShowAddChangeMap() {}
