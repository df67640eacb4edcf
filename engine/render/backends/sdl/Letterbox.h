#pragma once
// Where the canvas sits inside a window: the largest rectangle of the canvas's aspect, centred,
// with bars on the two other sides; and the mapping of window positions into it.
#include "engine/core/Math.h"

namespace Engine {

struct Letterbox {
    int x = 0, y = 0, w = 0, h = 0;  // in the window's drawable pixels

    // The box for a canvas of `canvasW` x `canvasH` in `outputW` x `outputH` drawable pixels.
    static Letterbox Fit(int outputW, int outputH, int canvasW, int canvasH);

    // A position in window coordinates (which differ from drawable pixels on high-DPI screens)
    // as pixels of the box, top-left origin.
    Vector2 FromWindow(float windowX, float windowY, int windowW, int windowH, int drawableW,
                       int drawableH) const;
};

}  // namespace Engine
