#pragma once
// An interstitial video: its close is a success.
#include "OrinBasic/AD/ADBase.h"

namespace OrinBasic::AD {

class ADInterstitialVideo : public ADBase {
public:
    void OnClose() override {
        ADBase::OnClose();
        __SendResult({});
    }
};

}  // namespace OrinBasic::AD
