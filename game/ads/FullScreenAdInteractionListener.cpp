/*
 * Turns the playback notices of one full-screen video into at most one result for the stored
 * callback. Each handler first asks Held whether its advert is still the wrapper's current one,
 * and the handlers that end a showing pass their result to Deliver. Closing swaps the spent advert
 * for a new load, so later notices for the old advert fail the Held test.
 */
#include "game/ads/FullScreenAdInteractionListener.h"

#include "engine/core/Log.h"
#include "game/ads/OutWaiManager.h"

// Compares advert identity through a weak pointer, so the listener does not keep its own advert
// alive. A true return also proves that mgr is set, which Deliver and OnAdClose rely on.
bool AdSdkMgr::FullScreenAdInteractionListener::Held(std::string_view notice) const {
    auto ad = ad_.lock();
    if (mgr && ad && ad == mgr->fullScreenVideoAd) return true;
    Engine::Log::Warning("fullScreenVideoAd " + std::string(notice) +
                         " for an advert that is no longer held is ignored");
    return false;
}

void AdSdkMgr::FullScreenAdInteractionListener::Deliver(InterstitialAdCall_BackType result) {
    if (resultGiven_) {
        Engine::Log::Warning("fullScreenVideoAd: a second result (" +
                             std::string(InterstitialAdCall_BackTypeName(result)) +
                             ") of one showing is ignored");
        return;
    }
    // Set even when no callback is stored, so skip followed by complete counts as one result.
    resultGiven_ = true;
    if (!mgr->interstitialBackCall) return;
    // Moved out and cleared before the call, so a callback stored while it runs is not wiped
    // afterwards.
    InterstitialBackCall call = std::move(mgr->interstitialBackCall);
    mgr->interstitialBackCall = nullptr;
    call(result);
}

void AdSdkMgr::FullScreenAdInteractionListener::OnAdShow() {
    if (Held("OnAdShow")) Engine::Log::Info("fullScreenVideoAd show");
}

void AdSdkMgr::FullScreenAdInteractionListener::OnAdVideoBarClick() {
    if (Held("OnAdVideoBarClick")) Engine::Log::Info("fullScreenVideoAd bar click");
}

void AdSdkMgr::FullScreenAdInteractionListener::OnVideoComplete() {
    if (!Held("OnVideoComplete")) return;
    Engine::Log::Info("fullScreenVideoAd complete");
    Deliver(InterstitialAdCall_BackType::Close);
}

void AdSdkMgr::FullScreenAdInteractionListener::OnSkippedVideo() {
    if (!Held("OnSkippedVideo")) return;
    Engine::Log::Info("fullScreenVideoAd OnSkippedVideo");
    Deliver(InterstitialAdCall_BackType::Close);
}

void AdSdkMgr::FullScreenAdInteractionListener::OnVideoError() {
    if (!Held("OnVideoError")) return;
    Engine::Log::Info("fullScreenVideoAd OnVideoError");
    Deliver(InterstitialAdCall_BackType::ShowFailed);
}

void AdSdkMgr::FullScreenAdInteractionListener::OnAdClose() {
    if (!Held("OnAdClose")) return;
    Engine::Log::Info("fullScreenVideoAd close");
    // A callback still stored here got no result; it is dropped without being run.
    mgr->interstitialBackCall = nullptr;
    // Kept to the end of this call: the advert owns this listener.
    auto released = std::move(mgr->fullScreenVideoAd);
    mgr->fullScreenVideoAd = nullptr;
    mgr->isInterstitialLoaded_Qen = false;
    if (OutWaiManager::ins) OutWaiManager::ins->tmpBoolTwo = false;
    LoadInterstitialAd_qen();
}
