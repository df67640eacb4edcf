#pragma once
// The network's advert-loading handle: fetched once, it serves every later load.
#include <memory>

#include "engine/ads/AdSlotRequest.h"
#include "engine/ads/FullScreenVideoLoadListener.h"
#include "engine/ads/RewardVideoLoadListener.h"

namespace Engine {

class AdLoadingHandle {
public:
    virtual ~AdLoadingHandle() = default;

    virtual void LoadRewardVideoAd(const AdSlotRequest& request,
                                   std::shared_ptr<RewardVideoLoadListener> listener) = 0;
    virtual void LoadFullScreenVideoAd(const AdSlotRequest& request,
                                       std::shared_ptr<FullScreenVideoLoadListener> listener) = 0;
};

}  // namespace Engine
