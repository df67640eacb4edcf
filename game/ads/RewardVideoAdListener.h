#pragma once
// The outcome of one rewarded-video load, for the wrapper.
#include "engine/ads/RewardVideoLoadListener.h"
#include "engine/core/Ref.h"
#include "game/ads/AdSdkMgr.h"

class AdSdkMgr::RewardVideoAdListener final : public Engine::RewardVideoLoadListener {
public:
    explicit RewardVideoAdListener(AdSdkMgr* wrapper) : mgr(wrapper) {}

    // Clears the loaded flag and the advert; the loading flag stays set until the timer ends.
    void OnError(int code, const std::string& message) override;
    // Attaches a new interaction listener, keeps the advert, sets the loaded and ready flags and
    // completes the loading timer at once.
    void OnRewardVideoAdLoad(std::shared_ptr<Engine::RewardVideoAd> ad) override;
    void OnExpressRewardVideoAdLoad(std::shared_ptr<Engine::RewardVideoAd>) override {}
    void OnRewardVideoCached() override;

    Engine::Ref<AdSdkMgr> mgr;
};
