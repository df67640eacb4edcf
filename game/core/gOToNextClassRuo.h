#pragma once
// A go-to of a reminder node: as gOToNextClass, and a reply taken live notifies character
// `ToPlayerAiID` through the hub's banner.
#include <cstdint>

#include "engine/core/Reflection.h"
#include "game/core/gOToNextClass.h"

struct gOToNextClassRuo : gOToNextClass {
    int32_t ToPlayerAiID = 0;

    static void Reflect(Engine::TypeBuilder<gOToNextClassRuo>& t) {
        t.Base<gOToNextClass>().Field("ToPlayerAiID", &gOToNextClassRuo::ToPlayerAiID);
    }
};
