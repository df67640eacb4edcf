#pragma once
// One advert of the list: its position (placement), its picture and where it leads.
#include <string>

#include "OrinBasic/Common/JsonMessage.h"

namespace OrinBasic::AD::OrinAD {

class GameAdvertInfo : public Common::JsonMessage {
public:
    int32_t ClientType = 0;
    std::string ImgUrl;
    std::string LinkUrl;

    const Engine::TypeInfo& MessageType() const override {
        return Engine::TypeOf<GameAdvertInfo>();
    }
    static void Reflect(Engine::TypeBuilder<GameAdvertInfo>& t) {
        t.Name("GameAdvertInfo")
            .Field("ClientType", &GameAdvertInfo::ClientType)
            .Field("ImgUrl", &GameAdvertInfo::ImgUrl)
            .Field("LinkUrl", &GameAdvertInfo::LinkUrl);
    }
};

}  // namespace OrinBasic::AD::OrinAD
