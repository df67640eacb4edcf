/*
 * Looks up named settings in three layers of JSON values and converts the value found to the kind
 * the caller asks for. Load fills the file layer, while Override and SetPlayerChoice store text in
 * theirs. Every getter goes through Find, which picks the layer, and then converts. GetInt,
 * GetFloat and GetBool hand a value they cannot convert to Malformed for logging and return the
 * caller's default.
 */
#include "engine/core/Settings.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <optional>

#include "engine/core/Log.h"

namespace Engine {
namespace {

// Whole text as an int, or nothing ("12", "-3"; not "1.5", "12abc", " 1").
std::optional<int> ParseInt(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it cannot use, so "12abc" parses as 12 with `end`
    // short of the text's end. An out-of-range number sets `ec`.
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// from_chars also accepts "inf" and "nan"; the isfinite test turns those away.
std::optional<float> ParseFloat(const std::string& text) {
    float value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string> Settings::FileKeys() const {
    std::vector<std::string> keys;
    for (const auto& [key, value] : file_)
        keys.push_back(key);
    return keys;
}

bool Settings::Load(const nlohmann::json& root, const std::string& source) {
    // Cleared before the check, so a failed load leaves no values of an earlier file. Overrides
    // and player choices stay.
    file_.clear();
    source_ = source;
    if (!root.is_object()) {
        Log::Error("settings: '" + source +
                   "' is not a JSON object of keys to values; every setting has its default");
        return false;
    }
    for (auto& [key, value] : root.items()) {
        if (value.is_string() || value.is_number() || value.is_boolean()) {
            file_[key] = value;
        } else {
            Log::Error("settings: '" + source + "': '" + key +
                       "' must be a string, number or true/false; it was skipped");
        }
    }
    return true;
}

void Settings::Override(std::string_view key, std::string_view value) {
    overrides_[std::string(key)] = std::string(value);
}

void Settings::SetPlayerChoice(std::string_view key, std::string_view value) {
    choices_[std::string(key)] = std::string(value);
}

// The first layer holding the key decides, even if its value later fails to convert: a malformed
// override gives the caller's default, not the file's value. The pointer aims into the map, so use
// it before that layer changes.
const nlohmann::json* Settings::Find(std::string_view key) const {
    if (auto it = overrides_.find(key); it != overrides_.end()) return &it->second;
    if (auto it = choices_.find(key); it != choices_.end()) return &it->second;
    if (auto it = file_.find(key); it != file_.end()) return &it->second;
    return nullptr;
}

// True also for a value that a typed getter would reject.
bool Settings::Has(std::string_view key) const {
    return Find(key) != nullptr;
}

void Settings::Malformed(std::string_view key, const nlohmann::json& value, const char* expected,
                         const std::string& defaultText) const {
    // Repeats the layer order of Find; change both together, or the log names the wrong origin.
    std::string origin = overrides_.count(key) != 0 ? "--set"
                         : choices_.count(key) != 0 ? "the player's choice in the save"
                                                    : "'" + source_ + "'";
    Log::WarningOnce("settings: '" + std::string(key) + "' = " + value.dump() + " (from " + origin +
                     ") is not " + expected + "; using the default " + defaultText);
}

std::string Settings::GetString(std::string_view key, std::string_view defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (!value) return std::string(defaultValue);
    if (value->is_string()) return value->get<std::string>();
    return value->dump();  // numbers and booleans as written
}

int Settings::GetInt(std::string_view key, int defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (!value) return defaultValue;
    // Must come before is_number_integer, which is true for unsigned values too:
    // 18446744073709551615 read as int64_t would become -1 and pass the range check.
    if (value->is_number_unsigned()) {
        auto u = value->get<uint64_t>();
        if (u <= static_cast<uint64_t>(INT_MAX)) return static_cast<int>(u);
    } else if (value->is_number_integer()) {
        auto i = value->get<int64_t>();
        if (i >= INT_MIN && i <= INT_MAX) return static_cast<int>(i);
    } else if (value->is_number_float()) {
        double d = value->get<double>();
        // 3.0 gives 3, while 2.5 falls through to the warning. The range is tested before the cast
        // because casting an out-of-range double is undefined. The text "3.0" is refused by
        // ParseInt.
        if (d == std::floor(d) && d >= INT_MIN && d <= INT_MAX) return static_cast<int>(d);
    } else if (value->is_string()) {
        if (auto i = ParseInt(value->get<std::string>())) return *i;
    }
    Malformed(key, *value, "a whole number", std::to_string(defaultValue));
    return defaultValue;
}

float Settings::GetFloat(std::string_view key, float defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (!value) return defaultValue;
    if (value->is_number()) {
        double d = value->get<double>();
        // Tested after narrowing: 1e39 is finite as a double but not as a float.
        if (std::isfinite(static_cast<float>(d))) return static_cast<float>(d);
    } else if (value->is_string()) {
        if (auto f = ParseFloat(value->get<std::string>())) return *f;
    }
    char text[32];
    // to_chars writes the shortest exact form, such as 0.1, and no terminator, hence the end
    // pointer below.
    auto end = std::to_chars(text, text + sizeof text, defaultValue).ptr;
    Malformed(key, *value, "a number", std::string(text, end));
    return defaultValue;
}

bool Settings::GetBool(std::string_view key, bool defaultValue) const {
    const nlohmann::json* value = Find(key);
    if (!value) return defaultValue;
    if (value->is_boolean()) return value->get<bool>();
    // Only 0 and 1 pass; 2, -1 and 1.0 reach the warning.
    if (value->is_number_unsigned()) {
        auto u = value->get<uint64_t>();
        if (u == 0 || u == 1) return u == 1;
    } else if (value->is_string()) {
        const std::string& text = value->get_ref<const std::string&>();
        // Case matters: "True" is malformed.
        if (text == "true" || text == "1") return true;
        if (text == "false" || text == "0") return false;
    }
    Malformed(key, *value, "true or false", defaultValue ? "true" : "false");
    return defaultValue;
}

}  // namespace Engine
