#pragma once
// Configuration record of one analytics adapter, found in the resource folder
// "InformationCollection" at start-up. `IcMgrPath` names the adapter class to create.
#include <string>

#include "engine/core/Reflection.h"

namespace InformationCollection {

class ICConfigBase {
public:
    virtual ~ICConfigBase() = default;

    bool isEnabled = false;

    // Full class name of the adapter this record configures.
    virtual const std::string& IcMgrPath() const = 0;

    static void Reflect(Engine::TypeBuilder<ICConfigBase>& t) {
        t.Name("ICConfigBase").Field("isEnabled", &ICConfigBase::isEnabled);
    }
};

}  // namespace InformationCollection
