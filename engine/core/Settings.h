#pragma once
// Settings: service addresses, ad ids and other values that are not written in code. Read from
// `<content>/settings.json`, a flat JSON object of dotted keys to strings, numbers or booleans
//   {"stats.base_url": "http://127.0.0.1:8080", "ads.fill": 1.0}
// and overridable on the command line (`--set stats.base_url=http://10.0.0.2:8080`). An override
// wins over the file whatever the order of Load and Override; a player's choice lies between.
//
// Values are outside input: a malformed file gives one log line and no file values; a value that
// does not read as the kind asked for gives one log line (once per key and kind) and the caller's
// default. The app's settings are a per-world service:
//   World::Current()->Service<Settings>().GetString("stats.base_url", "")
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace Engine {

class Settings final : public WorldService {
public:
    Settings() = default;
    explicit Settings(World&) {}

    // Replaces the file values with the members of `root`, the parsed settings file `source`
    // (named in log lines; the app reads it through ContentFile, which refuses anything but a
    // plain JSON file). False, with one log line, when `root` is not an object (then no file
    // values remain); entries that are not a string, number or boolean are logged and skipped.
    bool Load(const nlohmann::json& root, const std::string& source);
    // `value` is text; the Get functions read it as the kind they are asked for.
    void Override(std::string_view key, std::string_view value);
    // The player's own choice of a value (the game keeps it in the save and sets it at start and
    // whenever the player changes it): it wins over the file and loses to an override, so a
    // `--set` on the command line still decides for the run.
    void SetPlayerChoice(std::string_view key, std::string_view value);

    bool Has(std::string_view key) const;
    // The keys the loaded file defines, sorted (overrides not included).
    std::vector<std::string> FileKeys() const;
    std::string GetString(std::string_view key, std::string_view defaultValue = "") const;
    int GetInt(std::string_view key, int defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0) const;
    // true/false; also the texts "true", "false", "1", "0" and the numbers 1 and 0.
    bool GetBool(std::string_view key, bool defaultValue = false) const;

private:
    const nlohmann::json* Find(std::string_view key) const;
    void Malformed(std::string_view key, const nlohmann::json& value, const char* expected,
                   const std::string& defaultText) const;

    std::string source_;  // the loaded file, for log lines
    std::map<std::string, nlohmann::json, std::less<>> file_;
    std::map<std::string, nlohmann::json, std::less<>> choices_;
    std::map<std::string, nlohmann::json, std::less<>> overrides_;
};

}  // namespace Engine
