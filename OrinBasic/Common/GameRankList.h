/*
 * Defines a message holding the ranking entries in a vector, with the player's own values in
 * separate fields beside it.
 */
#pragma once
// A ranking list, with the player's own place (the answer to PlayerRankDataQuest).
#include <string>
#include <vector>

#include "OrinBasic/Common/GameRankListInfo.h"
#include "OrinBasic/Common/JsonMessage.h"

namespace OrinBasic::Common {

class GameRankList : public JsonMessage {
public:
    std::vector<GameRankListInfo> list;
    int32_t UserRank = 0;
    std::string UserNickName;
    float UserNum = 0;
    int32_t UserCountryID = 0;
    int32_t RankType = 1;

    const Engine::TypeInfo& MessageType() const override { return Engine::TypeOf<GameRankList>(); }
    // The registered names are separate strings, so renaming a member leaves its name here
    // unchanged, and a new member stays out until added.
    static void Reflect(Engine::TypeBuilder<GameRankList>& t) {
        t.Name("GameRankList")
            .Field("list", &GameRankList::list)
            .Field("UserRank", &GameRankList::UserRank)
            .Field("UserNickName", &GameRankList::UserNickName)
            .Field("UserNum", &GameRankList::UserNum)
            .Field("UserCountryID", &GameRankList::UserCountryID)
            .Field("RankType", &GameRankList::RankType);
    }
};

}  // namespace OrinBasic::Common
