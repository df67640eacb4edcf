/*
 * Builds an AdNetworkConfig from its defaults, replacing a field only when its key holds an
 * acceptable value. FromSettings wraps a Settings object in a lookup and passes it to FromLookup,
 * where the checks are made key by key. The parsers return an empty optional for a value they
 * cannot read; the caller then logs it through Bad and leaves the field alone, so one bad key does
 * not affect the others.
 */
#include "engine/ads/AdNetworkConfig.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace Engine {
namespace {

// The value is dumped as JSON, so text shows in quotes and "5" can be told from 5 in the log.
void Bad(std::string_view key, const nlohmann::json& value, std::string_view expected) {
    Log::Error("setting " + std::string(key) + " = " + value.dump() + " is not " +
               std::string(expected) + "; the simulated ad network keeps its default");
}

// Text must be a number to its last character: "0.5" gives 0.5, while "0.5s" stops after 3 of 4
// characters and is refused. "nan" and "inf" do parse, so callers check the range.
std::optional<double> AsNumber(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    if (!v.is_string()) return std::nullopt;
    const std::string& s = v.get_ref<const std::string&>();
    if (s.empty()) return std::nullopt;
    try {
        size_t used = 0;
        double d = std::stod(s, &used);
        if (used != s.size()) return std::nullopt;
        return d;
    } catch (const std::exception&) {
        // stod throws for text such as "abc" and for numbers out of range such as "1e999".
        return std::nullopt;
    }
}

std::optional<bool> AsBool(const nlohmann::json& v) {
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "true") return true;
        if (s == "false") return false;
    }
    return std::nullopt;
}

void ReadSeconds(const AdNetworkConfig::Lookup& lookup, std::string_view key, double& out) {
    auto v = lookup(key);
    if (!v) return;
    auto d = AsNumber(*v);
    // NaN would slip past the < 0 test, as comparisons with it are false; isfinite stops it and
    // infinity.
    if (!d || !std::isfinite(*d) || *d < 0) return Bad(key, *v, "a number of seconds (0 or more)");
    out = *d;
}

}  // namespace

bool AdNetworkConfig::IsDigitId(const std::string& text, size_t length) {
    // Taking unsigned char matters, because isdigit is undefined for negative char values.
    return text.size() == length &&
           std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

AdNetworkConfig AdNetworkConfig::FromLookup(const Lookup& lookup) {
    AdNetworkConfig c;
    if (auto v = lookup("ads.app_id")) {
        // Ids are text: a number would lose leading zeros.
        if (v->is_string() && IsDigitId(v->get<std::string>(), 7))
            c.appId = v->get<std::string>();
        else
            Bad("ads.app_id", *v, "a text of 7 decimal digits; initialisation will fail");
    } else {
        Log::Error("setting ads.app_id is missing (7 decimal digits); initialisation will fail");
    }
    if (auto v = lookup("ads.init_succeeds")) {
        if (auto b = AsBool(*v))
            c.initSucceeds = *b;
        else
            Bad("ads.init_succeeds", *v, "true or false");
    }
    ReadSeconds(lookup, "ads.init_delay", c.initDelay);
    ReadSeconds(lookup, "ads.load_delay", c.loadDelay);
    if (auto v = lookup("ads.fill_rate")) {
        auto d = AsNumber(*v);
        // NaN fails both comparisons, so no isfinite is needed here.
        if (d && *d >= 0 && *d <= 1)
            c.fillRate = *d;
        else
            Bad("ads.fill_rate", *v, "a number from 0 to 1");
    }
    if (auto v = lookup("ads.outcome")) {
        std::optional<AdOutcome> o;
        if (v->is_string()) o = ParseAdOutcome(v->get<std::string>());
        if (o)
            c.outcome = *o;
        else
            Bad("ads.outcome", *v, "one of complete, no_reward, error, no_result");
    }
    ReadSeconds(lookup, "ads.video_seconds", c.videoSeconds);
    ReadSeconds(lookup, "ads.skip_after", c.skipAfter);
    return c;
}

AdNetworkConfig AdNetworkConfig::FromSettings(const Settings& settings) {
    // Every value as text: the parsers above read numbers and flags from it.
    return FromLookup([&](std::string_view key) -> std::optional<nlohmann::json> {
        // An empty result is what makes FromLookup keep the default.
        if (!settings.Has(key)) return std::nullopt;
        return nlohmann::json(settings.GetString(key));
    });
}

}  // namespace Engine
