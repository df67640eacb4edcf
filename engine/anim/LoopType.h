#pragma once

namespace Engine {

// How a looping tween goes round: Restart jumps back to the start value for every loop; Yoyo
// plays every second loop backwards, from the end value to the start value.
enum class LoopType { Restart, Yoyo };

}  // namespace Engine
