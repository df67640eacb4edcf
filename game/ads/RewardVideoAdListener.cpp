#include "game/ads/RewardVideoAdListener.h"

#include "engine/core/Log.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/RewardAdInteractionListener.h"

void AdSdkMgr::RewardVideoAdListener::OnError(int, const std::string& message) {
    Engine::Log::Error("OnRewardError: " + message);
    if (!mgr) return;
    // Only a load that outlived its 30-second timer can fail while another advert is held; that
    // advert is still good.
    if (mgr->rewardAd) {
        Engine::Log::Warning("OnRewardError of an earlier load: the loaded rewarded video stays");
        return;
    }
    mgr->isRewardLoaded_Qen = false;
    mgr->rewardAd = nullptr;
}

void AdSdkMgr::RewardVideoAdListener::OnRewardVideoAdLoad(
    std::shared_ptr<Engine::RewardVideoAd> ad) {
    Engine::Log::Info("OnRewardVideoAdLoad");
    if (!mgr || !ad) return;
    // At most one rewarded video is held: a load that outlived its timer and lands while another
    // advert is held gives its advert back.
    if (mgr->rewardAd && mgr->rewardAd != ad) {
        Engine::Log::Warning("a second rewarded video loaded while one is held; it is disposed");
        ad->Dispose();
        return;
    }
    ad->SetInteractionListener(std::make_shared<RewardAdInteractionListener>(mgr.Get(), ad));
    mgr->rewardAd = std::move(ad);
    mgr->isRewardLoaded_Qen = true;
    if (OutWaiManager::ins) OutWaiManager::ins->tmpbool = true;
    mgr->rewardADLoadingTween.Kill(true);
}

void AdSdkMgr::RewardVideoAdListener::OnRewardVideoCached() {
    Engine::Log::Info("OnRewardVideoCached");
}
