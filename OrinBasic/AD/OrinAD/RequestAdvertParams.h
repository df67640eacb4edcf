#pragma once
// The list request: the app whose adverts are asked for.
#include <string>

#include "OrinBasic/Common/JsonMessage.h"

namespace OrinBasic::AD::OrinAD {

class RequestAdvertParams : public Common::JsonMessage {
public:
    std::string PackageName;

    const Engine::TypeInfo& MessageType() const override {
        return Engine::TypeOf<RequestAdvertParams>();
    }
    static void Reflect(Engine::TypeBuilder<RequestAdvertParams>& t) {
        t.Name("RequestAdvertParams").Field("PackageName", &RequestAdvertParams::PackageName);
    }
};

}  // namespace OrinBasic::AD::OrinAD
