/*
 * Holds the content of one script node as plain data, with the lines to deliver and two sets of
 * reply texts and go-to records, and leaves all behaviour to the code that reads it.
 */
#pragma once
// Payload of a point-back node (kind 2): delivered like a picture node; choice 0 needs a rewarded
// video.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/core/gOToNextClass.h"

struct BacklinkToUi {
    std::vector<std::string> AiSpeakOut;
    std::vector<std::string> Go;
    std::string tmpSpeakNumber;
    // The two choices are parallel groups of three fields, so a change to one group usually needs
    // its twin.
    std::string getOutStrOne;
    std::string getOutStrOnes;
    gOToNextClass tmpGOWhereOne;
    std::string getOutStrTwo;
    std::string getOutStrOnes2;
    gOToNextClass tmpGOWhereTwo;

    static void Reflect(Engine::TypeBuilder<BacklinkToUi>& t) {
        // The quoted names are the keys, so renaming a member alone leaves them unchanged.
        t.Field("AiSpeakOut", &BacklinkToUi::AiSpeakOut)
            .Field("Go", &BacklinkToUi::Go)
            .Field("tmpSpeakNumber", &BacklinkToUi::tmpSpeakNumber)
            .Field("getOutStrOne", &BacklinkToUi::getOutStrOne)
            .Field("getOutStrOnes", &BacklinkToUi::getOutStrOnes)
            .Field("tmpGOWhereOne", &BacklinkToUi::tmpGOWhereOne)
            .Field("getOutStrTwo", &BacklinkToUi::getOutStrTwo)
            .Field("getOutStrOnes2", &BacklinkToUi::getOutStrOnes2)
            .Field("tmpGOWhereTwo", &BacklinkToUi::tmpGOWhereTwo);
    }
};
