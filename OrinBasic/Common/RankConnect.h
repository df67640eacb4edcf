#pragma once
// The leaderboard service's client: it reports scores, sets the player's country and nickname,
// and asks for rankings, all through one NetMgr; the answers reach the optional callbacks. The
// service's confirmed country or nickname overwrites the one set locally when it arrives.
//
// The three answer keys (2,6), (2,7), (2,8) hold one listener each, so a second client on the
// same manager gets none of its own (the manager refuses and logs). A client removes only the
// listeners it installed when it goes away: destroying a second client leaves the first one's in
// place.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "OrinBasic/Common/CountryBack.h"
#include "OrinBasic/Common/GameRankList.h"
#include "OrinBasic/Common/IMessage.h"
#include "OrinBasic/Common/NickNameBack.h"

namespace OrinBasic::Common {

class NetMgr;

class RankConnect {
public:
    // `net` must outlive the client.
    RankConnect(NetMgr& net, int32_t country, std::string nick);
    ~RankConnect();
    RankConnect(const RankConnect&) = delete;
    RankConnect& operator=(const RankConnect&) = delete;

    // Reports `value` under the current nickname; fire and forget. A value that is not a finite
    // number is refused with one log line (JSON has no form for it).
    void SendRequest(float value, int32_t type = 1);
    void SendQuest(int32_t type);
    void SendCountryID(int32_t countryID);
    void SendNickname(std::string nickName);

    std::string nickName;
    int32_t countryID = 0;
    // Gets the list, or null for an answer without a (readable) body.
    std::function<void(const GameRankList*)> afterGetResult;
    std::function<void(int32_t)> changeCountry;
    std::function<void(const std::string&)> changeNickName;

    // The last confirmations as the service sent them (null before the first one).
    const Common::CountryBack* lastCountryBack() const { return lastCountryBack_.get(); }
    const Common::NickNameBack* lastNickNameBack() const { return lastNickNameBack_.get(); }

private:
    void RankQuestCallBack(const MaybeBytes& data);
    void CountryBack(const MaybeBytes& data);
    void NickNameBack(const MaybeBytes& data);

    NetMgr& net_;
    std::unique_ptr<Common::CountryBack> lastCountryBack_;
    std::unique_ptr<Common::NickNameBack> lastNickNameBack_;
    // Which of the three listeners this client installed.
    bool ownsRank_ = false, ownsCountry_ = false, ownsNickName_ = false;
};

}  // namespace OrinBasic::Common
