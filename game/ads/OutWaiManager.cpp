/*
 * Passes the screens' advert requests on to AdSdkMgr and runs the stored continuation when a
 * rewarded video reports back. A request stores its continuation and label first, then hands
 * OnRewardResult to the wrapper as the callback. Full-screen requests carry no callback, so their
 * results end in the wrapper.
 */
#include "game/ads/OutWaiManager.h"

#include "engine/core/SingleInstance.h"
#include "engine/core/Trace.h"
#include "game/ads/AdSdkMgr.h"
#include "game/core/FenAllData.h"

OutWaiManager* OutWaiManager::ins = nullptr;

void OutWaiManager::Awake() {
    if (!Engine::ClaimSingleInstance(ins, this)) return;
    AdSdkMgr::InitSdk();
}

void OutWaiManager::Start() {
    // A refused duplicate still gets this call, so it is stopped here.
    if (ins != this) return;
    tmpCanGoLoad = false;
}

void OutWaiManager::OnDestroy() {
    // The test keeps a refused duplicate from clearing the pointer of the live gateway when it is
    // destroyed.
    if (ins == this) ins = nullptr;
}

void OutWaiManager::CanGoPlayer(Engine::Action<> tmpOne, const std::string& tmpMoShi) {
    Engine::Trace::Emit("ad_request",
                        {{"op", "CanGoPlayer"}, {"label", tmpMoShi}, {"ready", tmpbool}});
    // Stored before the show call, because OnRewardResult takes both the continuation and the
    // label from these members.
    tmpGoPlaye = std::move(tmpOne);
    lastLabel_ = tmpMoShi;
    AdSdkMgr::ShowRewardedAd_qen(
        AdSdkMgr::RewardBackCall::Bind(this, &OutWaiManager::OnRewardResult));
}

// Wraps the single delegate in an Action, so both overloads share one path and one trace line.
void OutWaiManager::CanGoPlayer(Engine::Delegate<void()> tmpOne, const std::string& tmpMoShi) {
    Engine::Action<> action;
    action.Add(std::move(tmpOne));
    CanGoPlayer(std::move(action), tmpMoShi);
}

// The result value goes only to the trace; the continuation is not told which result came. The
// count is read before Invoke, since continuations remove themselves while running.
void OutWaiManager::OnRewardResult(rewardAdCall_BackType result) {
    Engine::Trace::Emit("ad_request", {{"op", "result"},
                                       {"label", lastLabel_},
                                       {"result", rewardAdCall_BackTypeName(result)},
                                       {"runs", tmpGoPlaye.Count()}});
    tmpGoPlaye.Invoke();
}

void OutWaiManager::CanGoPlayerToQuan() {
    Engine::Trace::Emit("ad_request", {{"op", "CanGoPlayerToQuan"}, {"ready", tmpBoolTwo}});
    AdSdkMgr::ShowInterstitialAd_qen(nullptr);
}

void OutWaiManager::CanAddLoadAD() {
    Engine::Trace::Emit("ad_request", {{"op", "CanAddLoadAD"}});
    AdSdkMgr::LoadRewardAd_qen();
}

void OutWaiManager::CanAddLoadCha() {
    Engine::Trace::Emit("ad_request", {{"op", "CanAddLoadCha"}});
    AdSdkMgr::LoadInterstitialAd_qen();
}

void OutWaiManager::CanGoAddDaDian(const std::string& one, const std::string& Two) {
    Engine::Trace::Emit("track", {{"event", one}, {"data", Two}});
}

void OutWaiManager::CanAddToGoPlay(bool, int canshow) {
    if (canshow == 40026) FenAllData::ChangeHandDoingGuowai(40026);
}
