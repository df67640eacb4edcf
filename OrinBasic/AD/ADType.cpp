/*
 * Maps network and unit kind values to the text from which class and resource names are composed.
 */
#include "OrinBasic/AD/ADType.h"

namespace OrinBasic::AD {

std::string_view ADMgrTypeName(ADMgrType type) {
    // The order must follow the enum's values, since the value is the index: TopOn is 4 and
    // names[4] is "TopOn". A value of 12 or -1 gives an empty name.
    static constexpr std::string_view names[] = {
        "ADMOB",      "AudienceNetwork", "Mintegral", "Union", "TopOn", "AD4399",
        "IronSource", "EXTypeAD",        "TencentAD", "JSAd",  "Sunit", "Applove"};
    const int index = static_cast<int>(type);
    if (index < 0 || index >= static_cast<int>(std::size(names))) return {};
    return names[index];
}

std::string_view ADTypeClassName(ADType type) {
    switch (type) {
        case ADType::RewardedVideo:
            return "ADRewardedVideo";
        case ADType::InterstitialVideo:
            return "ADInterstitialVideo";
        case ADType::Interstitial:
            return "ADInterstitial";
        case ADType::Native:
            return "ADNative";
        case ADType::Banner:
            return "ADBanner";
        case ADType::None:
            break;
    }
    return {};
}

}  // namespace OrinBasic::AD
