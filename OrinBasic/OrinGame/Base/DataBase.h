#pragma once
// A base for service messages that carry the game kind, the platform type and this device's
// machine id. Derived messages reflect its fields first (TypeBuilder::Base<DataBase>).
#include <string>

#include "OrinBasic/Common/CommonTool.h"
#include "OrinBasic/Common/JsonMessage.h"

namespace OrinGame::Base {

class DataBase : public OrinBasic::Common::JsonMessage {
public:
    int32_t KindID = 1;
    int32_t TypeID = 1;
    std::string Machine = OrinBasic::Common::CommonTool::GetMachineID();

    static void Reflect(Engine::TypeBuilder<DataBase>& t) {
        t.Name("DataBase")
            .Field("KindID", &DataBase::KindID)
            .Field("TypeID", &DataBase::TypeID)
            .Field("Machine", &DataBase::Machine);
    }
};

}  // namespace OrinGame::Base
