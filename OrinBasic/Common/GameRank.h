/*
 * Defines a message that carries its own field table and is bound at compile time to a main and
 * sub message ID.
 */
#pragma once
// A score or star count reported under the player's nickname; sent without an answer.
#include <string>

#include "OrinBasic/Common/CommonTool.h"
#include "OrinBasic/Common/JsonMessage.h"
#include "OrinBasic/Common/MessageIDAttribute.h"
#include "OrinBasic/OrinGame/Base/MessageID.h"

namespace OrinBasic::Common {

class GameRank : public JsonMessage {
public:
    int32_t KindID = 1;
    // Fetched anew for each object constructed, unless an initializer replaces it.
    std::string Machine = CommonTool::GetMachineID();
    std::string NickName;
    int32_t RankType = 1;
    float Num = 0;

    const Engine::TypeInfo& MessageType() const override { return Engine::TypeOf<GameRank>(); }
    static void Reflect(Engine::TypeBuilder<GameRank>& t) {
        t.Name("GameRank")
            .Field("KindID", &GameRank::KindID)
            .Field("Machine", &GameRank::Machine)
            .Field("NickName", &GameRank::NickName)
            .Field("RankType", &GameRank::RankType)
            .Field("Num", &GameRank::Num);
    }
};

// This specialization must be visible before MessageIDOf<GameRank> is first used; inline lets
// several source files include it.
template <>
inline constexpr MessageIDAttribute MessageIDOf<GameRank>{
    OrinGame::Base::MessageID::MainID_Game, OrinGame::Base::MessageID::SubID_RankSend};

}  // namespace OrinBasic::Common
