#pragma once
// Easing curves: how a tween's progress (0 at the start, 1 at the end) maps to the share of the way
// from the start value to the end value. Every curve maps 0 to 0 and 1 to 1 exactly; the Back
// curves overshoot in between.
#include <string_view>

namespace Engine {

enum class Ease {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InOutSine,
    InBack,
    OutBack,
};

// `t` is clamped to 0..1.
float EaseValue(Ease ease, float t);
std::string_view EaseName(Ease ease);

}  // namespace Engine
