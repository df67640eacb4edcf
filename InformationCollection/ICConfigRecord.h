#pragma once
// The configuration record as it is stored in content/InformationCollection/*.json:
//
//   {"isEnabled": true, "IcMgrPath": "InformationCollection.AnalyticsFileMgr",
//    "options": {"name": "text"}}
//
// The adapter class is named by the record rather than by a record class of its own, so one
// record type serves every adapter; each adapter reads the options it understands.
#include <map>
#include <string>

#include "InformationCollection/ICConfigBase.h"

namespace InformationCollection {

class ICConfigRecord : public ICConfigBase {
public:
    std::string className;
    std::map<std::string, std::string> options;

    const std::string& IcMgrPath() const override { return className; }
    // The option under `name`, or `fallback` when the record does not set it.
    std::string Option(const std::string& name, const std::string& fallback = "") const;

    static void Reflect(Engine::TypeBuilder<ICConfigRecord>& t) {
        t.Name("ICConfigRecord")
            .Base<ICConfigBase>()
            .Field("IcMgrPath", &ICConfigRecord::className)
            .Field("options", &ICConfigRecord::options);
    }
};

}  // namespace InformationCollection
