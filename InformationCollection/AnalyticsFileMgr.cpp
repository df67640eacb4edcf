#include "InformationCollection/AnalyticsFileMgr.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "InformationCollection/ICConfigRecord.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace InformationCollection {
namespace {

std::filesystem::path UserDataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg) return std::filesystem::path(xdg) / "orin-chat";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home && *home ? home : ".") / ".local" / "share" / "orin-chat";
}

// The record's file name must stay inside the data directory.
bool IsPlainFileName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of("/\\") == std::string::npos;
}

}  // namespace

void AnalyticsFileMgr::Init(const ICConfigBase& iCConfigBase) {
    std::string name = "analytics.jsonl";
    if (auto* record = dynamic_cast<const ICConfigRecord*>(&iCConfigBase))
        name = record->Option("file", name);
    if (!IsPlainFileName(name)) {
        Engine::Log::Error("analytics: option \"file\" of adapter AnalyticsFileMgr is '" + name +
                           "'; it must be a plain file name inside the user data directory. "
                           "The adapter writes nothing");
        return;
    }
    std::filesystem::path dir = UserDataDir();
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::string path = (dir / name).string();
    file_.open(path, std::ios::out | std::ios::app);
    if (!file_) {
        Engine::Log::Error("analytics: cannot open '" + path +
                           "' for appending; check that the user data directory is writable. "
                           "The adapter writes nothing");
        return;
    }
    path_ = path;
}

void AnalyticsFileMgr::Write(nlohmann::json line) {
    if (!file_.is_open()) return;
    nlohmann::json out = {{"time", Engine::Time::LocalNowText()}};
    for (auto& [k, v] : line.items())
        out[k] = v;
    file_ << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    file_.flush();
}

void AnalyticsFileMgr::SendEvent(const std::string& key) {
    Write({{"name", key}, {"flags", static_cast<int32_t>(DeliveredFlags())}});
}

void AnalyticsFileMgr::SendEvent(const std::string& key, const std::string& value) {
    Write({{"name", key}, {"flags", static_cast<int32_t>(DeliveredFlags())}, {"value", value}});
}

void AnalyticsFileMgr::SendEvent(const std::string& eventName,
                                 const std::map<std::string, std::string>& dict) {
    Write(
        {{"name", eventName}, {"flags", static_cast<int32_t>(DeliveredFlags())}, {"params", dict}});
}

void AnalyticsFileMgr::BuyEvent(const std::string& commodityName, float price,
                                CurrencyEnum currencyEnum) {
    Write({{"name", commodityName},
           {"flags", static_cast<int32_t>(DeliveredFlags())},
           {"price", price},
           {"currency", CurrencyName(currencyEnum)}});
}

void AnalyticsFileMgr::Close() {
    if (file_.is_open()) file_.close();
}

}  // namespace InformationCollection
