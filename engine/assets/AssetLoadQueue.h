#pragma once
// Per-world service that completes asynchronous asset loads (AssetLoader.h) in the input phase
// of the frame after they were asked for.
#include <memory>
#include <vector>

#include "engine/core/World.h"

namespace Engine {

class AssetHandle;

class AssetLoadQueue final : public WorldService, public FrameSystem {
public:
    explicit AssetLoadQueue(World& world);
    ~AssetLoadQueue() override;

    void Enqueue(std::shared_ptr<AssetHandle> handle);
    size_t pending() const { return pending_.size(); }

    void Tick(float deltaTime) override;

private:
    World& world_;
    std::vector<std::shared_ptr<AssetHandle>> pending_;
};

}  // namespace Engine
