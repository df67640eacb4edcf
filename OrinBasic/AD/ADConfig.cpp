/*
 * Turns a network's config asset into lists that can be looked up by unit kind.
 */
#include "OrinBasic/AD/ADConfig.h"

#include "engine/assets/Resources.h"

namespace OrinBasic::AD {

// Returns the address of the member list itself, so a mark set on an entry stays in this record.
std::vector<ADConfig::ADStruct>* ADUnitListConfig::GetADInfo(ADType type) {
    switch (type) {
        case ADType::RewardedVideo:
            return &RewardedVideo;
        case ADType::InterstitialVideo:
            return &InterstitialVideo;
        case ADType::Interstitial:
            return &Interstitial;
        case ADType::Native:
            return &Native;
        case ADType::Banner:
            return &Banner;
        case ADType::None:
            break;
    }
    return nullptr;
}

std::unique_ptr<ADUnitListConfig> ADUnitListConfig::Load(std::string_view path) {
    std::shared_ptr<const ADUnitListConfig> record =
        Engine::Resources::Load<ADUnitListConfig>(path);
    // The loader hands out a shared const record; copying it keeps this manager's used marks out
    // of that record.
    return record ? std::make_unique<ADUnitListConfig>(*record) : nullptr;
}

}  // namespace OrinBasic::AD
