/*
 * Maps class names to factories and creates adapters from them. Registration, removal and creation
 * share one table, already filled with two adapters on first use. Creation tries the exact name,
 * then compares names without their namespace.
 */
#include "InformationCollection/ICMgrRegistry.h"

#include <map>

#include "InformationCollection/AnalyticsFileMgr.h"
#include "InformationCollection/AnalyticsTraceMgr.h"

namespace InformationCollection {
namespace {

using Table = std::map<std::string, ICMgrRegistry::Factory, std::less<>>;

// The table is a function-local static, so it is ready even when another file registers an adapter
// during static initialisation.
Table& Factories() {
    // The shipped adapters are named here rather than by static registrars, which a static
    // library would drop when nothing else references their object files.
    static Table table = {
        {"InformationCollection.AnalyticsFileMgr",
         [] { return std::make_unique<AnalyticsFileMgr>(); }},
        {"InformationCollection.AnalyticsTraceMgr",
         [] { return std::make_unique<AnalyticsTraceMgr>(); }},
    };
    return table;
}

std::string_view PlainName(std::string_view name) {
    // Either character ends the prefix, so both "A.B" and "A::B" give "B"; a name with neither is
    // returned whole.
    size_t cut = name.find_last_of(".:");
    return cut == std::string_view::npos ? name : name.substr(cut + 1);
}

}  // namespace

void ICMgrRegistry::Register(const std::string& className, Factory factory) {
    // An empty name or factory is ignored without a message, so Create never calls an empty
    // function.
    if (!className.empty() && factory) Factories()[className] = std::move(factory);
}

void ICMgrRegistry::Unregister(const std::string& className) {
    Factories().erase(className);
}

std::unique_ptr<ICMgrBase> ICMgrRegistry::Create(std::string_view className) {
    if (className.empty()) return nullptr;
    Table& table = Factories();
    if (auto it = table.find(className); it != table.end()) return it->second();
    std::string_view plain = PlainName(className);
    // The map is sorted by full name, so when several entries share a plain name the
    // alphabetically first one wins.
    for (auto& [name, factory] : table)
        if (PlainName(name) == plain) return factory();
    return nullptr;
}

}  // namespace InformationCollection
