#pragma once
// Local calendar date and time to the second, with the text form "YYYY-MM-DD HH:MM:SS".
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

struct DateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;

    std::string ToString() const;
    // Accepts exactly "YYYY-MM-DD HH:MM:SS" with a valid calendar date; anything else is empty.
    static std::optional<DateTime> Parse(std::string_view text);

    // Seconds since 1970-01-01 00:00:00 of the same calendar (no time zone applied).
    int64_t ToEpochSeconds() const;
    static DateTime FromEpochSeconds(int64_t seconds);
    DateTime AddSeconds(int64_t seconds) const {
        return FromEpochSeconds(ToEpochSeconds() + seconds);
    }

    static DateTime LocalNow();

    bool operator==(const DateTime&) const = default;
};

}  // namespace Engine
