#pragma once
// Game-wide tuning, one record ("Config/Player_0"). Pictures are resource paths of PNG files
// under the content root ("Art/Head/Player").
#include <string>

#include "engine/core/Reflection.h"

struct PlayConfig {
    std::string AIhand;           // the player's own avatar (hub header, player bubbles)
    std::string AIName;           // not read by the game
    float TimeToAdd = 0;          // seconds between two automatic energy refills of the hub
    int Dian = 0;                 // energy of one automatic refill (only at energy 20 or less)
    int Dians = 0;                // energy of one watched energy advert
    float AiTimeToGetSpeakS = 0;  // seconds per stagger step of a character bubble
    int AiNumberToPlaye = 0;      // profiles and image sets 1 to this number are loaded

    static void Reflect(Engine::TypeBuilder<PlayConfig>& t) {
        t.Field("AIhand", &PlayConfig::AIhand)
            .Field("AIName", &PlayConfig::AIName)
            .Field("TimeToAdd", &PlayConfig::TimeToAdd)
            .Field("Dian", &PlayConfig::Dian)
            .Field("Dians", &PlayConfig::Dians)
            .Field("AiTimeToGetSpeakS", &PlayConfig::AiTimeToGetSpeakS)
            .Field("AiNumberToPlaye", &PlayConfig::AiNumberToPlaye);
    }
};
