#pragma once
// Conversions between world points and screen points through a camera (Engine::Camera: screen
// points in pixels from the lower-left, z the depth in front of the camera).
#include "engine/core/Math.h"

namespace Engine {
class Camera;
}

namespace OrinBasic::Common {

class GTransform {
public:
    // The screen point of `pos` seen by `cam`; `pos` itself without a camera.
    static Engine::Vector3 World2ScreenPos(Engine::Vector3 pos, const Engine::Camera* cam);
    // The world point at screen point (x, y) and depth z; `pos` itself without a camera.
    static Engine::Vector3 Screen2WorldPos(Engine::Vector3 pos, const Engine::Camera* cam);
    // Pixels per world unit at `pos`: the screen distance (x and y) between the screen points
    // of `pos` and of `pos` plus the camera's right axis.
    static float World2ScreenScale(Engine::Vector3 pos, const Engine::Camera* cam);
    // World units per pixel at screen point `pos` (0 where the scale has no finite inverse).
    static float Screen2WorldScale(Engine::Vector3 pos, const Engine::Camera* cam);
};

}  // namespace OrinBasic::Common
