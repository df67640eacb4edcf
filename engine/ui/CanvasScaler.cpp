/*
 * Turns an output size into pixels per canvas unit, substituting defaults for unusable settings at
 * each call.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void CanvasScaler::SetMatchWidthOrHeight(float weight) {
    // Infinity becomes 0, not 1; clamp alone would let NaN through.
    matchWidthOrHeight_ = std::clamp(std::isfinite(weight) ? weight : 0.0f, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screen) const {
    if (uiScaleMode_ == ScaleMode::ConstantPixelSize)
        return scaleFactor_ > 0 && std::isfinite(scaleFactor_) ? scaleFactor_ : 1.0f;
    Vector2 ref = referenceResolution_;
    // Negated comparisons catch NaN too; the logarithms below need positive ratios.
    if (!(ref.x > 0) || !(ref.y > 0) || !(screen.x > 0) || !(screen.y > 0)) return 1.0f;
    float match =
        std::clamp(std::isfinite(matchWidthOrHeight_) ? matchWidthOrHeight_ : 0.0f, 0.0f, 1.0f);
    float logWidth = std::log2(screen.x / ref.x);
    float logHeight = std::log2(screen.y / ref.y);
    // Ratios 4 and 1 with match 0.5: logs 2 and 0 blend to 1, giving 2.
    return std::exp2(logWidth + (logHeight - logWidth) * match);
}

}  // namespace Engine
