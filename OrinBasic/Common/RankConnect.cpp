/*
 * Turns leaderboard calls into messages on a shared NetMgr and turns the answers into state and
 * callbacks. The constructor registers one listener per answer kind, and the destructor removes
 * those that were accepted. Country and nickname are set locally when sent, then set again from
 * the service's answer.
 */
#include "OrinBasic/Common/RankConnect.h"

#include <cmath>

#include "OrinBasic/Common/CountryBack.h"
#include "OrinBasic/Common/GameRank.h"
#include "OrinBasic/Common/GameRankCountry.h"
#include "OrinBasic/Common/GameRankNickName.h"
#include "OrinBasic/Common/NetMgr.h"
#include "OrinBasic/Common/NickNameBack.h"
#include "OrinBasic/Common/PlayerRankDataQuest.h"
#include "engine/core/Log.h"

namespace OrinBasic::Common {

using OrinGame::Base::MessageID;

RankConnect::RankConnect(NetMgr& net, int32_t country, std::string nick)
    : nickName(std::move(nick)), countryID(country), net_(net) {
    // The listeners capture this, so they must not outlive the client; the result records whether
    // the destructor has to remove this one.
    ownsRank_ = net_.RegisterListener(MessageID::MainID_Game, MessageID::SubID_RankQuest,
                                      [this](const MaybeBytes& d) { RankQuestCallBack(d); });
    ownsCountry_ = net_.RegisterListener(MessageID::MainID_Game, MessageID::SubID_RankSendCountryID,
                                         [this](const MaybeBytes& d) { CountryBack(d); });
    ownsNickName_ = net_.RegisterListener(MessageID::MainID_Game, MessageID::SubID_RankSendNickName,
                                          [this](const MaybeBytes& d) { NickNameBack(d); });
}

RankConnect::~RankConnect() {
    if (ownsRank_) net_.UnRegisterListener(MessageID::MainID_Game, MessageID::SubID_RankQuest);
    if (ownsCountry_)
        net_.UnRegisterListener(MessageID::MainID_Game, MessageID::SubID_RankSendCountryID);
    if (ownsNickName_)
        net_.UnRegisterListener(MessageID::MainID_Game, MessageID::SubID_RankSendNickName);
}

void RankConnect::SendRequest(float value, int32_t type) {
    // Checked before the message is built, so NaN or infinity never reaches Send.
    if (!std::isfinite(value)) {
        Engine::Log::Error("RankConnect.SendRequest: the value " + std::to_string(value) +
                           " is not a finite number; nothing is reported");
        return;
    }
    GameRank message;
    message.NickName = nickName;
    message.RankType = type;
    message.Num = value;
    net_.Send(message);
}

void RankConnect::SendQuest(int32_t type) {
    // KindID and Machine keep the defaults the message type gives them.
    PlayerRankDataQuest message;
    message.rankType = type;
    net_.Quest(message);
}

void RankConnect::SendCountryID(int32_t country) {
    countryID = country;
    GameRankCountry message;
    message.CountryID = country;
    net_.Quest(message);
}

void RankConnect::SendNickname(std::string nick) {
    // The member is updated first, so a later SendRequest uses the new name even before the
    // service answers.
    nickName = std::move(nick);
    GameRankNickName message;
    message.NickName = nickName;
    net_.Quest(message);
}

void RankConnect::RankQuestCallBack(const MaybeBytes& data) {
    std::unique_ptr<GameRankList> list = JsonMessage::Deserialize<GameRankList>(data);
    // The list is freed when this method returns, so a callback that needs it longer must copy it.
    if (afterGetResult) afterGetResult(list.get());
}

void RankConnect::CountryBack(const MaybeBytes& data) {
    // An answer without a readable body changes nothing.
    auto back = JsonMessage::Deserialize<Common::CountryBack>(data);
    if (!back) return;
    countryID = back->CountryID;
    // The member is set before this move, which leaves back null; the callback therefore runs last
    // and sees both the new ID and the stored confirmation.
    lastCountryBack_ = std::move(back);
    if (changeCountry) changeCountry(countryID);
}

void RankConnect::NickNameBack(const MaybeBytes& data) {
    auto back = JsonMessage::Deserialize<Common::NickNameBack>(data);
    if (!back) return;
    nickName = back->NickName;
    lastNickNameBack_ = std::move(back);
    // Passes a reference to the member itself, so calling SendNickname inside the callback changes
    // the string it was given.
    if (changeNickName) changeNickName(nickName);
}

}  // namespace OrinBasic::Common
