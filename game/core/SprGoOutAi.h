#pragma once
// Payload of a picture node (kind 0): lines and pictures in the order of the sequence string
// ("0" the next line, "1" the next picture), then the two replies.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/core/gOToNextClass.h"

struct SprGoOutAi {
    std::vector<std::string> AiSpeakOut;
    std::vector<std::string> Go;  // picture resource paths
    std::string tmpSpeakNumber;   // sequence string, one digit per message
    std::string getOutStrOne;
    std::string getOutSpr;  // player's reply of choice 0
    gOToNextClass tmpGOWhereOne;
    std::string getOutStrTwo;
    std::string getOutSpr2;  // player's reply of choice 1
    gOToNextClass tmpGOWhereTwo;

    static void Reflect(Engine::TypeBuilder<SprGoOutAi>& t) {
        t.Field("AiSpeakOut", &SprGoOutAi::AiSpeakOut)
            .Field("Go", &SprGoOutAi::Go)
            .Field("tmpSpeakNumber", &SprGoOutAi::tmpSpeakNumber)
            .Field("getOutStrOne", &SprGoOutAi::getOutStrOne)
            .Field("getOutSpr", &SprGoOutAi::getOutSpr)
            .Field("tmpGOWhereOne", &SprGoOutAi::tmpGOWhereOne)
            .Field("getOutStrTwo", &SprGoOutAi::getOutStrTwo)
            .Field("getOutSpr2", &SprGoOutAi::getOutSpr2)
            .Field("tmpGOWhereTwo", &SprGoOutAi::tmpGOWhereTwo);
    }
};
