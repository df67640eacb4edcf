#include "OrinBasic/Common/GTransform.h"

#include <cmath>

#include "engine/ui/Camera.h"

namespace OrinBasic::Common {

Engine::Vector3 GTransform::World2ScreenPos(Engine::Vector3 pos, const Engine::Camera* cam) {
    return cam ? cam->WorldToScreenPoint(pos) : pos;
}

Engine::Vector3 GTransform::Screen2WorldPos(Engine::Vector3 pos, const Engine::Camera* cam) {
    return cam ? cam->ScreenToWorldPoint(pos) : pos;
}

float GTransform::World2ScreenScale(Engine::Vector3 pos, const Engine::Camera* cam) {
    if (!cam) return 1;
    Engine::Vector3 a = cam->WorldToScreenPoint(pos);
    Engine::Vector3 b = cam->WorldToScreenPoint(pos + cam->rotation().right());
    return std::hypot(b.x - a.x, b.y - a.y);
}

float GTransform::Screen2WorldScale(Engine::Vector3 pos, const Engine::Camera* cam) {
    float scale = World2ScreenScale(Screen2WorldPos(pos, cam), cam);
    // A world unit that covers no pixel (a point in the camera's own plane) has no inverse.
    return scale > 0 && std::isfinite(scale) ? 1 / scale : 0;
}

}  // namespace OrinBasic::Common
