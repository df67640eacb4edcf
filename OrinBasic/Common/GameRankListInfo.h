/*
 * Defines one ranking row as a reflected message of its own, so a list can hold rows by value.
 */
#pragma once
// One entry of a ranking list: an element of GameRankList.list.
#include <string>

#include "OrinBasic/Common/JsonMessage.h"

namespace OrinBasic::Common {

class GameRankListInfo : public JsonMessage {
public:
    int32_t Rank = 0;
    std::string NickName;
    float Num = 0;
    int32_t CountryID = 0;
    // Starts empty, unlike in GameRank, where the local machine ID is filled in.
    std::string Machine;

    const Engine::TypeInfo& MessageType() const override {
        return Engine::TypeOf<GameRankListInfo>();
    }
    static void Reflect(Engine::TypeBuilder<GameRankListInfo>& t) {
        t.Name("GameRankListInfo")
            .Field("Rank", &GameRankListInfo::Rank)
            .Field("NickName", &GameRankListInfo::NickName)
            .Field("Num", &GameRankListInfo::Num)
            .Field("CountryID", &GameRankListInfo::CountryID)
            .Field("Machine", &GameRankListInfo::Machine);
    }
};

}  // namespace OrinBasic::Common
