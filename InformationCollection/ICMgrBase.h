#pragma once
// One analytics adapter: the bridge from the dispatcher to one outside service. The dispatcher
// creates adapters by class name from their configuration records and hands each event to the
// adapters whose service value it selects.
#include <map>
#include <string>

#include "InformationCollection/CurrencyEnum.h"
#include "InformationCollection/ICConfigBase.h"
#include "InformationCollection/IcSdkEnum.h"

namespace InformationCollection {

class ICMgr;

class ICMgrBase {
public:
    virtual ~ICMgrBase() = default;

    virtual IcSdkEnum GetIcSdkEnum() = 0;
    virtual void Init(const ICConfigBase& iCConfigBase) = 0;
    virtual void SendEvent(const std::string& key) = 0;
    virtual void SendEvent(const std::string& key, const std::string& value) = 0;
    virtual void SendEvent(const std::string& eventName,
                           const std::map<std::string, std::string>& dict) = 0;
    virtual void BuyEvent(const std::string& commodityName, float price, CurrencyEnum currencyEnum);
    virtual void OnUpdate() {}
    virtual void Close() {}
    virtual void OnApplicationPause(bool pauseStatus);

protected:
    // The flags of the event being delivered right now, for adapters that record them.
    IcSdkEnum DeliveredFlags() const { return deliveredFlags_; }

private:
    friend class ICMgr;
    IcSdkEnum deliveredFlags_ = IcSdkEnum::All;
};

}  // namespace InformationCollection
