#include "engine/assets/AssetLoadQueue.h"

#include "engine/assets/AssetHandle.h"

namespace Engine {

AssetLoadQueue::AssetLoadQueue(World& world) : world_(world) {
    world_.AddSystem(FramePhase::Input, this);
}

AssetLoadQueue::~AssetLoadQueue() {
    world_.RemoveSystem(this);
}

void AssetLoadQueue::Enqueue(std::shared_ptr<AssetHandle> handle) {
    handle->requestFrame_ = world_.frameTime().frames;
    pending_.push_back(std::move(handle));
}

void AssetLoadQueue::Tick(float) {
    // Only requests of an earlier frame complete; requests made by listeners (or by input
    // handled earlier in this frame) wait for the next one.
    uint64_t frame = world_.frameTime().frames;
    std::vector<std::shared_ptr<AssetHandle>> due;
    std::vector<std::shared_ptr<AssetHandle>> later;
    for (auto& h : pending_) {
        if (h->released()) continue;
        (h->requestFrame_ != frame ? due : later).push_back(std::move(h));
    }
    pending_ = std::move(later);
    for (auto& h : due)
        h->Complete();
}

}  // namespace Engine
