#pragma once
// What happens while a rewarded video plays, for the wrapper. The first result notice (video
// error, or reward verification) goes to the pending result callback, which is cleared, so one
// request gets at most one result. A result may come after the advert closed (networks verify
// rewards late): it still reaches the pending request, unless another video was asked for
// since. Other notices for an advert the wrapper no longer holds, results of an advert no
// request waits for, and a second result of one showing are logged and ignored.
#include <memory>
#include <string_view>

#include "engine/ads/RewardVideoInteractionListener.h"
#include "engine/core/Ref.h"
#include "game/ads/AdSdkMgr.h"

class AdSdkMgr::RewardAdInteractionListener final : public Engine::RewardVideoInteractionListener {
public:
    RewardAdInteractionListener(AdSdkMgr* wrapper, std::weak_ptr<Engine::RewardVideoAd> ad)
        : mgr(wrapper), ad_(std::move(ad)) {}

    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    // Releases the advert, clears the loaded and ready flags and loads the next video at once.
    void OnAdClose() override;
    void OnVideoComplete() override;
    // Delivers ShowFailed.
    void OnVideoError() override;
    // Delivers RewardClose when verified, NoRewardClose when not.
    void OnRewardVerify(bool rewardVerify, int rewardAmount,
                        const std::string& rewardName) override;

    Engine::Ref<AdSdkMgr> mgr;

private:
    // True when the notice is for the advert the wrapper holds; logs and refuses otherwise.
    bool Held(std::string_view notice) const;
    // True when the notice is for the held advert or the one the pending request waits for.
    bool Awaited(std::string_view notice) const;
    void Deliver(rewardAdCall_BackType result);

    std::weak_ptr<Engine::RewardVideoAd> ad_;
    bool resultGiven_ = false;
};
