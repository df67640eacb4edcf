/*
 * Forwards each event to the engine trace under the name "analytics", choosing the fields by the
 * kind of event. The adapter keeps no state of its own and needs no set-up, so Init is empty. The
 * flags come from the base class, where the dispatcher stores them just before the call, so they
 * describe the event only while it is being delivered.
 */
#include "InformationCollection/AnalyticsTraceMgr.h"

#include "engine/core/Trace.h"

namespace InformationCollection {

void AnalyticsTraceMgr::Init(const ICConfigBase&) {}

void AnalyticsTraceMgr::SendEvent(const std::string& key) {
    Engine::Trace::Emit("analytics",
                        {{"name", key}, {"flags", static_cast<int32_t>(DeliveredFlags())}});
}

void AnalyticsTraceMgr::SendEvent(const std::string& key, const std::string& value) {
    Engine::Trace::Emit(
        "analytics",
        {{"name", key}, {"flags", static_cast<int32_t>(DeliveredFlags())}, {"value", value}});
}

void AnalyticsTraceMgr::SendEvent(const std::string& eventName,
                                  const std::map<std::string, std::string>& dict) {
    Engine::Trace::Emit(
        "analytics",
        {{"name", eventName}, {"flags", static_cast<int32_t>(DeliveredFlags())}, {"params", dict}});
}

void AnalyticsTraceMgr::BuyEvent(const std::string& commodityName, float price,
                                 CurrencyEnum currencyEnum) {
    // The currency goes out as its text code, so EUR appears as "EUR" and not as 2.
    Engine::Trace::Emit("analytics", {{"name", commodityName},
                                      {"flags", static_cast<int32_t>(DeliveredFlags())},
                                      {"price", price},
                                      {"currency", CurrencyName(currencyEnum)}});
}

}  // namespace InformationCollection
