#pragma once
// Payload of a text node (kind 1): the character's lines and the two replies.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/core/gOToNextClass.h"

struct StrGoOutAi {
    std::vector<std::string> AiSpeakOut;  // the character's lines; "\n" written as backslash + n
    std::string getOutStrOne;             // label of choice 0
    std::string getOutStrOnes;            // player's reply of choice 0
    gOToNextClass tmpGOWhereOne;
    std::string getOutStrTwo;    // label of choice 1
    std::string getOutStrOnes2;  // player's reply of choice 1
    gOToNextClass tmpGOWhereTwo;

    static void Reflect(Engine::TypeBuilder<StrGoOutAi>& t) {
        t.Field("AiSpeakOut", &StrGoOutAi::AiSpeakOut)
            .Field("getOutStrOne", &StrGoOutAi::getOutStrOne)
            .Field("getOutStrOnes", &StrGoOutAi::getOutStrOnes)
            .Field("tmpGOWhereOne", &StrGoOutAi::tmpGOWhereOne)
            .Field("getOutStrTwo", &StrGoOutAi::getOutStrTwo)
            .Field("getOutStrOnes2", &StrGoOutAi::getOutStrOnes2)
            .Field("tmpGOWhereTwo", &StrGoOutAi::tmpGOWhereTwo);
    }
};
