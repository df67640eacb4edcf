/*
 * Runs the simulated network on its own clock, elapsed_, which Tick advances. Loads,
 * initialisation and playback put their results as closures into one pending queue, and Tick runs
 * those that are due, by due time and then by queueing order. A show starts the single playback,
 * which ends by its chosen outcome, by a player action, or when its advert is disposed or
 * released. Adverts are held weakly and queued playback notices carry only an id, so each delivery
 * looks the advert up again. Loads succeed only once the initialisation notice has been delivered.
 */
#include "engine/ads/SimulatedAdNetwork.h"

#include <algorithm>

#include "engine/ads/AdComponents.h"
#include "engine/ads/AdErrorCode.h"
#include "engine/ads/SimulatedAd.h"
#include "engine/ads/VideoAdOverlay.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"

namespace Engine {
namespace {

// Builds the trace line of a playback notice; the reward fields appear only for the two reward
// notices, which share one method name and differ in "verify".
nlohmann::json NoticeFields(AdNotice notice, AdKind kind, uint64_t adId,
                            const AdNetworkConfig& config) {
    nlohmann::json f = {
        {"notice", AdNoticeMethod(notice)}, {"kind", AdKindName(kind)}, {"ad", adId}};
    if (notice == AdNotice::RewardVerified || notice == AdNotice::RewardNotVerified) {
        f["verify"] = notice == AdNotice::RewardVerified;
        f["amount"] = config.rewardAmount;
        f["name"] = config.rewardName;
    }
    return f;
}

// The "load" trace line: the whole slot request, so that a trace shows what the game asked for.
// User id and media extra appear only when the request carries them (rewarded videos).
nlohmann::json LoadFields(AdKind kind, const AdSlotRequest& request) {
    nlohmann::json f = {
        {"call", "load"},
        {"kind", AdKindName(kind)},
        {"slot", request.slotId},
        {"deep_link", request.deepLinkAllowed},
        {"image", {request.acceptedImageWidth, request.acceptedImageHeight}},
        {"orientation",
         request.orientation == AdOrientation::Vertical ? "vertical" : "horizontal"}};
    if (!request.userId.empty()) f["user_id"] = request.userId;
    if (!request.mediaExtra.empty()) f["media_extra"] = request.mediaExtra;
    return f;
}

}  // namespace

SimulatedAdNetwork::SimulatedAdNetwork(World& world)
    : world_(world),
      config_(AdNetworkConfig::FromSettings(world.Service<Settings>())),
      interactive_(world.virtualClock() == nullptr) {
    world_.AddSystem(FramePhase::Input, this);
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    world_.RemoveSystem(this);
    // Adverts the game still holds outlive the network, so their pointer back to it is cleared
    // here; their destructors would otherwise call into a destroyed object.
    for (auto& [id, weak] : ads_)
        if (auto ad = weak.lock()) ad->Detach();
}

AdNetwork* AdNetwork::Current() {
    World* world = World::Current();
    return world ? &world->Service<SimulatedAdNetwork>() : nullptr;
}

// --- AdNetwork -----------------------------------------------------------------------------------

void SimulatedAdNetwork::Initialise(InitCallback done) {
    Trace::Emit("ad_sdk", {{"call", "initialise"}});
    // Decided now, from the settings as they stand at the call.
    bool success = false;
    std::string message = "ok";
    // The id is checked first, so a malformed id is reported even when initialisation is also set
    // to fail.
    if (!AdNetworkConfig::IsDigitId(config_.appId, 7))
        message = "the application id (setting ads.app_id) is not a 7-digit decimal string";
    else if (!config_.initSucceeds)
        message = "initialisation failed (setting ads.init_succeeds is false)";
    else
        success = true;
    Queue(config_.initDelay, [this, done = std::move(done), success, message] {
        // The flag is set before the callback runs, so the game can start a load from inside it. A
        // failed attempt leaves the flag as it was.
        if (success) initialised_ = true;
        Trace::Emit("ad_sdk", {{"notice", "init"}, {"success", success}, {"message", message}});
        done(success, message);
    });
}

AdLoadingHandle& SimulatedAdNetwork::GetLoadingHandle() {
    Trace::Emit("ad_sdk", {{"call", "get_loading_handle"}});
    return *this;
}

void SimulatedAdNetwork::RequestPermissionIfNecessary() {
    Trace::Emit("ad_sdk", {{"call", "request_permission"}});
}

// --- Loads ---------------------------------------------------------------------------------------

std::optional<std::pair<int, std::string>> SimulatedAdNetwork::DrawLoadResult(
    const AdSlotRequest& request) {
    // Judged when the load is called, not when its result arrives: a load made before the
    // initialisation notice fails even if that notice is delivered during the load delay.
    if (!initialised_)
        return std::pair{int(kAdErrorNotInitialised),
                         std::string("the network is not initialised")};
    if (!AdNetworkConfig::IsDigitId(request.slotId, 9))
        return std::pair{int(kAdErrorBadSlotId),
                         "slot id '" + request.slotId + "' is not a 9-digit decimal string"};
    // Drawn from the world's Random for every valid load, so that a run with the same seed
    // repeats exactly whatever the fill rate.
    if (world_.Service<Random>().Value() >= config_.fillRate)
        return std::pair{int(kAdErrorNoFill), std::string("no fill")};
    return std::nullopt;
}

void SimulatedAdNetwork::LoadRewardVideoAd(const AdSlotRequest& request,
                                           std::shared_ptr<RewardVideoLoadListener> listener) {
    Trace::Emit("ad_sdk", LoadFields(AdKind::RewardVideo, request));
    // Returning before the draw means an ignored load takes no number from the world's Random.
    if (!listener) {
        Log::Warning("ad network: a rewarded-video load without a listener is ignored");
        return;
    }
    auto error = DrawLoadResult(request);
    // The closure shares ownership of the listener, so it lives until the result is delivered even
    // if the game drops its own pointer.
    Queue(config_.loadDelay, [this, listener, error] {
        const auto kind = AdKindName(AdKind::RewardVideo);
        if (error) {
            Trace::Emit("ad_sdk", {{"notice", "OnError"},
                                   {"kind", kind},
                                   {"code", error->first},
                                   {"message", error->second}});
            listener->OnError(error->first, error->second);
            return;
        }
        auto ad = std::make_shared<SimulatedRewardVideoAd>(this, nextAdId_++, AdKind::RewardVideo);
        // Only a weak pointer is stored. If the listener does not keep the advert, it is destroyed
        // when this closure returns, and its destructor removes the entry through ReleaseAd.
        ads_[ad->adId()] = ad;
        Trace::Emit("ad_sdk",
                    {{"notice", "OnRewardVideoAdLoad"}, {"kind", kind}, {"ad", ad->adId()}});
        listener->OnRewardVideoAdLoad(ad);
        // Queued while Tick is running, so the cached notice comes in a later frame than the load
        // notice, even with no delay.
        Queue(0, [listener, kind] {
            Trace::Emit("ad_sdk", {{"notice", "OnRewardVideoCached"}, {"kind", kind}});
            listener->OnRewardVideoCached();
        });
    });
}

void SimulatedAdNetwork::LoadFullScreenVideoAd(
    const AdSlotRequest& request, std::shared_ptr<FullScreenVideoLoadListener> listener) {
    Trace::Emit("ad_sdk", LoadFields(AdKind::FullScreenVideo, request));
    if (!listener) {
        Log::Warning("ad network: a full-screen-video load without a listener is ignored");
        return;
    }
    // The result is fixed here and only its delivery waits, so random numbers are taken in the
    // order of the load calls, whatever the delay.
    auto error = DrawLoadResult(request);
    Queue(config_.loadDelay, [this, listener, error] {
        const auto kind = AdKindName(AdKind::FullScreenVideo);
        if (error) {
            Trace::Emit("ad_sdk", {{"notice", "OnError"},
                                   {"kind", kind},
                                   {"code", error->first},
                                   {"message", error->second}});
            listener->OnError(error->first, error->second);
            return;
        }
        auto ad = std::make_shared<SimulatedFullScreenVideoAd>(this, nextAdId_++,
                                                               AdKind::FullScreenVideo);
        // Both kinds share one map and one id counter, so an id names one advert across kinds. Ids
        // start at 1, which leaves 0 free for playingAdId to mean that nothing plays.
        ads_[ad->adId()] = ad;
        Trace::Emit("ad_sdk",
                    {{"notice", "OnFullScreenVideoAdLoad"}, {"kind", kind}, {"ad", ad->adId()}});
        listener->OnFullScreenVideoAdLoad(ad);
        Queue(0, [listener, kind] {
            Trace::Emit("ad_sdk", {{"notice", "OnFullScreenVideoCached"}, {"kind", kind}});
            listener->OnFullScreenVideoCached();
        });
    });
}

// A disposed advert still counts for as long as the game holds a pointer to it.
size_t SimulatedAdNetwork::liveAds() const {
    return std::count_if(ads_.begin(), ads_.end(),
                         [](auto& entry) { return !entry.second.expired(); });
}

// --- Adverts -------------------------------------------------------------------------------------

void SimulatedAdNetwork::ShowAd(SimulatedAdBase& ad) {
    Trace::Emit("ad_sdk", {{"call", "show"}, {"kind", AdKindName(ad.kind())}, {"ad", ad.adId()}});
    const std::string name = "ad network: advert " + std::to_string(ad.adId());
    if (ad.disposed()) {
        Log::Warning(name + " is disposed; show ignored");
        return;
    }
    if (ad.shown()) {
        Log::Warning(name + " was shown already; an advert plays once; show ignored");
        return;
    }
    // One video plays at a time. A show refused here neither marks the advert as shown nor uses up
    // a scripted outcome, so the game can show it again later.
    if (playback_) {
        Log::Warning(name + ": advert " + std::to_string(playback_->adId) +
                     " is still playing; show ignored");
        return;
    }
    ad.MarkShown();
    AdOutcome outcome = config_.outcome;
    // With Error scripted and Complete configured, the first accepted show gets Error and the next
    // gets Complete. The entry is used up even when the player decides the ending.
    if (!scripted_.empty()) {
        outcome = scripted_.front();
        scripted_.pop_front();
    }
    // The interactive flag is copied in, so a later SetInteractive affects the next show and not
    // this one.
    playback_ = Playback{ad.adId(), ad.kind(), elapsed_, interactive_, outcome};
    QueueNotice(ad.adId(), AdNotice::Show);
    OpenOverlay();
}

// Disposing the playing advert ends its playback without queueing a close notice. Notices already
// queued for it are dropped at delivery.
void SimulatedAdNetwork::DisposeAd(SimulatedAdBase& ad) {
    if (playback_ && playback_->adId == ad.adId()) EndPlayback();
}

void SimulatedAdNetwork::ReleaseAd(uint64_t adId) {
    ads_.erase(adId);
    // Matters when the game lets go of its last pointer in mid-play: the playback and its overlay
    // end with the advert.
    if (playback_ && playback_->adId == adId) EndPlayback();
}

// --- Notices -------------------------------------------------------------------------------------

void SimulatedAdNetwork::Queue(double delay, std::function<void()> run) {
    // A negative delay counts as zero. At elapsed 2.0 a delay of 0.5 is due at 2.5; the sequence
    // number keeps entries with equal due times in the order they were queued.
    pending_.push_back({elapsed_ + std::max(0.0, delay), nextSequence_++, std::move(run)});
}

void SimulatedAdNetwork::QueueNotice(uint64_t adId, AdNotice notice) {
    Queue(0, [this, adId, notice] { DeliverNotice(adId, notice); });
}

void SimulatedAdNetwork::Inject(uint64_t adId, AdNotice notice) {
    QueueNotice(adId, notice);
}

void SimulatedAdNetwork::DeliverNotice(uint64_t adId, AdNotice notice) {
    auto it = ads_.find(adId);
    std::shared_ptr<SimulatedAdBase> ad = it != ads_.end() ? it->second.lock() : nullptr;
    // The advert may have gone between queueing and delivery. With no object to ask, this trace
    // line carries no kind.
    if (!ad || ad->disposed()) {
        Trace::Emit("ad_sdk",
                    {{"notice", AdNoticeMethod(notice)}, {"ad", adId}, {"dropped", true}});
        Log::Warning("ad network: " + std::string(AdNoticeMethod(notice)) + " for advert " +
                     std::to_string(adId) + " dropped: the advert was released");
        return;
    }
    auto fields = NoticeFields(notice, ad->kind(), adId, config_);
    // `ad` stays alive through the call even if the listener releases it.
    if (!ad->Deliver(notice, config_)) {
        fields["dropped"] = true;
        Trace::Emit("ad_sdk", fields);
        Log::Warning("ad network: " + std::string(AdNoticeMethod(notice)) + " for advert " +
                     std::to_string(adId) + " dropped: no listener of a " +
                     std::string(AdKindName(ad->kind())) + " takes it");
        return;
    }
    // Traced after the call, since only its result tells whether the notice was dropped. Lines
    // that the listener itself causes therefore come before this one.
    Trace::Emit("ad_sdk", fields);
}

void SimulatedAdNetwork::Tick(float deltaTime) {
    // A negative step leaves the clock where it is, so time never runs backwards.
    elapsed_ += std::max(0.0f, deltaTime);
    // Only what was queued before this frame: a notice never arrives inside the call that
    // caused it, and a chain of notices spreads over frames.
    const uint64_t limit = nextSequence_;
    // For example, if nextSequence_ is 8 when the frame begins, a closure that queues another
    // gives it number 8, which is not below the limit and waits for the next Tick.
    for (;;) {
        auto best = pending_.end();
        for (auto it = pending_.begin(); it != pending_.end(); ++it) {
            if (it->sequence >= limit || it->due > elapsed_) continue;
            if (best == pending_.end() || it->due < best->due ||
                (it->due == best->due && it->sequence < best->sequence))
                best = it;
        }
        if (best == pending_.end()) break;
        // The closure is moved out and its entry erased before it runs, because it may queue more
        // and so reallocate the vector. For the same reason the search starts afresh each time
        // round.
        auto run = std::move(best->run);
        pending_.erase(best);
        run();
    }
    // Comes after the deliveries, so notices queued by the playback go out in the next Tick at the
    // earliest.
    AdvancePlayback();
}

// Gives the smallest wait among queued entries and a playback with a preset outcome, zero for
// anything overdue, and nullopt when there is nothing to wait for.
std::optional<double> SimulatedAdNetwork::NextEventIn() const {
    std::optional<double> next;
    auto consider = [&next](double in) {
        in = std::max(0.0, in);
        if (!next || in < *next) next = in;
    };
    for (const Pending& p : pending_)
        consider(p.due - elapsed_);
    if (playback_ && !playback_->decidedByPlayer)
        consider(OutcomeTime(playback_->outcome) - playbackSeconds());
    return next;
}

// --- Playback ------------------------------------------------------------------------------------

double SimulatedAdNetwork::playbackSeconds() const {
    return playback_ ? elapsed_ - playback_->startedAt : 0;
}

bool SimulatedAdNetwork::canSkip() const {
    return playback_ && !playback_->reachedEnd && playbackSeconds() >= config_.skipAfter;
}

// Seconds into the playback at which a preset outcome takes effect, capped at the video's length.
// With a 15 second video and skipAfter at 5, Complete falls at 15, Error at 1, and NoReward and
// NoResult at 5.
double SimulatedAdNetwork::OutcomeTime(AdOutcome outcome) const {
    switch (outcome) {
        case AdOutcome::Complete:
            return config_.videoSeconds;
        case AdOutcome::Error:
            return std::min(1.0, config_.videoSeconds);
        case AdOutcome::NoReward:
        case AdOutcome::NoResult:
            return std::min(config_.skipAfter, config_.videoSeconds);
    }
    return config_.videoSeconds;
}

void SimulatedAdNetwork::AdvancePlayback() {
    if (!playback_) return;
    const double t = playbackSeconds();
    if (!playback_->decidedByPlayer) {
        if (t >= OutcomeTime(playback_->outcome)) Finish(playback_->outcome);
        return;
    }
    if (!playback_->reachedEnd && t >= config_.videoSeconds) {
        // Makes the end notices go out once. The playback itself stays open, with its overlay,
        // until PlayerClose, and canSkip is false from here on.
        playback_->reachedEnd = true;
        QueueNotice(playback_->adId, AdNotice::VideoComplete);
        if (playback_->kind == AdKind::RewardVideo)
            QueueNotice(playback_->adId, AdNotice::RewardVerified);
    }
}

// Needs a running playback. The result notice is queued before Close with the same due time, so
// the sequence numbers deliver them in that order.
void SimulatedAdNetwork::Finish(AdOutcome outcome) {
    const uint64_t id = playback_->adId;
    const bool reward = playback_->kind == AdKind::RewardVideo;
    switch (outcome) {
        case AdOutcome::Complete:
            QueueNotice(id, AdNotice::VideoComplete);
            if (reward) QueueNotice(id, AdNotice::RewardVerified);
            break;
        case AdOutcome::NoReward:
            // The same outcome reads differently by kind: a rewarded video reports a refused
            // reward, a full-screen video reports a skip.
            QueueNotice(id, reward ? AdNotice::RewardNotVerified : AdNotice::SkippedVideo);
            break;
        case AdOutcome::Error:
            QueueNotice(id, AdNotice::VideoError);
            break;
        // Nothing but Close is sent, as when the player closes a video early.
        case AdOutcome::NoResult:
            break;
    }
    QueueNotice(id, AdNotice::Close);
    EndPlayback();
}

void SimulatedAdNetwork::EndPlayback() {
    playback_.reset();
    CloseOverlay();
}

// A missing template leaves overlay_ empty, and the playback runs by the clock alone.
void SimulatedAdNetwork::OpenOverlay() {
    RegisterAdComponents();
    GameObject* overlay = Templates::Instantiate(VideoAdOverlay::kTemplate);
    if (!overlay) return;
    // The advert covers the game until it closes, whatever happens to the scene beneath.
    world_.DontDestroyOnLoad(overlay);
    overlay_ = overlay;
}

void SimulatedAdNetwork::CloseOverlay() {
    // The reference may be empty, either because no overlay was made or because the object has
    // gone.
    if (overlay_) world_.Destroy(overlay_.Get());
    overlay_.Reset();
}

bool SimulatedAdNetwork::PlayerSkip() {
    if (!canSkip()) return false;
    Trace::Emit("ad_sdk", {{"player", "skip"}, {"ad", playback_->adId}});
    // Skipping takes the same path as a preset NoReward, so both send the same notices.
    Finish(AdOutcome::NoReward);
    return true;
}

bool SimulatedAdNetwork::PlayerClose() {
    if (!playback_) return false;
    Trace::Emit("ad_sdk", {{"player", "close"}, {"ad", playback_->adId}});
    // After the end, completion and any reward were already queued by AdvancePlayback, so only
    // Close is left to send. Before the end, NoResult gives Close without a result.
    if (playback_->reachedEnd) {
        QueueNotice(playback_->adId, AdNotice::Close);
        EndPlayback();
    } else {
        Finish(AdOutcome::NoResult);
    }
    return true;
}

// The click leaves the playback running, so it can be repeated and queues one notice each time.
bool SimulatedAdNetwork::PlayerBarClick() {
    if (!playback_) return false;
    Trace::Emit("ad_sdk", {{"player", "bar_click"}, {"ad", playback_->adId}});
    QueueNotice(playback_->adId, AdNotice::VideoBarClick);
    return true;
}

}  // namespace Engine
