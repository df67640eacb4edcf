#pragma once
// The (main, sub) ids of the statistics service's messages.
#include <cstdint>

namespace OrinGame::Base {

struct MessageID {
    static constexpr uint32_t MainID_User = 1;
    static constexpr uint32_t MainID_Game = 2;
    static constexpr uint32_t SubID_RankSend = 5;
    static constexpr uint32_t SubID_RankQuest = 6;
    static constexpr uint32_t SubID_RankSendCountryID = 7;
    static constexpr uint32_t SubID_RankSendNickName = 8;
};

}  // namespace OrinGame::Base
