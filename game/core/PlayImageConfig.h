#pragma once
// The unlockable image set of one character ("Config/ImageConfig/ConfigToImage_" + n). The
// bootstrap keys it by `PlayerID`, not by the file number.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/core/CanShowImage.h"

struct PlayImageConfig {
    int32_t PlayerID = 0;       // the character id
    int32_t PlayerAiMapID = 0;  // nearby place of the character (ImageToPlayer number)
    std::string ImageToGo;      // not read by the game
    std::string ImageToGoss;    // avatar in the nearby list
    std::vector<CanShowImage> AllImage;

    // The album picture at `index` (an `IDToGo` or `ImageID`), or null outside the list.
    const CanShowImage* Image(int index) const {
        if (index < 0 || static_cast<size_t>(index) >= AllImage.size()) return nullptr;
        return &AllImage[static_cast<size_t>(index)];
    }

    static void Reflect(Engine::TypeBuilder<PlayImageConfig>& t) {
        t.Field("PlayerID", &PlayImageConfig::PlayerID)
            .Field("PlayerAiMapID", &PlayImageConfig::PlayerAiMapID)
            .Field("ImageToGo", &PlayImageConfig::ImageToGo)
            .Field("ImageToGoss", &PlayImageConfig::ImageToGoss)
            .Field("AllImage", &PlayImageConfig::AllImage);
    }
};
