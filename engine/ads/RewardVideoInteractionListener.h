#pragma once
// What happens while a rewarded video plays. The network delivers these on the main thread, in
// frames, in this order: OnAdShow, then OnVideoComplete / OnVideoError / OnRewardVerify, then
// OnAdClose. OnAdVideoBarClick may come at any time between show and close.
#include <string>

namespace Engine {

class RewardVideoInteractionListener {
public:
    virtual ~RewardVideoInteractionListener() = default;

    virtual void OnAdShow() = 0;
    virtual void OnAdVideoBarClick() = 0;
    virtual void OnAdClose() = 0;
    virtual void OnVideoComplete() = 0;
    virtual void OnVideoError() = 0;
    virtual void OnRewardVerify(bool rewardVerify, int rewardAmount,
                                const std::string& rewardName) = 0;
};

}  // namespace Engine
