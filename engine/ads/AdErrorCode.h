#pragma once
// Error codes the network passes to OnError of a load listener.
namespace Engine {

enum AdErrorCode : int {
    kAdErrorNotInitialised = 1,  // a load before the network reported a successful start
    kAdErrorBadSlotId = 2,       // the slot id is not a 9-digit decimal string
    kAdErrorNoFill = 3,          // the network had no advert for the slot
};

}  // namespace Engine
