/*
 * Holds one script node as plain data whose two choices lead to gOToNextClassToHuiZhi records
 * instead of the plain go-to type, which is what lets a reply reach a second conversation.
 */
#pragma once
// Payload of a forced-trigger node (kind 4): delivered like a picture node; its go-to records can
// move another character's script.
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Reflection.h"
#include "game/core/gOToNextClassToHuiZhi.h"

struct CompelPlayerAi {
    Engine::Ref<Engine::GameObject> tmpOne;  // not read by the game
    std::vector<std::string> AiSpeakOut;
    std::vector<std::string> Go;
    std::string tmpSpeakNumber;
    std::string getOutStrOne;
    std::string getOutStrOnes;
    // UI_ToPlayer reads such a record in two parts: GetGoLevel and getGoLevelSpeakNumber move the
    // current script, while PlayerIntID and PlayerLeveKey select the other character and the place
    // in its script.
    gOToNextClassToHuiZhi tmpGOWhereOne;
    std::string getOutStrTwo;
    std::string getOutStrOnes2;
    gOToNextClassToHuiZhi tmpGOWhereTwo;

    static void Reflect(Engine::TypeBuilder<CompelPlayerAi>& t) {
        // This reference stays registered although the game does not read it, so its key remains
        // known to reflection.
        t.Field("tmpOne", &CompelPlayerAi::tmpOne)
            .Field("AiSpeakOut", &CompelPlayerAi::AiSpeakOut)
            .Field("Go", &CompelPlayerAi::Go)
            .Field("tmpSpeakNumber", &CompelPlayerAi::tmpSpeakNumber)
            .Field("getOutStrOne", &CompelPlayerAi::getOutStrOne)
            .Field("getOutStrOnes", &CompelPlayerAi::getOutStrOnes)
            .Field("tmpGOWhereOne", &CompelPlayerAi::tmpGOWhereOne)
            .Field("getOutStrTwo", &CompelPlayerAi::getOutStrTwo)
            .Field("getOutStrOnes2", &CompelPlayerAi::getOutStrOnes2)
            .Field("tmpGOWhereTwo", &CompelPlayerAi::tmpGOWhereTwo);
    }
};
