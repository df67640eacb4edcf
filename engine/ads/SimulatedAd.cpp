/*
 * Holds the parts of the simulated adverts that don't depend on the advert kind. Calls from the
 * game are traced and passed on to the network, while notices from the network come back through
 * Deliver and end in one of the two DeliverAdNotice overloads, which pick the listener method.
 * Each overload returns false for a notice its kind has no method for, and the network then
 * records that notice as dropped.
 */
#include "engine/ads/SimulatedAd.h"

#include "engine/ads/AdNetworkConfig.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"

namespace Engine {

void SimulatedAdBase::ShowAt() {
    if (network_) network_->ShowAd(*this);
}

void SimulatedAdBase::DisposeAt() {
    Trace::Emit("ad_sdk", {{"call", "dispose"}, {"kind", AdKindName(kind_)}, {"ad", adId_}});
    // The trace comes before this check, so a repeated dispose still shows in the trace but has no
    // further effect.
    if (disposed_) return;
    disposed_ = true;
    DropListener();
    if (network_) network_->DisposeAd(*this);
}

// Runs from the destructor of the concrete advert, so it hands over the id rather than the object.
void SimulatedAdBase::ReleaseAt() {
    if (network_) network_->ReleaseAd(adId_);
}

// On false the caller keeps its present listener, so passing null does not detach one attached
// earlier.
bool SimulatedAdBase::AttachAt(bool hasListener) {
    Trace::Emit("ad_sdk",
                {{"call", "set_interaction_listener"}, {"kind", AdKindName(kind_)}, {"ad", adId_}});
    if (!hasListener) {
        Log::Warning("ad network: advert " + std::to_string(adId_) +
                     " was given no interaction listener; its notices reach nobody");
        return false;
    }
    if (disposed_) {
        Log::Warning("ad network: advert " + std::to_string(adId_) +
                     " is disposed; its interaction listener is not attached");
        return false;
    }
    return true;
}

bool DeliverAdNotice(RewardVideoInteractionListener& listener, AdNotice notice,
                     const AdNetworkConfig& config) {
    switch (notice) {
        case AdNotice::Show:
            listener.OnAdShow();
            return true;
        case AdNotice::VideoBarClick:
            listener.OnAdVideoBarClick();
            return true;
        case AdNotice::VideoComplete:
            listener.OnVideoComplete();
            return true;
        case AdNotice::VideoError:
            listener.OnVideoError();
            return true;
        case AdNotice::RewardVerified:
            listener.OnRewardVerify(true, config.rewardAmount, config.rewardName);
            return true;
        case AdNotice::RewardNotVerified:
            // The configured amount and name are sent with a refusal too; only the flag tells the
            // two cases apart.
            listener.OnRewardVerify(false, config.rewardAmount, config.rewardName);
            return true;
        case AdNotice::Close:
            listener.OnAdClose();
            return true;
        case AdNotice::SkippedVideo:
            return false;
    }
    return false;
}

bool DeliverAdNotice(FullScreenVideoInteractionListener& listener, AdNotice notice,
                     const AdNetworkConfig&) {
    switch (notice) {
        case AdNotice::Show:
            listener.OnAdShow();
            return true;
        case AdNotice::VideoBarClick:
            listener.OnAdVideoBarClick();
            return true;
        case AdNotice::VideoComplete:
            listener.OnVideoComplete();
            return true;
        case AdNotice::VideoError:
            listener.OnVideoError();
            return true;
        case AdNotice::SkippedVideo:
            listener.OnSkippedVideo();
            return true;
        case AdNotice::Close:
            listener.OnAdClose();
            return true;
        case AdNotice::RewardVerified:
        case AdNotice::RewardNotVerified:
            return false;
    }
    return false;
}

}  // namespace Engine
