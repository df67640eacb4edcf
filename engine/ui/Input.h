#pragma once
// Keyboard and mouse state of the current world's event system, for per-frame polling in Update
// ("a press of the key A this frame"). Everything reads false / zero when the world has no event
// system yet.
#include "engine/core/Math.h"
#include "engine/ui/KeyCode.h"

namespace Engine {

class Input {
public:
    static bool GetKey(KeyCode key);
    static bool GetKeyDown(KeyCode key);
    static bool GetKeyUp(KeyCode key);
    // 0 left (touches count as the left button), 1 right, 2 middle.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen point: output pixels, lower-left origin.
    static Vector2 mousePosition();
};

}  // namespace Engine
