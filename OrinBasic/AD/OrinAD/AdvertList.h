#pragma once
// The list service's answer: every advert of this app.
#include <vector>

#include "OrinBasic/AD/OrinAD/GameAdvertInfo.h"

namespace OrinBasic::AD::OrinAD {

class AdvertList : public Common::JsonMessage {
public:
    std::vector<GameAdvertInfo> list;

    const Engine::TypeInfo& MessageType() const override { return Engine::TypeOf<AdvertList>(); }
    static void Reflect(Engine::TypeBuilder<AdvertList>& t) {
        t.Name("AdvertList").Field("list", &AdvertList::list);
    }
};

}  // namespace OrinBasic::AD::OrinAD
