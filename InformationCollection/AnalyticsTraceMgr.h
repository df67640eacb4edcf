#pragma once
// Analytics adapter that writes every event it receives to the automation trace:
//   {"ev":"analytics","name":"GameStart","flags":5632}
// Its own service value is 0, so it receives every event.
#include <string>

#include "InformationCollection/ICMgrBase.h"

namespace InformationCollection {

class AnalyticsTraceMgr : public ICMgrBase {
public:
    IcSdkEnum GetIcSdkEnum() override { return IcSdkEnum::All; }
    void Init(const ICConfigBase& iCConfigBase) override;
    void SendEvent(const std::string& key) override;
    void SendEvent(const std::string& key, const std::string& value) override;
    void SendEvent(const std::string& eventName,
                   const std::map<std::string, std::string>& dict) override;
    void BuyEvent(const std::string& commodityName, float price,
                  CurrencyEnum currencyEnum) override;
};

}  // namespace InformationCollection
