#pragma once
// The mobile ad network as the game uses it: initialise once with a completion callback, fetch
// the advert-loading handle, ask for runtime permissions, then load, show and dispose adverts
// through the handle and the advert objects. Notices (completion, load results, playback) arrive
// on the main thread in frames, never inside the call that caused them.
//
// On a desktop there is no real network: the world's SimulatedAdNetwork stands in for it.
#include <string>

#include "engine/ads/AdLoadingHandle.h"
#include "engine/core/Delegate.h"

namespace Engine {

class AdNetwork {
public:
    using InitCallback = Delegate<void(bool success, const std::string& message)>;

    virtual ~AdNetwork() = default;

    // The callback arrives once per call.
    virtual void Initialise(InitCallback done) = 0;
    // The same handle on every call.
    virtual AdLoadingHandle& GetLoadingHandle() = 0;
    virtual void RequestPermissionIfNecessary() = 0;

    // The network of the current world; null when no world exists.
    static AdNetwork* Current();
};

}  // namespace Engine
