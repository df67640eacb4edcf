#pragma once
// The bridge to the device maker's support library. On a desktop there is no such library, so
// the bridge answers with fixed texts. It is a component on a scene object of its own, named
// "OrinSDK" and kept across scene changes, made on first use in the current world.
#include <string>

#include "engine/core/Component.h"

namespace OrinBasic::SDK {

class OrinSDK final : public Engine::Component {
public:
    // The bridge of the current world, made on first use; null without a world.
    static OrinSDK* Ins();

    std::string_view TypeName() const override { return "OrinSDK"; }
    std::string GetPhoneBrand() const { return "android_Unknow"; }
    std::string GetOperators() const { return "android_Unknow"; }

    ~OrinSDK() override;

protected:
    void OnDestroy() override;

private:
    static OrinSDK* ins_;
};

}  // namespace OrinBasic::SDK
