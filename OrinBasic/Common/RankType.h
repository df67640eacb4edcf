#pragma once
// What a ranking counts.
#include <cstdint>

namespace OrinBasic::Common {

enum class RankType : int32_t { Score = 1, Star = 2 };

}  // namespace OrinBasic::Common
