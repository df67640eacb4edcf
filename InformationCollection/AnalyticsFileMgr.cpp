/*
 * Appends analytics events to a text file, one JSON object per line. Init must run first: it opens
 * the file named by a setting of the current world, and without a world, a path or a successful
 * open the stream stays closed and later events are dropped. The event methods only build the
 * fields and pass them to Write, which adds the local time and checks the result. The open state
 * of the stream is thus the on/off switch for the whole adapter.
 */
#include "InformationCollection/AnalyticsFileMgr.h"

#include <cerrno>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace InformationCollection {

void AnalyticsFileMgr::Init(const ICConfigBase&) {
    Engine::World* world = Engine::World::Current();
    if (!world) return;
    const std::string path = world->Service<Engine::Settings>().GetString(kFileSetting, "");
    if (path.empty()) return;
    file_.open(path, std::ios::out | std::ios::app);
    if (!file_) {
        Engine::Log::Error("analytics: cannot open '" + path + "' for appending (" +
                           std::strerror(errno) + "); check that its folder exists and is " +
                           "writable, or set " + kFileSetting + ". The adapter writes nothing");
        return;
    }
    // Stored only after a successful open, so path() stays empty when nothing can be written.
    path_ = path;
}

void AnalyticsFileMgr::Write(nlohmann::json line) {
    if (!file_.is_open()) return;
    nlohmann::json out = {{"time", Engine::Time::LocalNowText()}};
    for (auto& [k, v] : line.items())
        out[k] = v;
    // Text that is not valid UTF-8 gets replacement characters here; the default handler would
    // throw.
    file_ << out.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushing pushes the line out of the buffer, so a failed write shows in the check below and
    // not some events later.
    file_.flush();
    if (file_) return;
    // Read before close(), which may change errno.
    const std::string reason = std::strerror(errno);
    // Closing makes the first check of later calls return, which keeps the error to one log entry.
    file_.close();
    Engine::Log::Error("analytics: cannot write to '" + path_ + "' (" + reason +
                       "); the adapter writes nothing more this run");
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
    // The float is widened to double, so a price of 1.99f is written as 1.9900000095367432.
    Write({{"name", commodityName},
           {"flags", static_cast<int32_t>(DeliveredFlags())},
           {"price", price},
           {"currency", CurrencyName(currencyEnum)}});
}

void AnalyticsFileMgr::Close() {
    if (file_.is_open()) file_.close();
}

}  // namespace InformationCollection
