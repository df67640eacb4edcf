#pragma once
// A rewarded video: its close reports success only when the network said the reward was earned
// ("no play complete" otherwise).
#include "OrinBasic/AD/ADBase.h"

namespace OrinBasic::AD {

class ADRewardedVideo : public ADBase {
public:
    bool _complete = false;

    // The network's word on whether the viewer earned the reward.
    void PlayResult(bool complete) { _complete = complete; }

    void OnClose() override {
        if (!IsPlaying()) return;
        ADBase::OnClose();
        __SendResult(_complete ? std::string() : std::string("no play complete"));
        _complete = false;
    }
};

}  // namespace OrinBasic::AD
