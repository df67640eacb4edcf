/*
 * Start has to run before SendEvent can reach the dispatcher; without one SendEvent does nothing.
 */
#include "InformationCollection/Demo.h"

#include <map>
#include <string>

namespace InformationCollection {

void Demo::Start() {
    icMgr = ICMgr::Creat();
}

void Demo::SendEvent() {
    ICMgr* mgr = icMgr.Get();
    if (!mgr) return;
    mgr->SendEvent("Start", IcSdkEnum::All);
    mgr->SendEvent("LoginTime", "19:00", IcSdkEnum::All);
    mgr->BuyEvent("车", 30000, IcSdkEnum::All, CurrencyEnum::USD);
    mgr->SendEvent(
        "GameOver",
        std::map<std::string, std::string>{{"score", "9999"}, {"seconds", "56"}, {"map", "3"}},
        IcSdkEnum::All);
    mgr->SendEvent("GameTime", static_cast<IcSdkEnum>(1));
    // 6 is 2 + 4: adapters of value 2 and 4 match, as does one of value 0, but 6 & 1 is 0.
    mgr->SendEvent("GameTime", static_cast<IcSdkEnum>(6));
}

}  // namespace InformationCollection
