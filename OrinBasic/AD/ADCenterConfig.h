#pragma once
// The advert rule file: the units of several ad networks and the numbered rules that group them.
// Read from JSON whose members are the field names; a missing member leaves an empty list.
#include <string>
#include <vector>

#include "engine/core/Reflection.h"

namespace OrinBasic::AD {

struct ADCenterConfig {
    struct ADInfoItem {
        int Id = 0;         // unit number inside the file
        int ADMgrType = 0;  // the ad network
        std::string ADId;   // the network's unit id
        static void Reflect(Engine::TypeBuilder<ADInfoItem>& t) {
            t.Field("Id", &ADInfoItem::Id)
                .Field("ADMgrType", &ADInfoItem::ADMgrType)
                .Field("ADId", &ADInfoItem::ADId);
        }
    };
    struct RuleInfoItem {
        int Id = 0;
        std::vector<int> Ads;  // unit numbers, in order of preference
        float PlayDur = 0;     // seconds of cooldown after each play
        static void Reflect(Engine::TypeBuilder<RuleInfoItem>& t) {
            t.Field("Id", &RuleInfoItem::Id)
                .Field("Ads", &RuleInfoItem::Ads)
                .Field("PlayDur", &RuleInfoItem::PlayDur);
        }
    };

    std::vector<ADInfoItem> ADInfo;
    std::vector<RuleInfoItem> RuleInfo;

    void SetValue(const ADCenterConfig& d) {
        ADInfo = d.ADInfo;
        RuleInfo = d.RuleInfo;
    }

    static void Reflect(Engine::TypeBuilder<ADCenterConfig>& t) {
        t.Field("ADInfo", &ADCenterConfig::ADInfo).Field("RuleInfo", &ADCenterConfig::RuleInfo);
    }
};

}  // namespace OrinBasic::AD
