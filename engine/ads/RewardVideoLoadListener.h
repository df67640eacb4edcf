#pragma once
// The outcome of one rewarded-video load: exactly one of OnError or OnRewardVideoAdLoad; an
// "express" load and a "cached" notice may also arrive.
#include <memory>
#include <string>

#include "engine/ads/RewardVideoAd.h"

namespace Engine {

class RewardVideoLoadListener {
public:
    virtual ~RewardVideoLoadListener() = default;

    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
    virtual void OnExpressRewardVideoAdLoad(std::shared_ptr<RewardVideoAd> ad) = 0;
    virtual void OnRewardVideoCached() = 0;
};

}  // namespace Engine
