#pragma once
// The manager of one ad network: reads the network's unit list, makes units, drives them every
// frame and unloads the ones marked for it. Networks plug in by name: a manager class registered
// as "OrinBasic.AD.ADMgr_" + network name, and unit classes as "OrinBasic.AD.{kind}_{network}"
// (kind "ADRewardedVideo", "ADInterstitialVideo", "ADInterstitial", "ADNative" or "ADBanner"),
// both in Engine::NamedFactories. A network with no manager class has none (Creat gives null).
//
//   NamedFactories<ADMgr>::Register("OrinBasic.AD.ADMgr_TopOn", [] { return
//   std::make_unique<ADMgr>(); });
//   NamedFactories<ADBase>::Register("OrinBasic.AD.ADRewardedVideo_TopOn",
//                                    [] { return std::make_unique<MyRewardedVideo>(); });
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OrinBasic/AD/ADBase.h"
#include "OrinBasic/AD/ADConfig.h"
#include "OrinBasic/AD/ADType.h"

namespace OrinBasic::AD {

class ADMgr {
public:
    static constexpr const char* ADCLASSNAMEFORMAT = "OrinBasic.AD.{0}_{1}";

    virtual ~ADMgr();

    // (network type, unit kind, unit id, state): 0 load started, 1 loaded, 2 play started,
    // 3 result reported without error.
    std::function<void(int, int, const std::string&, int)> OnStatistic;
    ADMgrType m_type = ADMgrType::ADMOB;
    std::vector<std::shared_ptr<ADBase>> adItems;
    std::unique_ptr<ADConfig> adconfig;

    static std::unique_ptr<ADMgr> Creat(ADMgrType type);

    ADType GetADType(const std::string& id);
    // Makes a unit of `type` for the first unused entry of the network's list with unit id `id`
    // (any unused entry when `id` is empty) and starts loading it; null when there is no such
    // entry or the network has no unit class of that kind.
    std::shared_ptr<ADBase> CreatAD(ADType type, const std::string& id);
    void OnUpdate();
    void SendStatistic(int state, ADType adtype, const std::string& id);

    virtual void OnInit();
    virtual void Clear();
    virtual void OnApplicationPause(bool) {}

protected:
    std::shared_ptr<ADBase> OnCreatAD(ADType type);

private:
    std::optional<std::map<std::string, ADType>> TypeDic;
    std::map<ADType, bool> ADTypeCache;  // whether the network has a unit class of the kind
};

}  // namespace OrinBasic::AD
