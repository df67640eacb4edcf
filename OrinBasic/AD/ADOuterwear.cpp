/*
 * Connects the center's wrappers to the units and managers behind them, and makes the wrapper that
 * fits a kind.
 */
#include "OrinBasic/AD/ADOuterwear.h"

#include "OrinBasic/AD/ADCenter.h"
#include "OrinBasic/AD/ADMgr.h"
#include "OrinBasic/AD/ADNative.h"

namespace OrinBasic::AD {

const std::string& ADOuterwear::ADId() const {
    // A static empty string gives the returned reference something lasting to refer to when there
    // is no unit.
    static const std::string none;
    return ADPlayer ? ADPlayer->Id() : none;
}

ADType ADOuterwear::ADType() const {
    // The kind comes from looking the id up in the network's config, not from the wrapper's class.
    return admgr ? admgr->GetADType(ADId()) : ADType::None;
}

void ADOuterwear_Native::Play() {
    // The parent node is handed over before the base Play starts the unit.
    if (auto* native = dynamic_cast<ADNative*>(ADPlayer.get()); native && adcenter)
        native->windowParent = adcenter->Data_Transform;
    ADOuterwear::Play();
}

std::unique_ptr<ADOuterwear> MakeOuterwear(OrinBasic::AD::ADType type) {
    switch (type) {
        case ADType::RewardedVideo:
            return std::make_unique<ADOuterwear_RewardedVideo>();
        case ADType::InterstitialVideo:
            return std::make_unique<ADOuterwear_InterstitialVideo>();
        case ADType::Interstitial:
            return std::make_unique<ADOuterwear_Interstitial>();
        case ADType::Native:
            return std::make_unique<ADOuterwear_Native>();
        case ADType::Banner:
            return std::make_unique<ADOuterwear_Banner>();
        case ADType::None:
            break;
    }
    return nullptr;
}

}  // namespace OrinBasic::AD
