#pragma once
// The wrapper around the ad network: initialises it (retrying every 30 seconds after a failure),
// loads one rewarded video and one full-screen video at a time, guards each load with a 30-second
// timer, shows the loaded advert and turns the network's notices into one result code per request.
// It lives on an object of its own, "AdSdkMgr", that survives scene changes.
//
// Per advert kind the state runs: empty -> loading (loading flag set, timer running) -> loaded
// (advert held, loaded flag and the gateway's ready flag set) -> showing -> closed (advert
// released, flags cleared) -> loading again. A failed load returns to empty, and its loading flag
// blocks new loads until the timer completes.
//
// The slot ids are the settings `ads.reward_unit_id` and `ads.interstitial_unit_id` (9 decimal
// digits each); the application id `ads.app_id` (7 digits) is read by the network itself.
#include <memory>
#include <string>
#include <string_view>

#include "engine/ads/AdLoadingHandle.h"
#include "engine/ads/FullScreenVideoAd.h"
#include "engine/ads/RewardVideoAd.h"
#include "engine/anim/TweenHandle.h"
#include "engine/core/Component.h"
#include "engine/core/Delegate.h"
#include "game/ads/InterstitialAdCall_BackType.h"
#include "game/ads/rewardAdCall_BackType.h"

class AdSdkMgr : public Engine::Component {
public:
    // The listeners, one per load or per loaded advert; each holds `mgr`, the wrapper.
    class RewardVideoAdListener;
    class FullScreenVideoAdListener;
    class RewardAdInteractionListener;
    class FullScreenAdInteractionListener;

    using RewardBackCall = Engine::Delegate<void(rewardAdCall_BackType)>;
    using InterstitialBackCall = Engine::Delegate<void(InterstitialAdCall_BackType)>;

    // True once the network reported a successful initialisation.
    static bool isInit;
    // The single wrapper, made by the first InitSdk.
    static AdSdkMgr* instance;

    std::string REWARD_UNIT_ID;
    std::string INTERSTITIAL_UNIT_ID;

    bool isRewardLoaded_Qen = false;
    bool isRewardADLoading = false;
    Engine::TweenHandle rewardADLoadingTween;
    RewardBackCall rewardBackCall;

    bool isInterstitialLoaded_Qen = false;
    bool isInterstitialADLoading = false;
    Engine::TweenHandle interstitialADLoadingTween;
    InterstitialBackCall interstitialBackCall;

    // The network's loading handle, fetched on first use and kept.
    Engine::AdLoadingHandle* adNative = nullptr;
    std::shared_ptr<Engine::RewardVideoAd> rewardAd;
    // The advert whose result `rewardBackCall` waits for: the one shown for the pending request.
    // It may report its result after it closed (networks verify rewards late), so it is kept,
    // and the request stays pending, until that first result arrives or the next video is asked
    // for.
    std::shared_ptr<Engine::RewardVideoAd> rewardShownAd;
    std::shared_ptr<Engine::FullScreenVideoAd> fullScreenVideoAd;

    std::string_view TypeName() const override { return "AdSdkMgr"; }

    // Makes the wrapper if needed and starts the network's initialisation, unless it succeeded.
    static void InitSdk();
    // The network's completion callback of the initialisation.
    static void InitCallbackMethod(bool success, const std::string& message);

    // Starts loading a rewarded video. Asked while the initialisation is under way (or waits for
    // a retry) the request is kept, one per advert kind, and sent when it succeeds, so the load a
    // screen asks for at start-up is not lost to the network's start-up delay.
    static void LoadRewardAd_qen();
    // Remembers `action` and shows the loaded rewarded video; with none loaded it plays the ad
    // toast and starts a load. Nothing at all before the initialisation succeeded.
    static void ShowRewardedAd_qen(RewardBackCall action);
    static bool isRewardLoaded_qen(const std::string& scene, const std::string& subPortal);

    // As LoadRewardAd_qen, for the full-screen video.
    static void LoadInterstitialAd_qen();
    // Remembers `action` (may be none) and shows the loaded full-screen video.
    static void ShowInterstitialAd_qen(InterstitialBackCall action);
    static bool isInterstitialLoaded_qen(const std::string& scene);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // The handle, fetched on first use; runtime permissions are asked on every fetch.
    Engine::AdLoadingHandle* LoadingHandle();
    // A 30-second tween of this object's scale towards its own scale: nothing visible moves, its
    // completion is the timer.
    Engine::TweenHandle StartTimer(void (AdSdkMgr::*done)());
    void RewardLoadingTimerDone() { isRewardADLoading = false; }
    void InterstitialLoadingTimerDone() { isInterstitialADLoading = false; }
    void RetryInit();
    void LoadRewardAd();
    void LoadInterstitialAd();
    void ReadSlotIds();

    Engine::TweenHandle initRetryTween_;
    // An initialisation was started and its callback has not arrived yet.
    static bool initInFlight_;
    // A load of that kind was asked for before the initialisation succeeded.
    static bool rewardLoadPending_;
    static bool interstitialLoadPending_;
};
