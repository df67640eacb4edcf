/*
 * Builds each address of the statistics service by appending a fixed path to one base, which is
 * read from the settings again on every call. Without a world or a value the base is empty, and
 * the builders return the bare path.
 */
#include "game/core/GameConst.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"

namespace {
constexpr const char* kBaseUrlKey = "stats.base_url";
}

std::string GameConst::BaseUrl() {
    Engine::World* world = Engine::World::Current();
    std::string base = world ? world->Service<Engine::Settings>().GetString(kBaseUrlKey) : "";
    if (base.empty()) {
        Engine::Log::WarningOnce(
            "GameConst: the setting \"stats.base_url\" is not set; add it to content/settings.json "
            "(\"http://host:port\") or pass --set stats.base_url=...; the statistics service "
            "cannot be reached");
        return base;
    }
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    return base;
}

std::string GameConst::GameDataUrl() {
    return BaseUrl() + "/GameStatic.asmx/GameStaticData";
}

std::vector<std::string> GameConst::ADCfgUrl() {
    return {BaseUrl() + "/Config/" + std::to_string(GameKind) + "/" + std::to_string(Platfrom) +
            "/ADRuleCfg_" + "Android" + ".json"};
}
