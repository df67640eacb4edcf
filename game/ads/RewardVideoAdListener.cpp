#include "game/ads/RewardVideoAdListener.h"

#include "engine/core/Log.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/RewardAdInteractionListener.h"

void AdSdkMgr::RewardVideoAdListener::OnError(int, const std::string& message) {
    Engine::Log::Error("OnRewardError: " + message);
    if (!mgr) return;
    mgr->isRewardLoaded_Qen = false;
    mgr->rewardAd = nullptr;
}

void AdSdkMgr::RewardVideoAdListener::OnRewardVideoAdLoad(
    std::shared_ptr<Engine::RewardVideoAd> ad) {
    Engine::Log::Info("OnRewardVideoAdLoad");
    if (!mgr || !ad) return;
    ad->SetInteractionListener(std::make_shared<RewardAdInteractionListener>(mgr.Get(), ad));
    mgr->rewardAd = std::move(ad);
    mgr->isRewardLoaded_Qen = true;
    if (OutWaiManager::ins) OutWaiManager::ins->tmpbool = true;
    mgr->rewardADLoadingTween.Kill(true);
}

void AdSdkMgr::RewardVideoAdListener::OnRewardVideoCached() {
    Engine::Log::Info("OnRewardVideoCached");
}
