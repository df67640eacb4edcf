#pragma once
// Advert pacing, one record ("Config/Load_0"). The three backgrounds belong to the nearby places
// of `ImageToPlayer` 4, 3 and 6.
#include <string>

#include "engine/core/Reflection.h"

struct LoadConfig {
    float LoadTime = 0;        // seconds between two full-screen preload attempts
    int LoadNumber = 0;        // at most this many consecutive preload attempts
    float Playtime = 0;        // play time before a full-screen advert may show at a chapter change
    std::string HomeSprite;    // background of place 4
    std::string SchoolSprite;  // background of place 3
    std::string BrotherSprite;  // background of place 6

    static void Reflect(Engine::TypeBuilder<LoadConfig>& t) {
        t.Field("LoadTime", &LoadConfig::LoadTime)
            .Field("LoadNumber", &LoadConfig::LoadNumber)
            .Field("Playtime", &LoadConfig::Playtime)
            .Field("HomeSprite", &LoadConfig::HomeSprite)
            .Field("SchoolSprite", &LoadConfig::SchoolSprite)
            .Field("BrotherSprite", &LoadConfig::BrotherSprite);
    }
};
