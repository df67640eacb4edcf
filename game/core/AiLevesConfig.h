#pragma once
// The chapter list of one script, in play order.
#include <cstdint>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/core/GoLevelsNumber.h"

struct AiLevesConfig {
    std::vector<GoLevelsNumber> Allleves;
    int32_t GoSeeColorUI = 0;  // not read by the game

    static void Reflect(Engine::TypeBuilder<AiLevesConfig>& t) {
        t.Field("Allleves", &AiLevesConfig::Allleves)
            .Field("GoSeeColorUI", &AiLevesConfig::GoSeeColorUI);
    }
};
