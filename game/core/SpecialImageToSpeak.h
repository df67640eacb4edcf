#pragma once
// Payload of a special-picture node (kind 8): lines and pictures in sequence order; choice 0
// unlocks album picture `IDToGo` of the character's image set.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/core/gOToNextClass.h"

struct SpecialImageToSpeak {
    std::vector<std::string> AiSpeakOut;
    std::vector<std::string> Go;
    int32_t IDToGo = 0;   // index into PlayImageConfig::AllImage
    std::string BigToGo;  // full-size picture shown when the player opens it
    std::string tmpSpeakNumber;
    std::string getOutStrOne;
    std::string getOutSpr;
    gOToNextClass tmpGOWhereOne;
    std::string getOutStrTwo;
    std::string getOutSpr2;
    gOToNextClass tmpGOWhereTwo;

    static void Reflect(Engine::TypeBuilder<SpecialImageToSpeak>& t) {
        t.Field("AiSpeakOut", &SpecialImageToSpeak::AiSpeakOut)
            .Field("Go", &SpecialImageToSpeak::Go)
            .Field("IDToGo", &SpecialImageToSpeak::IDToGo)
            .Field("BigToGo", &SpecialImageToSpeak::BigToGo)
            .Field("tmpSpeakNumber", &SpecialImageToSpeak::tmpSpeakNumber)
            .Field("getOutStrOne", &SpecialImageToSpeak::getOutStrOne)
            .Field("getOutSpr", &SpecialImageToSpeak::getOutSpr)
            .Field("tmpGOWhereOne", &SpecialImageToSpeak::tmpGOWhereOne)
            .Field("getOutStrTwo", &SpecialImageToSpeak::getOutStrTwo)
            .Field("getOutSpr2", &SpecialImageToSpeak::getOutSpr2)
            .Field("tmpGOWhereTwo", &SpecialImageToSpeak::tmpGOWhereTwo);
    }
};
