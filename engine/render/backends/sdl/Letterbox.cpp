/*
 * Computes the canvas rectangle inside a window and converts window positions to pixels relative
 * to it.
 */
#include "engine/render/backends/sdl/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The smaller of the two ratios makes both sides fit. A 1080 x 1920 canvas in 1920 x 1080 pixels
// scales by 0.5625 to 608 x 1080 (607.5 rounded) at x = 656, y = 0. A size of zero or less gives
// an empty box.
Letterbox Letterbox::Fit(int outputW, int outputH, int canvasW, int canvasH) {
    if (outputW <= 0 || outputH <= 0 || canvasW <= 0 || canvasH <= 0) return {};
    const double scale =
        std::min(static_cast<double>(outputW) / canvasW, static_cast<double>(outputH) / canvasH);
    Letterbox box;
    // The clamp keeps a very thin canvas at least one pixel wide and rounding within the output.
    box.w = std::clamp(static_cast<int>(std::lround(canvasW * scale)), 1, outputW);
    box.h = std::clamp(static_cast<int>(std::lround(canvasH * scale)), 1, outputH);
    box.x = (outputW - box.w) / 2;
    box.y = (outputH - box.h) / 2;
    return box;
}

// With that box and a 960 x 540 window on 1920 x 1080 drawable pixels, (400, 100) becomes (144,
// 200). Positions over the bars are not clamped: they come out negative or beyond the box.
Vector2 Letterbox::FromWindow(float windowX, float windowY, int windowW, int windowH, int drawableW,
                              int drawableH) const {
    const float sx = windowW > 0 ? static_cast<float>(drawableW) / windowW : 1.0f;
    const float sy = windowH > 0 ? static_cast<float>(drawableH) / windowH : 1.0f;
    return {windowX * sx - x, windowY * sy - y};
}

}  // namespace Engine
