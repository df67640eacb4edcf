#pragma once
// The sample configuration: what a configuration class for ConfigMgr looks like. Its file is
// XML with the root element "TalentConfig" (see XmlTool for the shape):
//
//   <TalentConfig>
//     <RoleTalent><Talent Kind="1" SkillOpenGrade="3" ... skillName="冲刺"/></RoleTalent>
//     <Random><RandomSkill roleid="1" kind="2" name="火球" unlocked="0" .../></Random>
//   </TalentConfig>
//
//   auto talents = configMgr.Get<TalentCfg>();
#include <type_traits>
#include <vector>

#include "OrinBasic/Common/CfgAttribute.h"
#include "OrinBasic/Common/XmlToolExample/RandomSkill.h"
#include "OrinBasic/Common/XmlToolExample/Talent.h"
#include "engine/core/Reflection.h"

namespace OrinBasic::Common::XmlToolExample {

struct TalentCfg {
    static constexpr const char* kXmlRoot = "TalentConfig";

    std::vector<Talent> RoleTalent;
    std::vector<RandomSkill> Random;

    static CfgAttribute Cfg(std::type_identity<TalentCfg>) {
        return {"Assets/OrinBasic/ConfigTools/TalentConfig.xml"};
    }
    // Runs once the file is read; the sample needs nothing more.
    void Init() {}

    static void Reflect(Engine::TypeBuilder<TalentCfg>& t) {
        t.Name("TalentCfg")
            .Field("RoleTalent", &TalentCfg::RoleTalent)
            .Field("Random", &TalentCfg::Random);
    }
};

}  // namespace OrinBasic::Common::XmlToolExample
