#pragma once
// A loaded advert as the ad network hands it to the game. The game owns it through a shared
// pointer; dropping the last pointer releases it like Dispose does. Notices for an advert that is
// gone are dropped by the network.
#include <cstdint>

namespace Engine {

class VideoAd {
public:
    virtual ~VideoAd() = default;

    // Unique per network run, for the trace and for tests.
    virtual uint64_t id() const = 0;
    // The advert covers the game until it is closed; notices go to the interaction listener.
    virtual void Show() = 0;
    // Releases the advert at the network; later calls and notices are ignored.
    virtual void Dispose() = 0;
};

}  // namespace Engine
