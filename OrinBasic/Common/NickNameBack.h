#pragma once
// The service's confirmation of the player's nickname (the answer to GameRankNickName).
#include <string>

#include "OrinBasic/Common/JsonMessage.h"

namespace OrinBasic::Common {

class NickNameBack : public JsonMessage {
public:
    int32_t KindID = 1;
    std::string Machine;
    std::string NickName;

    const Engine::TypeInfo& MessageType() const override { return Engine::TypeOf<NickNameBack>(); }
    static void Reflect(Engine::TypeBuilder<NickNameBack>& t) {
        t.Name("NickNameBack")
            .Field("KindID", &NickNameBack::KindID)
            .Field("Machine", &NickNameBack::Machine)
            .Field("NickName", &NickNameBack::NickName);
    }
};

}  // namespace OrinBasic::Common
