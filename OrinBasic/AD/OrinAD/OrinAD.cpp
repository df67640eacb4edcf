/*
 * Fetches the advert list and its pictures over one channel and shares them with items and play
 * units. Both kinds of answer come back through OnData, told apart by the key: MainKey for the
 * list, the picture's address for a download. A decoded picture goes through GivePicture into the
 * listed items with that address, where play units find it. The position queries return the list's
 * own items, not copies, so a unit made earlier sees a texture set later; a unit made before the
 * list arrived gets an empty playlist.
 */
#include "OrinBasic/AD/OrinAD/OrinAD.h"

#include "OrinBasic/AD/OrinAD/AdvertList.h"
#include "OrinBasic/AD/OrinAD/PlayUnit_Order.h"
#include "OrinBasic/AD/OrinAD/PlayUnit_Random.h"
#include "OrinBasic/AD/OrinAD/RequestAdvertParams.h"
#include "engine/assets/PictureDecoder.h"
#include "engine/core/Log.h"

namespace OrinBasic::AD::OrinAD {

OrinAD::OrinAD(std::string url, std::string appid_, Common::WebChannel::Timeouts timeouts)
    : channle(timeouts), mainurl(std::move(url)), appid(std::move(appid_)) {
    QuestInfo();
}

void OrinAD::QuestInfo() {
    RequestAdvertParams params;
    params.PackageName = appid;
    channle.Send(mainurl, params.GetBytes(),
                 [this](const std::string& error, const Common::MaybeBytes& data) {
                     OnData(MainKey, error, data);
                 });
}

void OrinAD::OnData(const std::string& key, const std::string& error,
                    const Common::MaybeBytes& data) {
    if (key == MainKey) {
        if (!error.empty()) {
            Engine::Log::Error("OrinAD MainInfo Error:" + error);
            return;
        }
        std::unique_ptr<AdvertList> answer = Common::JsonMessage::Deserialize<AdvertList>(data);
        if (!answer) {
            Engine::Log::Error(
                "OrinAD MainInfo Error: the list answer cannot be read; the old "
                "list stays");
            return;
        }
        // New items start without textures, even for an address fetched before; DownImg refills
        // them from imgDic while something still holds the picture.
        Items items;
        for (GameAdvertInfo& info : answer->list)
            items.push_back(std::make_shared<OrinADItemStruct>(std::move(info)));
        adlist = std::move(items);
        return;
    }
    // Cleared before the error checks, so an address whose fetch or decoding failed can be asked
    // for again.
    imgstate[key] = false;
    if (!error.empty()) {
        Engine::Log::Error("OrinAD: the picture " + key + " cannot be fetched: " + error);
        return;
    }
    std::string problem;
    std::shared_ptr<Engine::Picture> picture =
        data ? Engine::PictureDecoder::DecodePngOrJpeg(data->data(), data->size(), problem)
             : nullptr;
    if (!picture) {
        Engine::Log::Error("OrinAD: the picture " + key + " is not used: " + problem);
        return;
    }
    picture->source = key;
    GivePicture(key, picture);
}

void OrinAD::GivePicture(const std::string& url,
                         const std::shared_ptr<const Engine::Picture>& picture) {
    // The map's hold is weak; the textures set below keep the picture alive. If no listed item has
    // this address, it is freed once its last other holder lets go.
    imgDic[url] = picture;
    if (!adlist) return;
    for (const auto& item : *adlist)
        if (item->ImgUrl() == url) item->texture = picture;
}

void OrinAD::DownAD(int32_t pos) {
    if (!adlist) {
        Engine::Log::Error("DownAD No Info");
        return;
    }
    // Two items may share an address: the second call then stops at imgstate, or is not made
    // because GivePicture already filled both.
    for (const auto& item : GetADByPos(pos))
        if (!item->texture) DownImg(item->ImgUrl());
}

void OrinAD::DownImg(const std::string& url) {
    if (auto it = imgDic.find(url); it != imgDic.end()) {
        if (std::shared_ptr<const Engine::Picture> kept = it->second.lock()) {
            GivePicture(url, kept);
            return;
        }
        // The last holder has let the picture go, so the entry is dead and the address is fetched
        // afresh.
        imgDic.erase(it);
    }
    if (imgstate[url]) return;
    // Set before Get, so an answer delivered inside that call would still leave the flag false;
    // set afterwards, it would block the address for good.
    imgstate[url] = true;
    channle.Get(url, [this, url](const std::string& error, const Common::MaybeBytes& data) {
        OnData(url, error, data);
    });
}

template <class Match>
OrinAD::Items OrinAD::Select(Match match) const {
    Items out;
    if (!adlist) return out;
    for (const auto& item : *adlist)
        if (match(*item)) out.push_back(item);
    return out;
}

OrinAD::Items OrinAD::GetADByPos(int32_t pos) const {
    return Select([pos](const OrinADItemStruct& i) { return i.Pos() == pos; });
}

OrinAD::Items OrinAD::GetADByImgUrl(const std::string& url) const {
    return Select([&url](const OrinADItemStruct& i) { return i.ImgUrl() == url; });
}

OrinAD::Items OrinAD::GetADByLinkUrl(const std::string& url) const {
    return Select([&url](const OrinADItemStruct& i) { return i.LinkUrl() == url; });
}

PlayUnit* OrinAD::CreatPlayer(int32_t pos, PlayMode pm, float dur) {
    std::unique_ptr<PlayUnit> unit;
    if (pm == PlayMode::Order)
        unit = std::make_unique<PlayUnit_Order>();
    else if (pm == PlayMode::Random)
        unit = std::make_unique<PlayUnit_Random>();
    if (!unit) {
        Engine::Log::Error("OrinAD.CreatPlayer: play mode " + std::to_string(static_cast<int>(pm)) +
                           " is neither Order (0) nor Random (1); no unit is made");
        return nullptr;
    }
    unit->Init(this, GetADByPos(pos), dur);
    // The vector may move its unique_ptrs as it grows, but the unit stays put, so the returned
    // pointer holds until OnUpdate erases the closed unit.
    playunitlist.push_back(std::move(unit));
    return playunitlist.back().get();
}

void OrinAD::OnUpdate() {
    channle.OnUpdate();
    // By index: a unit's OnPlay may create further units.
    for (size_t i = 0; i < playunitlist.size();) {
        // A unit that closes itself in OnPlay is erased on the next pass, not while its own code
        // is running. The index stays, as the next unit has moved into this slot.
        if (playunitlist[i]->closed) {
            playunitlist.erase(playunitlist.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        playunitlist[i]->OnUpdate();
        ++i;
    }
}

void OrinAD::ClearRes(int32_t pos) {
    for (const auto& item : GetADByPos(pos))
        item->texture.reset();
}

void OrinAD::ClearAllRes() {
    if (!adlist) return;
    for (const auto& item : *adlist)
        item->texture.reset();
}

}  // namespace OrinBasic::AD::OrinAD
