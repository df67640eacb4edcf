#pragma once
// One random skill of the sample configuration TalentCfg: an element "RandomSkill".
#include <cstdint>
#include <string>

#include "engine/core/Reflection.h"

namespace OrinBasic::Common::XmlToolExample {

struct RandomSkill {
    int32_t roleid = 0;
    int32_t kind = 0;
    std::string name;
    int32_t unlocked = 0;
    int32_t skillType = 0;
    std::string intrduce;
    std::string grade;

    static void Reflect(Engine::TypeBuilder<RandomSkill>& t) {
        t.Name("RandomSkill")
            .Field("roleid", &RandomSkill::roleid)
            .Field("kind", &RandomSkill::kind)
            .Field("name", &RandomSkill::name)
            .Field("unlocked", &RandomSkill::unlocked)
            .Field("skillType", &RandomSkill::skillType)
            .Field("intrduce", &RandomSkill::intrduce)
            .Field("grade", &RandomSkill::grade);
    }
};

}  // namespace OrinBasic::Common::XmlToolExample
