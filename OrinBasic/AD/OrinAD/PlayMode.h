#pragma once

namespace OrinBasic::AD::OrinAD {

// How a play unit goes through the adverts of its position.
enum class PlayMode { Order = 0, Random = 1 };

}  // namespace OrinBasic::AD::OrinAD
