#pragma once
// The advert unit kinds and the ad networks, with the names that class and resource names are
// built from ("OrinBasic.AD.ADMgr_" + network name, network name + "Config_Android").
#include <string>
#include <string_view>

namespace OrinBasic::AD {

enum class ADType {
    None = 0,
    RewardedVideo = 1,
    InterstitialVideo = 2,
    Interstitial = 3,
    Native = 4,
    Banner = 5
};

enum class ADMgrType {
    ADMOB = 0,
    AudienceNetwork = 1,
    Mintegral = 2,
    Union = 3,
    TopOn = 4,
    AD4399 = 5,
    IronSource = 6,
    EXTypeAD = 7,
    TencentAD = 8,
    JSAd = 9,
    Sunit = 10,
    Applove = 11,
};

// The network's member name ("TopOn"); "" for a number outside the list.
std::string_view ADMgrTypeName(ADMgrType type);
// The unit class kind of a unit kind ("ADRewardedVideo"); "" for None or a number outside.
std::string_view ADTypeClassName(ADType type);

}  // namespace OrinBasic::AD
