/*
 * Defines a JSON request with three reflected fields and binds it to the (main, sub) pair that
 * NetMgr reads when the message is sent.
 */
#pragma once
// Sets the player's nickname on the leaderboard service.
#include <string>

#include "OrinBasic/Common/CommonTool.h"
#include "OrinBasic/Common/JsonMessage.h"
#include "OrinBasic/Common/MessageIDAttribute.h"
#include "OrinBasic/OrinGame/Base/MessageID.h"

namespace OrinBasic::Common {

class GameRankNickName : public JsonMessage {
public:
    int32_t KindID = 1;
    // Filled in at construction, so a sender has only NickName left to set.
    std::string Machine = CommonTool::GetMachineID();
    std::string NickName;

    const Engine::TypeInfo& MessageType() const override {
        return Engine::TypeOf<GameRankNickName>();
    }
    static void Reflect(Engine::TypeBuilder<GameRankNickName>& t) {
        t.Name("GameRankNickName")
            .Field("KindID", &GameRankNickName::KindID)
            .Field("Machine", &GameRankNickName::Machine)
            .Field("NickName", &GameRankNickName::NickName);
    }
};

// Has to be visible where the message is sent, because the unspecialised MessageIDOf is undeclared
// and fails NetMgr's static_assert.
template <>
inline constexpr MessageIDAttribute MessageIDOf<GameRankNickName>{
    OrinGame::Base::MessageID::MainID_Game, OrinGame::Base::MessageID::SubID_RankSendNickName};

}  // namespace OrinBasic::Common
