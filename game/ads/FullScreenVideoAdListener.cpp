#include "game/ads/FullScreenVideoAdListener.h"

#include "engine/core/Log.h"
#include "game/ads/FullScreenAdInteractionListener.h"
#include "game/ads/OutWaiManager.h"

void AdSdkMgr::FullScreenVideoAdListener::OnError(int, const std::string& message) {
    Engine::Log::Error("OnFullScreenError: " + message);
    if (!mgr) return;
    mgr->isInterstitialLoaded_Qen = false;
    mgr->fullScreenVideoAd = nullptr;
}

void AdSdkMgr::FullScreenVideoAdListener::OnFullScreenVideoAdLoad(
    std::shared_ptr<Engine::FullScreenVideoAd> ad) {
    Engine::Log::Info("OnFullScreenAdLoad");
    if (!mgr || !ad) return;
    ad->SetInteractionListener(std::make_shared<FullScreenAdInteractionListener>(mgr.Get(), ad));
    mgr->fullScreenVideoAd = std::move(ad);
    mgr->isInterstitialLoaded_Qen = true;
    if (OutWaiManager::ins) OutWaiManager::ins->tmpBoolTwo = true;
    mgr->interstitialADLoadingTween.Kill(true);
}

void AdSdkMgr::FullScreenVideoAdListener::OnFullScreenVideoCached() {
    Engine::Log::Info("OnFullScreenVideoCached");
}
