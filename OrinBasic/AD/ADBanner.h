#pragma once
// A banner: while shown it fetches a replacement at once and changes to it every minSwithDur
// seconds plus the load's time. Showing and closing report success.
#include <string>

#include "OrinBasic/AD/ADBase.h"

namespace OrinBasic::AD {

class ADBanner : public ADBase {
public:
    float minSwithDur = 10;
    float swithTimer = 0;

    // Takes the banner down.
    virtual void Close() { OnClose(); }
    // Shows the advert loaded last (the next in the rotation).
    virtual void RefreshAD() { Play(); }

    void __OnUpdate() override;
    void OnLoadOver(const std::string& error) override;
    void OnShow() override { __SendResult({}); }
    void OnClose() override {
        ADBase::OnClose();
        __SendResult({});
    }
};

}  // namespace OrinBasic::AD
