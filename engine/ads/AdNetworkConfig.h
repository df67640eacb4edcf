#pragma once
// Settings of the simulated ad network, read from the `ads.*` settings:
//   ads.app_id               the application id at the network: 7 decimal digits
//   ads.init_succeeds        whether initialisation reports success (true/false)
//   ads.init_delay           seconds until the initialisation callback
//   ads.load_delay           seconds until a load reports its result
//   ads.fill_rate            0..1, share of loads that get an advert (0: every load fails); each
//                            load draws from the world's Random (setting random.seed)
//   ads.outcome              how a shown video ends without a player (see AdOutcome)
//   ads.video_seconds        length of a video
//   ads.skip_after           seconds after which a video can be skipped
// A bad value gets one log line naming the key and keeps the default. The slot ids
// (`ads.reward_unit_id`, `ads.interstitial_unit_id`) belong to the game, which passes them in
// each request.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/ads/AdOutcome.h"

namespace Engine {

class Settings;

struct AdNetworkConfig {
    std::string appId;
    bool initSucceeds = true;
    double initDelay = 0.5;
    double loadDelay = 1.0;
    double fillRate = 1.0;
    AdOutcome outcome = AdOutcome::Complete;
    double videoSeconds = 15.0;
    double skipAfter = 5.0;
    // What a verified reward reports; the game only logs them.
    int rewardAmount = 1;
    std::string rewardName = "reward";

    static AdNetworkConfig FromSettings(const Settings& settings);
    // The same from any source of setting values: `lookup` returns the value of a key, or null
    // when the key is not set. Numbers and flags may also come as text ("0.5", "true"), the form
    // a command-line override has.
    using Lookup = std::function<std::optional<nlohmann::json>(std::string_view key)>;
    static AdNetworkConfig FromLookup(const Lookup& lookup);

    // True when `text` is exactly `length` decimal digits.
    static bool IsDigitId(const std::string& text, size_t length);
};

}  // namespace Engine
