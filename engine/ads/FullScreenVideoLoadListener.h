#pragma once
// The outcome of one full-screen-video load: exactly one of OnError or OnFullScreenVideoAdLoad;
// an "express" load and a "cached" notice may also arrive.
#include <memory>
#include <string>

#include "engine/ads/FullScreenVideoAd.h"

namespace Engine {

class FullScreenVideoLoadListener {
public:
    virtual ~FullScreenVideoLoadListener() = default;

    virtual void OnError(int code, const std::string& message) = 0;
    virtual void OnFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) = 0;
    virtual void OnExpressFullScreenVideoAdLoad(std::shared_ptr<FullScreenVideoAd> ad) = 0;
    virtual void OnFullScreenVideoCached() = 0;
};

}  // namespace Engine
