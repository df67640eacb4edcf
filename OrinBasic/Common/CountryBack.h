#pragma once
// The service's confirmation of the player's country (the answer to GameRankCountry).
#include <string>

#include "OrinBasic/Common/JsonMessage.h"

namespace OrinBasic::Common {

class CountryBack : public JsonMessage {
public:
    int32_t KindID = 1;
    std::string Machine;
    int32_t CountryID = 0;

    const Engine::TypeInfo& MessageType() const override { return Engine::TypeOf<CountryBack>(); }
    static void Reflect(Engine::TypeBuilder<CountryBack>& t) {
        t.Name("CountryBack")
            .Field("KindID", &CountryBack::KindID)
            .Field("Machine", &CountryBack::Machine)
            .Field("CountryID", &CountryBack::CountryID);
    }
};

}  // namespace OrinBasic::Common
