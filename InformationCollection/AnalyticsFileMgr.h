#pragma once
// Analytics adapter that appends every event it receives as one JSON line to a file in the user
// data directory ($XDG_DATA_HOME/orin-chat/, else ~/.local/share/orin-chat/):
//   {"time":"2024-05-01 10:00:00","name":"GameStart","flags":5632}
// Its own service value is 0, so it receives every event. Record option "file" names the file
// (a plain file name; default "analytics.jsonl").
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "InformationCollection/ICMgrBase.h"

namespace InformationCollection {

class AnalyticsFileMgr : public ICMgrBase {
public:
    IcSdkEnum GetIcSdkEnum() override { return IcSdkEnum::All; }
    void Init(const ICConfigBase& iCConfigBase) override;
    void SendEvent(const std::string& key) override;
    void SendEvent(const std::string& key, const std::string& value) override;
    void SendEvent(const std::string& eventName,
                   const std::map<std::string, std::string>& dict) override;
    void BuyEvent(const std::string& commodityName, float price,
                  CurrencyEnum currencyEnum) override;
    void Close() override;

    // The file the events go to; empty when none could be opened.
    const std::string& path() const { return path_; }

private:
    void Write(nlohmann::json line);

    std::string path_;
    std::ofstream file_;
};

}  // namespace InformationCollection
