#pragma once
// Analytics adapter that appends every event it receives as one JSON line to a file:
//   {"time":"2024-05-01 10:00:00","name":"GameStart","flags":5632}
// Its own service value is 0, so it receives every event. The file is the setting
// `analytics.file` of the current world; the app sets it to analytics.jsonl beside the save file
// unless the settings name one, and to "" for an in-memory save. Without the setting, or with
// an empty one, the adapter writes nothing (so a world of a test never writes to a user folder).
// Every write is checked: after a failed one the adapter logs once and writes nothing more.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "InformationCollection/ICMgrBase.h"

namespace InformationCollection {

class AnalyticsFileMgr : public ICMgrBase {
public:
    static constexpr const char* kFileSetting = "analytics.file";

    IcSdkEnum GetIcSdkEnum() override { return IcSdkEnum::All; }
    void Init(const ICConfigBase& iCConfigBase) override;
    void SendEvent(const std::string& key) override;
    void SendEvent(const std::string& key, const std::string& value) override;
    void SendEvent(const std::string& eventName,
                   const std::map<std::string, std::string>& dict) override;
    void BuyEvent(const std::string& commodityName, float price,
                  CurrencyEnum currencyEnum) override;
    void Close() override;

    // The file the events go to; empty when there is none.
    const std::string& path() const { return path_; }

private:
    void Write(nlohmann::json line);

    std::string path_;
    std::ofstream file_;
};

}  // namespace InformationCollection
