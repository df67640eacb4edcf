#pragma once
// Payload of a reminder node (kind 5): delivered like a picture node; its go-to records can
// notify another character.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/core/gOToNextClassRuo.h"

struct OptionalPlayerAi {
    Engine::Ref<Engine::GameObject> One;  // not read by the game
    Engine::Ref<Engine::GameObject> Two;  // not read by the game
    std::vector<std::string> AiSpeakOut;
    std::vector<std::string> Go;
    std::string tmpSpeakNumber;
    std::string getOutStrOne;
    std::string getOutStrOnes;
    gOToNextClassRuo tmpGOWhereOne;
    std::string getOutStrTwo;
    std::string getOutStrOnes2;
    gOToNextClassRuo tmpGOWhereTwo;

    static void Reflect(Engine::TypeBuilder<OptionalPlayerAi>& t) {
        t.Field("One", &OptionalPlayerAi::One)
            .Field("Two", &OptionalPlayerAi::Two)
            .Field("AiSpeakOut", &OptionalPlayerAi::AiSpeakOut)
            .Field("Go", &OptionalPlayerAi::Go)
            .Field("tmpSpeakNumber", &OptionalPlayerAi::tmpSpeakNumber)
            .Field("getOutStrOne", &OptionalPlayerAi::getOutStrOne)
            .Field("getOutStrOnes", &OptionalPlayerAi::getOutStrOnes)
            .Field("tmpGOWhereOne", &OptionalPlayerAi::tmpGOWhereOne)
            .Field("getOutStrTwo", &OptionalPlayerAi::getOutStrTwo)
            .Field("getOutStrOnes2", &OptionalPlayerAi::getOutStrOnes2)
            .Field("tmpGOWhereTwo", &OptionalPlayerAi::tmpGOWhereTwo);
    }
};
