#pragma once
// The driver of a world's Delay cells: one per world, on the object "DelayMono".
#include <string_view>

#include "engine/core/Component.h"

namespace OrinBasic::Common {

class DelayMono final : public Engine::Component {
public:
    std::string_view TypeName() const override { return "DelayMono"; }

protected:
    void Update() override;
    void OnDestroy() override;
};

}  // namespace OrinBasic::Common
