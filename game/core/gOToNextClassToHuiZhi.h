#pragma once
// A go-to of a forced-trigger node: as gOToNextClass, and a reply taken live can move the script
// of character `PlayerIntID` to (`PlayerLeveKey`, `PlayerLeveSNumber`, `PlayerSpeakTogo`).
#include <cstdint>

#include "engine/core/Reflection.h"
#include "game/core/gOToNextClass.h"

struct gOToNextClassToHuiZhi : gOToNextClass {
    int32_t PlayerIntID = 0;
    int32_t PlayerLeveKey = 0;
    int32_t PlayerLeveSNumber = 0;
    int32_t PlayerSpeakTogo = 0;

    static void Reflect(Engine::TypeBuilder<gOToNextClassToHuiZhi>& t) {
        t.Base<gOToNextClass>()
            .Field("PlayerIntID", &gOToNextClassToHuiZhi::PlayerIntID)
            .Field("PlayerLeveKey", &gOToNextClassToHuiZhi::PlayerLeveKey)
            .Field("PlayerLeveSNumber", &gOToNextClassToHuiZhi::PlayerLeveSNumber)
            .Field("PlayerSpeakTogo", &gOToNextClassToHuiZhi::PlayerSpeakTogo);
    }
};
