/*
 * Drives two advert kinds, rewarded and full-screen video, through one wrapper object and static
 * entry points that callers use without holding it. InitSdk must come first: it creates the
 * wrapper and starts the network, and InitCallbackMethod then either sends the loads queued
 * meanwhile or schedules another attempt. A load runs from the static function, which checks the
 * shared flags and starts the guard timer, to the member function, which builds the request and
 * hands a listener to the network. The listener's answer fills the advert fields that the show
 * functions read.
 */
#include "game/ads/AdSdkMgr.h"

#include <utility>

#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdNetworkConfig.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "game/ads/FullScreenVideoAdListener.h"
#include "game/ads/RewardVideoAdListener.h"
#include "game/ads/UICanGoShowGuangGao.h"

// Static, so they outlive any one wrapper; OnDestroy must reset them or the next wrapper would
// count as initialised already.
bool AdSdkMgr::isInit = false;
AdSdkMgr* AdSdkMgr::instance = nullptr;
bool AdSdkMgr::initInFlight_ = false;
bool AdSdkMgr::rewardLoadPending_ = false;
bool AdSdkMgr::interstitialLoadPending_ = false;

namespace {
// Shared by the initialisation retry and both load guards, so changing it moves all three.
constexpr float kTimerSeconds = 30.0f;

// A slot id from the settings; one log line when it is not 9 decimal digits (the network then
// refuses every load of that kind, which the load error path logs).
std::string SlotId(Engine::World* world, std::string_view key) {
    // Without a world the id is empty, which fails the digit check below and is logged like a bad
    // setting.
    std::string id = world ? world->Service<Engine::Settings>().GetString(key, "") : "";
    if (!Engine::AdNetworkConfig::IsDigitId(id, 9))
        Engine::Log::Error(
            "setting " + std::string(key) + " = '" + id +
            "' is not a slot id of 9 decimal digits; adverts of its kind cannot load");
    return id;
}
}  // namespace

void AdSdkMgr::Awake() {
    ReadSlotIds();
}

void AdSdkMgr::OnDestroy() {
    // The network's state belongs to the run the wrapper served.
    if (instance == this) {
        // Only the wrapper in `instance` may clear the shared state; destroying another one leaves
        // a running initialisation and queued loads alone.
        instance = nullptr;
        isInit = false;
        initInFlight_ = false;
        rewardLoadPending_ = false;
        interstitialLoadPending_ = false;
    }
}

void AdSdkMgr::ReadSlotIds() {
    Engine::World* world = gameObject()->world();
    REWARD_UNIT_ID = SlotId(world, "ads.reward_unit_id");
    INTERSTITIAL_UNIT_ID = SlotId(world, "ads.interstitial_unit_id");
}

// --- Initialisation ------------------------------------------------------------------------------

void AdSdkMgr::InitSdk() {
    if (isInit) return;
    if (!instance) {
        Engine::World* world = Engine::World::Current();
        if (!world) {
            Engine::Log::Error("AdSdkMgr.InitSdk: no world is running; the ad SDK is not started");
            return;
        }
        Engine::GameObject* object = world->CreateGameObject("AdSdkMgr");
        instance = object->AddComponent<AdSdkMgr>();
        world->DontDestroyOnLoad(object);
    }
    // One attempt at a time: a second call while one is out would start a second chain of
    // retries. A call while a retry waits starts the attempt now instead.
    if (initInFlight_) return;
    // A retry left waiting would cut short the wait after the next failure: with failures at 0 s
    // and 21 s, the old timer would start an attempt at 30 s instead of 51 s.
    instance->initRetryTween_.Kill();
    Engine::AdNetwork* network = Engine::AdNetwork::Current();
    if (!network) return;
    // Set only once a network exists, so a call without one can be repeated, and before
    // Initialise, so a callback arriving inside that call can clear it.
    initInFlight_ = true;
    network->Initialise(Engine::AdNetwork::InitCallback::Function(&AdSdkMgr::InitCallbackMethod));
}

void AdSdkMgr::InitCallbackMethod(bool success, const std::string&) {
    Engine::Log::Error(std::string("InitCallBack ---- ") + (success ? "True" : "False"));
    initInFlight_ = false;
    if (success) {
        // Must precede the queued loads, which would otherwise see no initialisation and queue
        // themselves again. Each exchange clears its flag first, so one queued request gives one
        // load.
        isInit = true;
        if (std::exchange(rewardLoadPending_, false)) LoadRewardAd_qen();
        if (std::exchange(interstitialLoadPending_, false)) LoadInterstitialAd_qen();
        return;
    }
    // With the wrapper gone there is no object to carry the timer, so no retry follows.
    if (instance) instance->initRetryTween_ = instance->StartTimer(&AdSdkMgr::RetryInit);
}

void AdSdkMgr::RetryInit() {
    InitSdk();
}

