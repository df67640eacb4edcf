#pragma once
// One ad network's list of its advert units, by unit kind: the data asset a network's manager
// reads at start (resource network name + "Config_Android"). ADUnitListConfig is the form every
// network here uses: a record with one list per kind.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "OrinBasic/AD/ADType.h"
#include "engine/core/Reflection.h"

namespace OrinBasic::AD {

class ADConfig {
public:
    struct ADStruct {
        std::string adUnitId;
        bool used = false;  // set by a network's own code; unloading a unit clears it
        static void Reflect(Engine::TypeBuilder<ADStruct>& t) {
            t.Field("adUnitId", &ADStruct::adUnitId).Field("used", &ADStruct::used);
        }
    };

    virtual ~ADConfig() = default;
    // The units of a kind; null for a kind the network has none of.
    virtual std::vector<ADStruct>* GetADInfo(ADType type) = 0;
};

class ADUnitListConfig final : public ADConfig {
public:
    std::vector<ADStruct> RewardedVideo;
    std::vector<ADStruct> InterstitialVideo;
    std::vector<ADStruct> Interstitial;
    std::vector<ADStruct> Native;
    std::vector<ADStruct> Banner;

    std::vector<ADStruct>* GetADInfo(ADType type) override;

    // The record at resource path `path` ("EXTypeADConfig_Android"), as a copy the manager may
    // mark; null when there is none (a malformed one is logged by the loader).
    static std::unique_ptr<ADUnitListConfig> Load(std::string_view path);

    static void Reflect(Engine::TypeBuilder<ADUnitListConfig>& t) {
        t.Field("RewardedVideo", &ADUnitListConfig::RewardedVideo)
            .Field("InterstitialVideo", &ADUnitListConfig::InterstitialVideo)
            .Field("Interstitial", &ADUnitListConfig::Interstitial)
            .Field("Native", &ADUnitListConfig::Native)
            .Field("Banner", &ADUnitListConfig::Banner);
    }
};

}  // namespace OrinBasic::AD
