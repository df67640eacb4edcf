/*
 * Defines the ranking request as a JSON message: its fields carry defaults, Reflect names them for
 * serialization, and the MessageIDOf specialization ties the type to its message key.
 */
#pragma once
// Asks for the ranking of one RankType (note the lower-case member name).
#include <string>

#include "OrinBasic/Common/CommonTool.h"
#include "OrinBasic/Common/JsonMessage.h"
#include "OrinBasic/Common/MessageIDAttribute.h"
#include "OrinBasic/OrinGame/Base/MessageID.h"

namespace OrinBasic::Common {

class PlayerRankDataQuest : public JsonMessage {
public:
    int32_t KindID = 1;
    // Evaluated anew for each message constructed, so a sender need not fill it in.
    std::string Machine = CommonTool::GetMachineID();
    int32_t rankType = 1;

    const Engine::TypeInfo& MessageType() const override {
        return Engine::TypeOf<PlayerRankDataQuest>();
    }
    static void Reflect(Engine::TypeBuilder<PlayerRankDataQuest>& t) {
        t.Name("PlayerRankDataQuest")
            .Field("KindID", &PlayerRankDataQuest::KindID)
            .Field("Machine", &PlayerRankDataQuest::Machine)
            .Field("rankType", &PlayerRankDataQuest::rankType);
    }
};

// The same ID pair under which RankConnect listens for the answer.
template <>
inline constexpr MessageIDAttribute MessageIDOf<PlayerRankDataQuest>{
    OrinGame::Base::MessageID::MainID_Game, OrinGame::Base::MessageID::SubID_RankQuest};

}  // namespace OrinBasic::Common
