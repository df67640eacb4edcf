/*
 * Keeps the outcome names in one table, searched in both directions so that writing and parsing
 * agree.
 */
#include "engine/ads/AdOutcome.h"

#include <array>
#include <utility>

namespace Engine {
namespace {
constexpr std::array<std::pair<AdOutcome, std::string_view>, 4> kNames{{
    {AdOutcome::Complete, "complete"},
    {AdOutcome::NoReward, "no_reward"},
    {AdOutcome::Error, "error"},
    {AdOutcome::NoResult, "no_result"},
}};
}  // namespace

std::string_view AdOutcomeName(AdOutcome outcome) {
    for (auto& [o, name] : kNames)
        if (o == outcome) return name;
    return "complete";
}

// The match is exact, including case: "error" is found, "Error" gives an empty result.
std::optional<AdOutcome> ParseAdOutcome(std::string_view name) {
    for (auto& [o, n] : kNames)
        if (n == name) return o;
    return std::nullopt;
}

}  // namespace Engine
