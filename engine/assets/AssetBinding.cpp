/*
 * Stores shared handles, ignoring null, and releases each on destruction, even when others still
 * own it.
 */
#include "engine/assets/AssetBinding.h"

#include "engine/assets/AssetHandle.h"

namespace Engine {

AssetBinding::~AssetBinding() {
    for (auto& handle : handles_)
        handle->Release();
}

void AssetBinding::Add(std::shared_ptr<AssetHandle> handle) {
    if (handle) handles_.push_back(std::move(handle));
}

}  // namespace Engine