Engine::TweenHandle AdSdkMgr::StartTimer(void (AdSdkMgr::*done)()) {
    Engine::RectTransform* rect = gameObject()->rectTransform();
    return Engine::Tweens::Scale(rect, rect->localScale(), kTimerSeconds)
        .OnComplete(Engine::Delegate<void()>::Bind(this, done));
}

Engine::AdLoadingHandle* AdSdkMgr::LoadingHandle() {
    Engine::AdNetwork* network = Engine::AdNetwork::Current();
    // May return null here, so callers test the handle before loading.
    if (!network) return adNative;
    if (!adNative) adNative = &network->GetLoadingHandle();
    network->RequestPermissionIfNecessary();
    return adNative;
}

// --- Rewarded video ------------------------------------------------------------------------------

void AdSdkMgr::LoadRewardAd_qen() {
    // Without a wrapper the request is dropped, not queued.
    if (!instance) return;
    if (!isInit) {
        rewardLoadPending_ = true;
        return;
    }
    if (instance->isRewardADLoading || instance->rewardAd) return;
    instance->isRewardADLoading = true;
    instance->rewardADLoadingTween = instance->StartTimer(&AdSdkMgr::RewardLoadingTimerDone);
    instance->LoadRewardAd();
}

void AdSdkMgr::LoadRewardAd() {
    if (rewardAd) {
        rewardAd->Dispose();
        rewardAd = nullptr;
    }
    Engine::AdSlotRequest request;
    request.slotId = REWARD_UNIT_ID;
    request.deepLinkAllowed = true;
    request.acceptedImageWidth = 1080;
    request.acceptedImageHeight = 1920;
    request.userId = "user123";
    request.mediaExtra = "media_extra";
    request.orientation = Engine::AdOrientation::Vertical;
    // With no handle nothing is sent and no listener will answer; the loading flag then holds off
    // further loads until the timer clears it.
    if (Engine::AdLoadingHandle* handle = LoadingHandle())
        handle->LoadRewardVideoAd(request, std::make_shared<RewardVideoAdListener>(this));
}

void AdSdkMgr::ShowRewardedAd_qen(RewardBackCall action) {
    if (!isInit || !instance) return;
    // Callback and advert are both stored before Show, so a notice raised during it finds them. A
    // newer request replaces a pending one, whose callback is then not called.
    instance->rewardBackCall = std::move(action);
    instance->rewardShownAd = instance->rewardAd;
    if (instance->rewardAd) {
        instance->rewardAd->Show();
        return;
    }
    if (UICanGoShowGuangGao::ins) UICanGoShowGuangGao::ins->CanGoShow();
    // Does nothing if a load is already under way, so repeated taps do not stack requests.
    LoadRewardAd_qen();
    Engine::Log::Error("请先加载广告");
}

bool AdSdkMgr::isRewardLoaded_qen(const std::string&, const std::string&) {
    return isInit && instance && instance->isRewardLoaded_Qen;
}

// --- Full-screen video ---------------------------------------------------------------------------

void AdSdkMgr::LoadInterstitialAd_qen() {
    if (!instance) return;
    if (!isInit) {
        interstitialLoadPending_ = true;
        return;
    }
    if (instance->isInterstitialADLoading || instance->fullScreenVideoAd) return;
    // Flag and timer come before the request because a successful load completes the timer early
    // through Kill(true), which clears the flag. An advert arriving after 4 s therefore frees it
    // then, not at 30 s.
    instance->isInterstitialADLoading = true;
    instance->interstitialADLoadingTween =
        instance->StartTimer(&AdSdkMgr::InterstitialLoadingTimerDone);
    instance->LoadInterstitialAd();
}

void AdSdkMgr::LoadInterstitialAd() {
    if (fullScreenVideoAd) {
        fullScreenVideoAd->Dispose();
        fullScreenVideoAd = nullptr;
    }
    Engine::AdSlotRequest request;
    request.slotId = INTERSTITIAL_UNIT_ID;
    request.deepLinkAllowed = true;
    request.acceptedImageWidth = 1080;
    request.acceptedImageHeight = 1920;
    request.orientation = Engine::AdOrientation::Vertical;
    // The listener can outlive the wrapper, so it tests its `mgr` before touching any field.
    if (Engine::AdLoadingHandle* handle = LoadingHandle())
        handle->LoadFullScreenVideoAd(request, std::make_shared<FullScreenVideoAdListener>(this));
}

void AdSdkMgr::ShowInterstitialAd_qen(InterstitialBackCall action) {
    if (!isInit || !instance) return;
    // Stored even when no advert is held; unlike the rewarded path, that case only logs and starts
    // no load.
    instance->interstitialBackCall = std::move(action);
    if (instance->fullScreenVideoAd) {
        instance->fullScreenVideoAd->Show();
        return;
    }
    Engine::Log::Error("请先加载广告");
}

bool AdSdkMgr::isInterstitialLoaded_qen(const std::string&) {
    return isInit && instance && instance->isInterstitialLoaded_Qen;
}
