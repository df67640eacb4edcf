#pragma once
// A loaded rewarded video.
#include <memory>

#include "engine/ads/RewardVideoInteractionListener.h"
#include "engine/ads/VideoAd.h"

namespace Engine {

class RewardVideoAd : public VideoAd {
public:
    // Replaces any listener attached before; the advert keeps it while it exists.
    virtual void SetInteractionListener(
        std::shared_ptr<RewardVideoInteractionListener> listener) = 0;
};

}  // namespace Engine
