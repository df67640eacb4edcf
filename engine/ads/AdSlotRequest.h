#pragma once
// Description of one advert request: which slot to fill and what the game accepts. One request
// object serves one load.
#include <string>

namespace Engine {

enum class AdOrientation { Vertical, Horizontal };

struct AdSlotRequest {
    // The slot id at the ad network: a decimal string of 9 digits.
    std::string slotId;
    bool deepLinkAllowed = true;
    int acceptedImageWidth = 1080;
    int acceptedImageHeight = 1920;
    // Only rewarded videos carry a user id and a media extra; empty for other kinds.
    std::string userId;
    std::string mediaExtra;
    AdOrientation orientation = AdOrientation::Vertical;
};

}  // namespace Engine
