#pragma once
// Holds asset handles for the object it sits on and releases them when the object is destroyed
// (AssetHandle::BindTo adds it). The release happens in the destructor, so it also covers objects
// that were never active.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace Engine {

class AssetHandle;

class AssetBinding final : public Component {
public:
    ~AssetBinding() override;
    std::string_view TypeName() const override { return "AssetBinding"; }

    void Add(std::shared_ptr<AssetHandle> handle);
    size_t count() const { return handles_.size(); }

private:
    std::vector<std::shared_ptr<AssetHandle>> handles_;
};

}  // namespace Engine
