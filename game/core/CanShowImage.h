#pragma once
// One album picture of a character's image set.
#include <cstdint>
#include <string>

#include "engine/core/Reflection.h"

struct CanShowImage {
    int32_t ImageID = 0;         // the picture's index in AllImage (kept equal by ContentRenumber)
    std::string ImageToShowOne;  // thumbnail
    std::string ImageToShowTwo;  // full-size picture
    int32_t LevelKey = 0;        // shows once the saved chapter is greater than this
    int32_t LevelKeyToSpeakKey = 0;  // chapter-0 pictures: section the latest reply must exceed
    int32_t SpeakToTalkKey = 0;      // not read by the game

    static void Reflect(Engine::TypeBuilder<CanShowImage>& t) {
        t.Field("ImageID", &CanShowImage::ImageID)
            .Field("ImageToShowOne", &CanShowImage::ImageToShowOne)
            .Field("ImageToShowTwo", &CanShowImage::ImageToShowTwo)
            .Field("LevelKey", &CanShowImage::LevelKey)
            .Field("LevelKeyToSpeakKey", &CanShowImage::LevelKeyToSpeakKey)
            .Field("SpeakToTalkKey", &CanShowImage::SpeakToTalkKey);
    }
};
