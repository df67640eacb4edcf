#pragma once
// The outcome of one full-screen-video load, for the wrapper.
#include "engine/ads/FullScreenVideoLoadListener.h"
#include "engine/core/Ref.h"
#include "game/ads/AdSdkMgr.h"

class AdSdkMgr::FullScreenVideoAdListener final : public Engine::FullScreenVideoLoadListener {
public:
    explicit FullScreenVideoAdListener(AdSdkMgr* wrapper) : mgr(wrapper) {}

    // Clears the loaded flag and the advert; the loading flag stays set until the timer ends.
    void OnError(int code, const std::string& message) override;
    // Attaches a new interaction listener, keeps the advert, sets the loaded and ready flags and
    // completes the loading timer at once.
    void OnFullScreenVideoAdLoad(std::shared_ptr<Engine::FullScreenVideoAd> ad) override;
    void OnExpressFullScreenVideoAdLoad(std::shared_ptr<Engine::FullScreenVideoAd>) override {}
    void OnFullScreenVideoCached() override;

    Engine::Ref<AdSdkMgr> mgr;
};
