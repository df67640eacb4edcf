#pragma once
// The simulated ad network: the world's stand-in for a mobile ad network SDK. It implements the
// operations the game uses (initialise, the loading handle, permissions, loads, listeners, show,
// dispose) with settings for initialisation, fill, latency and outcome (AdNetworkConfig), and
// delivers every notice on the main thread in a later frame, in the order a network sends them:
// show, then complete / error / verify / skipped, then close.
//
// Playback. A shown advert plays for `videoSeconds`. Interactive (a window: the world runs on the
// real clock) the player decides through the overlay: watched to the end gives complete (and
// reward verified true) at the end and close when the player closes; skipped (possible after
// `skipAfter` seconds) gives reward verified false (full-screen: skipped) and close; closed early
// gives close only. Otherwise (headless runs, tests) the outcome comes from ScriptOutcome or from
// the `ads.outcome` setting.
//
// Trace: every call and every notice writes an "ad_sdk" line:
//   {"ev":"ad_sdk","call":"initialise"}                    calls: initialise, get_loading_handle,
//   {"ev":"ad_sdk","call":"load","kind":"reward_video",       request_permission, load,
//    "slot":"901234567","deep_link":true,"image":[1080,1920],   set_interaction_listener, show,
//    "orientation":"vertical","user_id":"user123",              dispose
//    "media_extra":"media_extra"}        (user_id and media_extra only when the request has them)
//   {"ev":"ad_sdk","call":"show","ad":3}
//   {"ev":"ad_sdk","notice":"init","success":true,"message":"ok"}
//   {"ev":"ad_sdk","notice":"OnRewardVideoAdLoad","kind":"reward_video","ad":3}
//   {"ev":"ad_sdk","notice":"OnError","kind":"reward_video","code":3,"message":"no fill"}
//   {"ev":"ad_sdk","notice":"OnRewardVerify","kind":"reward_video","ad":3,"verify":true,
//    "amount":1,"name":"reward"}
//   {"ev":"ad_sdk","notice":"OnAdClose","kind":"reward_video","ad":3,"dropped":true}
//   {"ev":"ad_sdk","player":"skip","ad":3}                  player actions: skip, close, bar_click
// The overlay is the template "UI/Ads/VideoAdOverlay" (see VideoAdOverlay.h).
// "dropped" marks a notice for an advert that was released or disposed: it reaches no listener.
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/ads/AdKind.h"
#include "engine/ads/AdNetwork.h"
#include "engine/ads/AdNetworkConfig.h"
#include "engine/ads/AdNotice.h"
#include "engine/core/World.h"

namespace Engine {

class SimulatedAdBase;

class SimulatedAdNetwork final : public AdNetwork,
                                 public AdLoadingHandle,
                                 public WorldService,
                                 public FrameSystem {
public:
    explicit SimulatedAdNetwork(World& world);
    ~SimulatedAdNetwork() override;

    // AdNetwork
    void Initialise(InitCallback done) override;
    AdLoadingHandle& GetLoadingHandle() override;
    void RequestPermissionIfNecessary() override;

    // AdLoadingHandle
    void LoadRewardVideoAd(const AdSlotRequest& request,
                           std::shared_ptr<RewardVideoLoadListener> listener) override;
    void LoadFullScreenVideoAd(const AdSlotRequest& request,
                               std::shared_ptr<FullScreenVideoLoadListener> listener) override;

    // Delivers the notices that were due when the frame began, then moves the playback on.
    void Tick(float deltaTime) override;
    // Until the next queued notice or the end of a playback no player decides.
    std::optional<double> NextEventIn() const override;

    // --- Scripting (tests, automation) ---
    // Read from the settings when the network is made; changes apply to later calls.
    AdNetworkConfig& config() { return config_; }
    // Outcomes of the next shows, first in first out; after them `config().outcome` applies.
    void ScriptOutcome(AdOutcome outcome) { scripted_.push_back(outcome); }
    // Whether the player decides how a video ends (default: true on the real clock).
    void SetInteractive(bool interactive) { interactive_ = interactive; }
    bool interactive() const { return interactive_; }
    // Queues a playback notice for advert `adId` as a faulty network would send it.
    void Inject(uint64_t adId, AdNotice notice);

    // --- Player actions on the playing video (overlay buttons, automation) ---
    // Skip: only after `skipAfter` seconds and before the end. Close: at any time; before the end
    // it gives close only. Each returns whether it did something.
    bool PlayerSkip();
    bool PlayerClose();
    bool PlayerBarClick();

    // --- State ---
    bool initialised() const { return initialised_; }
    bool playing() const { return playback_.has_value(); }
    uint64_t playingAdId() const { return playback_ ? playback_->adId : 0; }
    AdKind playingKind() const { return playback_ ? playback_->kind : AdKind::RewardVideo; }
    double playbackSeconds() const;
    bool canSkip() const;
    bool reachedEnd() const { return playback_ && playback_->reachedEnd; }
    uint64_t lastAdId() const { return nextAdId_ - 1; }
    size_t pendingNotices() const { return pending_.size(); }
    // Adverts handed out and not yet released by the game.
    size_t liveAds() const;

private:
    friend class SimulatedAdBase;

    struct Pending {
        double due;
        uint64_t sequence;
        std::function<void()> run;
    };
    struct Playback {
        uint64_t adId;
        AdKind kind;
        double startedAt;
        bool decidedByPlayer;
        AdOutcome outcome;
        bool reachedEnd = false;
    };

    // Calls from the advert objects.
    void ShowAd(SimulatedAdBase& ad);
    void DisposeAd(SimulatedAdBase& ad);
    void ReleaseAd(uint64_t adId);

    void Queue(double delay, std::function<void()> run);
    void QueueNotice(uint64_t adId, AdNotice notice);
    void DeliverNotice(uint64_t adId, AdNotice notice);
    // Result draw for a load: nullopt when the advert fills, else the error code and message.
    std::optional<std::pair<int, std::string>> DrawLoadResult(const AdSlotRequest& request);

    void AdvancePlayback();
    // Queues the notices that end the playback with `outcome` and ends it.
    void Finish(AdOutcome outcome);
    void EndPlayback();
    // The full-screen "video" (VideoAdOverlay) while an advert plays; without its template the
    // playback runs unseen.
    void OpenOverlay();
    void CloseOverlay();
    double OutcomeTime(AdOutcome outcome) const;

    World& world_;
    AdNetworkConfig config_;
    bool interactive_;
    bool initialised_ = false;
    double elapsed_ = 0;
    uint64_t nextSequence_ = 1;
    uint64_t nextAdId_ = 1;
    std::vector<Pending> pending_;
    std::map<uint64_t, std::weak_ptr<SimulatedAdBase>> ads_;
    std::deque<AdOutcome> scripted_;
    std::optional<Playback> playback_;
    Ref<GameObject> overlay_;
};

}  // namespace Engine
