#pragma once
// Where a script continues after a reply: section `GetGoLevel`, node `getGoLevelSpeakNumber` of
// the current chapter. In a friend-request node a `GetGoLevel` of -1 in either choice's record
// marks a request with one choice only.
#include <cstdint>

#include "engine/core/Reflection.h"

struct gOToNextClass {
    int32_t GetGoLevel = 0;
    int32_t getGoLevelSpeakNumber = 0;

    static void Reflect(Engine::TypeBuilder<gOToNextClass>& t) {
        t.Field("GetGoLevel", &gOToNextClass::GetGoLevel)
            .Field("getGoLevelSpeakNumber", &gOToNextClass::getGoLevelSpeakNumber);
    }
};
