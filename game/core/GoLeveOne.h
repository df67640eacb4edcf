#pragma once
// One section of a chapter: its nodes and its timings.
#include <cstdint>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/core/SpeakAiAndPlayer.h"

struct GoLeveOne {
    int32_t LevelNumber = 0;   // the section's index in its chapter (kept equal by ContentRenumber)
    float timeToSpeakOut = 0;  // typing time per character of the player's preceding reply
    float timeToAiGoPlayer = 0;  // reaction delay of a live character bubble
    std::vector<SpeakAiAndPlayer> allSpeakData;

    static void Reflect(Engine::TypeBuilder<GoLeveOne>& t) {
        t.Field("LevelNumber", &GoLeveOne::LevelNumber)
            .Field("timeToSpeakOut", &GoLeveOne::timeToSpeakOut)
            .Field("timeToAiGoPlayer", &GoLeveOne::timeToAiGoPlayer)
            .Field("allSpeakData", &GoLeveOne::allSpeakData);
    }
};
