#pragma once
// Addresses of the statistics service. Its base address (scheme, host and port) is the setting
// "stats.base_url" of content/settings.json, overridable with --set; nothing is written in code.
#include <string>
#include <vector>

class GameConst {
public:
    static constexpr int GameKind = 1;
    static constexpr int Platfrom = 1;

    // The base address followed by "/GameStatic.asmx/GameStaticData": where the message channel
    // posts its messages.
    static std::string GameDataUrl();
    // The advert-rule file addresses, formatted with GameKind, Platfrom and "Android":
    // base + "/Config/1/1/ADRuleCfg_Android.json". The game does not read them.
    static std::vector<std::string> ADCfgUrl();

    // The setting, without a trailing "/"; empty (with one log line) when it is not set.
    static std::string BaseUrl();
};
