#pragma once
// A network for the ad framework's tests, registered by name as "TopOn": its manager reads the
// unit list "TopOnConfig_Android" from the content folder like any network; its units count the
// loads and plays asked of them and answer only when the test makes them (Answer, Close ...).
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OrinBasic/AD/ADBanner.h"
#include "OrinBasic/AD/ADInterstitial.h"
#include "OrinBasic/AD/ADMgr.h"
#include "OrinBasic/AD/ADRewardedVideo.h"
#include "engine/core/NamedFactories.h"

namespace OrinBasic::AD::test {

// What the test network's units were asked to do, by unit id.
struct TestNetworkLog {
    std::map<std::string, int> loads;
    std::map<std::string, int> plays;
    std::map<std::string, ADBase*> units;  // the latest unit made for each id
};

inline TestNetworkLog& NetworkLog() {
    static TestNetworkLog log;
    return log;
}

template <class Kind>
class TestUnit final : public Kind {
protected:
    void __LoadInner() override {
        ++NetworkLog().loads[this->Id()];
        NetworkLog().units[this->Id()] = this;
    }
    void __PlayInner() override { ++NetworkLog().plays[this->Id()]; }
};

inline void RegisterTestNetwork() {
    using Engine::NamedFactories;
    NetworkLog() = {};
    NamedFactories<ADMgr>::Register("OrinBasic.AD.ADMgr_TopOn",
                                    [] { return std::make_unique<ADMgr>(); });
    NamedFactories<ADBase>::Register("OrinBasic.AD.ADRewardedVideo_TopOn",
                                     [] { return std::make_unique<TestUnit<ADRewardedVideo>>(); });
    NamedFactories<ADBase>::Register("OrinBasic.AD.ADInterstitial_TopOn",
                                     [] { return std::make_unique<TestUnit<ADInterstitial>>(); });
    NamedFactories<ADBase>::Register("OrinBasic.AD.ADBanner_TopOn",
                                     [] { return std::make_unique<TestUnit<ADBanner>>(); });
}

inline void UnregisterTestNetwork() {
    using Engine::NamedFactories;
    NamedFactories<ADMgr>::Unregister("OrinBasic.AD.ADMgr_TopOn");
    for (const char* kind : {"ADRewardedVideo", "ADInterstitial", "ADBanner"})
        NamedFactories<ADBase>::Unregister(std::string("OrinBasic.AD.") + kind + "_TopOn");
}

// The unit the test network made last for `id`; null when none.
inline ADBase* Unit(const std::string& id) {
    auto it = NetworkLog().units.find(id);
    return it == NetworkLog().units.end() ? nullptr : it->second;
}

}  // namespace OrinBasic::AD::test
