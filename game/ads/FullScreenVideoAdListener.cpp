#include "game/ads/FullScreenVideoAdListener.h"

#include "engine/core/Log.h"
#include "game/ads/FullScreenAdInteractionListener.h"
#include "game/ads/OutWaiManager.h"

void AdSdkMgr::FullScreenVideoAdListener::OnError(int, const std::string& message) {
    Engine::Log::Error("OnFullScreenError: " + message);
    if (!mgr) return;
    // Only a load that outlived its 30-second timer can fail while another advert is held; that
    // advert is still good.
    if (mgr->fullScreenVideoAd) {
        Engine::Log::Warning(
            "OnFullScreenError of an earlier load: the loaded full-screen video stays");
        return;
    }
    mgr->isInterstitialLoaded_Qen = false;
    mgr->fullScreenVideoAd = nullptr;
}

void AdSdkMgr::FullScreenVideoAdListener::OnFullScreenVideoAdLoad(
    std::shared_ptr<Engine::FullScreenVideoAd> ad) {
    Engine::Log::Info("OnFullScreenAdLoad");
    if (!mgr || !ad) return;
    // At most one full-screen video is held: a load that outlived its timer and lands while
    // another advert is held gives its advert back.
    if (mgr->fullScreenVideoAd && mgr->fullScreenVideoAd != ad) {
        Engine::Log::Warning("a second full-screen video loaded while one is held; it is disposed");
        ad->Dispose();
        return;
    }
    ad->SetInteractionListener(std::make_shared<FullScreenAdInteractionListener>(mgr.Get(), ad));
    mgr->fullScreenVideoAd = std::move(ad);
    mgr->isInterstitialLoaded_Qen = true;
    if (OutWaiManager::ins) OutWaiManager::ins->tmpBoolTwo = true;
    mgr->interstitialADLoadingTween.Kill(true);
}

void AdSdkMgr::FullScreenVideoAdListener::OnFullScreenVideoCached() {
    Engine::Log::Info("OnFullScreenVideoCached");
}
