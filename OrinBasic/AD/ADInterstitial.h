#pragma once
// An interstitial: its close is a success. The network's completion flag is kept and not read.
#include "OrinBasic/AD/ADBase.h"

namespace OrinBasic::AD {

class ADInterstitial : public ADBase {
public:
    bool _complete = false;

    void PlayResult(bool complete) { _complete = complete; }

    void OnClose() override {
        ADBase::OnClose();
        __SendResult({});
    }
};

}  // namespace OrinBasic::AD
