/*
 * Defines a message with a kind, machine ID and country number, described by Reflect and bound to
 * its own message ID pair.
 */
#pragma once
// Sets the player's country on the leaderboard service.
#include <string>

#include "OrinBasic/Common/CommonTool.h"
#include "OrinBasic/Common/JsonMessage.h"
#include "OrinBasic/Common/MessageIDAttribute.h"
#include "OrinBasic/OrinGame/Base/MessageID.h"

namespace OrinBasic::Common {

class GameRankCountry : public JsonMessage {
public:
    int32_t KindID = 1;
    std::string Machine = CommonTool::GetMachineID();
    int32_t CountryID = 0;

    // Overridden so that code holding only a JsonMessage still gets this class's field table.
    const Engine::TypeInfo& MessageType() const override {
        return Engine::TypeOf<GameRankCountry>();
    }
    static void Reflect(Engine::TypeBuilder<GameRankCountry>& t) {
        t.Name("GameRankCountry")
            .Field("KindID", &GameRankCountry::KindID)
            .Field("Machine", &GameRankCountry::Machine)
            .Field("CountryID", &GameRankCountry::CountryID);
    }
};

// Shares the main ID with GameRank; only the sub ID tells the two apart.
template <>
inline constexpr MessageIDAttribute MessageIDOf<GameRankCountry>{
    OrinGame::Base::MessageID::MainID_Game, OrinGame::Base::MessageID::SubID_RankSendCountryID};

}  // namespace OrinBasic::Common
