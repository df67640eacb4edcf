#pragma once
// The maker's own adverts for its other apps. At construction it asks the list service for the
// adverts of `appid` (a JSON POST on a WebChannel of its own); positions are then served from the
// list: their items, their pictures downloaded on demand (PNG or JPEG, one download per address
// at a time, kept in their items until released), and play units that rotate them. The owner
// calls OnUpdate every frame.
//
// A list answer replaces the list; an error keeps the old one (logged). Before the first answer
// the position queries give nothing and DownAD logs "DownAD No Info".
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "OrinBasic/AD/OrinAD/OrinADItemStruct.h"
#include "OrinBasic/AD/OrinAD/PlayMode.h"
#include "OrinBasic/AD/OrinAD/PlayUnit.h"
#include "OrinBasic/Common/WebChannel.h"

namespace OrinBasic::AD::OrinAD {

class OrinAD {
public:
    static constexpr const char* MainKey = "Main";
    using Items = std::vector<std::shared_ptr<OrinADItemStruct>>;

    OrinAD(std::string url, std::string appid, Common::WebChannel::Timeouts timeouts = {});

    bool HaveInfo() const { return adlist.has_value(); }

    void QuestInfo();
    void DownAD(int32_t pos);
    // Downloads the picture at `url` unless it is at hand or already on its way.
    void DownImg(const std::string& url);
    Items GetADByPos(int32_t pos) const;
    Items GetADByImgUrl(const std::string& url) const;
    Items GetADByLinkUrl(const std::string& url) const;
    // A new rotation, not yet playing, of the items `pos` has now; null for an unknown mode.
    // The OrinAD owns it until it is closed.
    PlayUnit* CreatPlayer(int32_t pos, PlayMode pm, float dur);
    void OnUpdate();
    void ClearRes(int32_t pos);
    void ClearAllRes();

    Common::WebChannel channle;
    // Pictures by address while any item holds them, so one that is at hand is not fetched again.
    std::map<std::string, std::weak_ptr<const Engine::Picture>> imgDic;
    // True while a download of the address is on its way.
    std::map<std::string, bool> imgstate;
    std::optional<Items> adlist;
    std::vector<std::unique_ptr<PlayUnit>> playunitlist;
    std::string mainurl;
    std::string appid;

private:
    void OnData(const std::string& key, const std::string& error, const Common::MaybeBytes& data);
    void GivePicture(const std::string& url, const std::shared_ptr<const Engine::Picture>& picture);
    template <class Match>
    Items Select(Match match) const;
};

}  // namespace OrinBasic::AD::OrinAD
