#pragma once
// Payload of a friend-request node (kind 3): the card of character `AddAiId`; choice 0 accepts
// the request, choice 1 leaves it pending.
#include <cstdint>
#include <string>

#include "engine/core/Reflection.h"
#include "game/core/gOToNextClass.h"

struct AddPlayerUI {
    int32_t AddAiId = 0;
    std::string getOutStrOne;
    std::string getOutStrOnes;
    gOToNextClass tmpGOWhereOne;
    std::string getOutStrTwo;
    std::string getOutStrOnes2;
    gOToNextClass tmpGOWhereTwo;

    static void Reflect(Engine::TypeBuilder<AddPlayerUI>& t) {
        t.Field("AddAiId", &AddPlayerUI::AddAiId)
            .Field("getOutStrOne", &AddPlayerUI::getOutStrOne)
            .Field("getOutStrOnes", &AddPlayerUI::getOutStrOnes)
            .Field("tmpGOWhereOne", &AddPlayerUI::tmpGOWhereOne)
            .Field("getOutStrTwo", &AddPlayerUI::getOutStrTwo)
            .Field("getOutStrOnes2", &AddPlayerUI::getOutStrOnes2)
            .Field("tmpGOWhereTwo", &AddPlayerUI::tmpGOWhereTwo);
    }
};
