/*
 * Follows one rewarded video from show to close and hands its first result to the pending request.
 * Two tests guard the handlers: Held accepts only the wrapper's current advert, while Awaited also
 * accepts the advert a request is still waiting on. Result notices use the wider test because
 * closing empties rewardAd but leaves rewardShownAd and the callback in place.
 */
#include "game/ads/RewardAdInteractionListener.h"

#include "engine/core/Log.h"
#include "game/ads/OutWaiManager.h"

bool AdSdkMgr::RewardAdInteractionListener::Held(std::string_view notice) const {
    auto ad = ad_.lock();
    if (mgr && ad && ad == mgr->rewardAd) return true;
    Engine::Log::Warning("rewardVideoAd " + std::string(notice) +
                         " for an advert that is no longer held is ignored");
    return false;
}

// Example: after OnAdClose rewardAd no longer matches, but rewardShownAd may still be this advert,
// so a late OnRewardVerify(true) passes and delivers RewardClose. When neither matches, the Held
// call can only fail; it is made for its warning line.
bool AdSdkMgr::RewardAdInteractionListener::Awaited(std::string_view notice) const {
    auto ad = ad_.lock();
    if (mgr && ad && (ad == mgr->rewardAd || ad == mgr->rewardShownAd)) return true;
    return Held(notice);
}

// Callers must have passed Awaited first, since mgr is used here without a test.
void AdSdkMgr::RewardAdInteractionListener::Deliver(rewardAdCall_BackType result) {
    const std::string name(rewardAdCall_BackTypeName(result));
    if (resultGiven_) {
        Engine::Log::Warning("rewardVideoAd: a second result (" + name +
                             ") of one showing is ignored");
        return;
    }
    // Marked before the callback is looked up, so a result that finds no pending request still
    // uses up this showing.
    resultGiven_ = true;
    if (!mgr->rewardBackCall) {
        Engine::Log::Warning("rewardVideoAd: result " + name + " with no pending request");
        return;
    }
    // Cleared before it runs, so that a request made by the continuation stays pending.
    RewardBackCall call = std::move(mgr->rewardBackCall);
    mgr->rewardBackCall = nullptr;
    // Kept to the end of this call: the advert owns this listener.
    auto answered = std::move(mgr->rewardShownAd);
    mgr->rewardShownAd = nullptr;
    // Runs last, when callback and shown advert are already cleared, so the continuation can ask
    // for another video and its state survives.
    call(result);
}

void AdSdkMgr::RewardAdInteractionListener::OnAdShow() {
    if (Held("OnAdShow")) Engine::Log::Info("rewardVideoAd show");
}

void AdSdkMgr::RewardAdInteractionListener::OnAdVideoBarClick() {
    if (Held("OnAdVideoBarClick")) Engine::Log::Info("rewardVideoAd bar click");
}

void AdSdkMgr::RewardAdInteractionListener::OnVideoComplete() {
    if (Held("OnVideoComplete")) Engine::Log::Info("rewardVideoAd complete");
}

void AdSdkMgr::RewardAdInteractionListener::OnVideoError() {
    if (!Awaited("OnVideoError")) return;
    Engine::Log::Error("rewardVideoAd error");
    Deliver(rewardAdCall_BackType::ShowFailed);
}

void AdSdkMgr::RewardAdInteractionListener::OnRewardVerify(bool rewardVerify, int rewardAmount,
                                                           const std::string& rewardName) {
    if (!Awaited("OnRewardVerify")) return;
    Engine::Log::Info(std::string("verify:") + (rewardVerify ? "True" : "False") +
                      " amount:" + std::to_string(rewardAmount) + " name:" + rewardName);
    Deliver(rewardVerify ? rewardAdCall_BackType::RewardClose
                         : rewardAdCall_BackType::NoRewardClose);
}

void AdSdkMgr::RewardAdInteractionListener::OnAdClose() {
    if (!Held("OnAdClose")) return;
    Engine::Log::Info("rewardVideoAd close");
    // Only logged: unlike the full-screen listener, this close leaves the callback stored.
    if (!resultGiven_) Engine::Log::Info("rewardVideoAd: closed without a result; nothing runs");
    // The pending request stays: a reward verified after the close still reaches the player.
    // Kept to the end of this call: the advert owns this listener.
    auto released = std::move(mgr->rewardAd);
    mgr->rewardAd = nullptr;
    mgr->isRewardLoaded_Qen = false;
    if (OutWaiManager::ins) OutWaiManager::ins->tmpbool = false;
    LoadRewardAd_qen();
}
