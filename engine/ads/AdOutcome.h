#pragma once
// How a shown video ends when no player decides (headless runs, tests):
//   Complete  - the video plays to the end: complete, reward verified true, close
//               (full-screen: complete, close)
//   NoReward  - skipped: reward verified false, close (full-screen: skipped, close)
//   Error     - playback error, close
//   NoResult  - closed early: close only
// The setting `ads.outcome` names them "complete", "no_reward", "error", "no_result".
#include <optional>
#include <string_view>

namespace Engine {

enum class AdOutcome { Complete, NoReward, Error, NoResult };

std::string_view AdOutcomeName(AdOutcome outcome);
std::optional<AdOutcome> ParseAdOutcome(std::string_view name);

}  // namespace Engine
