#pragma once
// One talent of the sample configuration TalentCfg: an element "Talent" with its attributes.
#include <cstdint>
#include <string>

#include "engine/core/Reflection.h"

namespace OrinBasic::Common::XmlToolExample {

struct Talent {
    int32_t Kind = 0;
    std::string SkillOpenGrade;
    std::string SkillSwitch;
    std::string IsFixedSkill;
    std::string FixedSkillID;
    std::string skillName;

    static void Reflect(Engine::TypeBuilder<Talent>& t) {
        t.Name("Talent")
            .Field("Kind", &Talent::Kind)
            .Field("SkillOpenGrade", &Talent::SkillOpenGrade)
            .Field("SkillSwitch", &Talent::SkillSwitch)
            .Field("IsFixedSkill", &Talent::IsFixedSkill)
            .Field("FixedSkillID", &Talent::FixedSkillID)
            .Field("skillName", &Talent::skillName);
    }
};

}  // namespace OrinBasic::Common::XmlToolExample
