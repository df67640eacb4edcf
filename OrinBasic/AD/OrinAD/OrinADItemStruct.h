#pragma once
// One advert with its picture once downloaded. Items that show the same picture share it, so
// releasing one item's picture leaves the others'.
#include <functional>
#include <memory>
#include <string>

#include "OrinBasic/AD/OrinAD/GameAdvertInfo.h"
#include "engine/core/Picture.h"

namespace OrinBasic::AD::OrinAD {

class OrinADItemStruct {
public:
    explicit OrinADItemStruct(GameAdvertInfo info) : m_info(std::move(info)) {}

    int32_t Pos() const { return m_info.ClientType; }
    const std::string& ImgUrl() const { return m_info.ImgUrl; }
    const std::string& LinkUrl() const { return m_info.LinkUrl; }

    // Hands LinkUrl to `open` (the platform's browser) when it is an http or https address;
    // anything else (file:, intent:, javascript: ...) is refused with one log line. True when
    // it was handed over.
    bool OpenLink(const std::function<void(const std::string&)>& open) const;
    static bool IsWebAddress(const std::string& url);

    GameAdvertInfo m_info;
    std::shared_ptr<const Engine::Picture> texture;
};

}  // namespace OrinBasic::AD::OrinAD
