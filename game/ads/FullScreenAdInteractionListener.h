#pragma once
// What happens while a full-screen video plays, for the wrapper. Complete and skipped deliver
// Close, a video error ShowFailed, each only when a result callback is stored. Notices for an
// advert the wrapper no longer holds, and a second result of one showing, are logged and ignored.
#include <memory>
#include <string_view>

#include "engine/ads/FullScreenVideoInteractionListener.h"
#include "engine/core/Ref.h"
#include "game/ads/AdSdkMgr.h"

class AdSdkMgr::FullScreenAdInteractionListener final
    : public Engine::FullScreenVideoInteractionListener {
public:
    FullScreenAdInteractionListener(AdSdkMgr* wrapper, std::weak_ptr<Engine::FullScreenVideoAd> ad)
        : mgr(wrapper), ad_(std::move(ad)) {}

    void OnAdShow() override;
    void OnAdVideoBarClick() override;
    // Releases the advert, clears the loaded and ready flags and loads the next video at once.
    void OnAdClose() override;
    void OnVideoComplete() override;
    void OnVideoError() override;
    void OnSkippedVideo() override;

    Engine::Ref<AdSdkMgr> mgr;

private:
    bool Held(std::string_view notice) const;
    void Deliver(InterstitialAdCall_BackType result);

    std::weak_ptr<Engine::FullScreenVideoAd> ad_;
    bool resultGiven_ = false;
};
