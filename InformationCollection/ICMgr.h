#pragma once
// The analytics dispatcher: one instance for the run, on an object of its own named "ICMgr" that
// survives scene changes. Every event of the game comes here and is fanned out to the adapters
// whose service value the event's flags select. The adapters are created once, from the enabled
// configuration records in the resource folder "InformationCollection".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "InformationCollection/CurrencyEnum.h"
#include "InformationCollection/FunctionStruct.h"
#include "InformationCollection/FunctionStructEnum.h"
#include "InformationCollection/ICMgrBase.h"
#include "InformationCollection/IcSdkEnum.h"
#include "engine/core/ApplicationPause.h"
#include "engine/core/Component.h"

namespace InformationCollection {

class ICMgr : public Engine::Component, public Engine::IApplicationPauseHandler {
public:
    static ICMgr* _ins;

    // The single instance, created and initialised on the first call (in the current world).
    static ICMgr* Creat();

    std::vector<std::unique_ptr<ICMgrBase>> ICBases;

    std::string_view TypeName() const override { return "ICMgr"; }

    void SendEvent(const std::string& key, IcSdkEnum icSdkEnum);
    void SendEvent(const std::string& key, const std::string& value, IcSdkEnum icSdkEnum);
    void SendEvent(const std::string& eventName, const std::map<std::string, std::string>& dict,
                   IcSdkEnum icSdkEnum);
    void BuyEvent(const std::string& commodityName, float price, IcSdkEnum icSdkEnum,
                  CurrencyEnum currencyEnum);
    // Closes every adapter; runs when the application quits.
    void Close();
    // The application was paused or resumed: every adapter hears it.
    void OnApplicationPause(bool pause) override;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Init();
    void FiltrationSdk(const FunctionStruct& functionStruct, FunctionStructEnum functionStructEnum);
};

}  // namespace InformationCollection
