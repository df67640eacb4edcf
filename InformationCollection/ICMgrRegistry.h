#pragma once
// Adapter factories by class name. The dispatcher creates the adapter a configuration record
// names through this table; the adapters shipped with the game are registered from the start, and
// a game or a test may register more before the dispatcher is created.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "InformationCollection/ICMgrBase.h"

namespace InformationCollection {

class ICMgrRegistry {
public:
    using Factory = std::function<std::unique_ptr<ICMgrBase>()>;

    // Registers `factory` under `className` ("InformationCollection.AnalyticsFileMgr"); a later
    // registration under the same name replaces the earlier one.
    static void Register(const std::string& className, Factory factory);
    static void Unregister(const std::string& className);

    // The adapter for `className`: looked up by the full name first, then by the plain class name
    // after the last "." or "::". Null when neither is registered.
    static std::unique_ptr<ICMgrBase> Create(std::string_view className);
};

}  // namespace InformationCollection
