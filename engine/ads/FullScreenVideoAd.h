#pragma once
// A loaded full-screen video.
#include <memory>

#include "engine/ads/FullScreenVideoInteractionListener.h"
#include "engine/ads/VideoAd.h"

namespace Engine {

class FullScreenVideoAd : public VideoAd {
public:
    // Replaces any listener attached before; the advert keeps it while it exists.
    virtual void SetInteractionListener(
        std::shared_ptr<FullScreenVideoInteractionListener> listener) = 0;
};

}  // namespace Engine
