/*
 * Converts between world points and output pixels, both ways with the scale from Focal().
 * Projection takes a point into the camera's axes, scales it and offsets it from the screen
 * centre; unprojection reverses these steps, and rays build on it. The camera's placement is
 * worked out on every call, from the main canvas when fitCanvas is set and one exists, else from
 * its object.
 */
#include "engine/ui/Camera.h"

#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldTransform.h"
#include "engine/ui/CameraList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"

namespace Engine {
namespace {

// Depths closer to the camera than this are taken as this, so a point in the camera's own
// plane maps far off the screen instead of to infinity.
constexpr float kMinDepth = 1e-6f;

float HalfFieldTan(float fieldOfView) {
    return std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f);
}

const Canvas* FittedCanvas(const Camera& camera) {
    if (!camera.fitCanvas) return nullptr;
    World* world = camera.gameObject()->world();
    CanvasSystem* system = world ? world->FindService<CanvasSystem>() : nullptr;
    return system ? system->mainCanvas() : nullptr;
}

}  // namespace

Camera* Camera::main(World* world) {
    if (!world) world = World::Current();
    CameraList* list = world ? world->FindService<CameraList>() : nullptr;
    return list ? list->Main() : nullptr;
}

void Camera::OnEnable() {
    gameObject()->world()->Service<CameraList>().Add(this);
}

void Camera::OnDisable() {
    if (CameraList* list = gameObject()->world()->FindService<CameraList>()) list->Remove(this);
}

float Camera::pixelWidth() const {
    World* world = gameObject()->world();
    return world ? world->Service<CanvasSystem>().screenSize().x : 0;
}

float Camera::pixelHeight() const {
    World* world = gameObject()->world();
    return world ? world->Service<CanvasSystem>().screenSize().y : 0;
}

float Camera::Focal() const {
    float h = pixelHeight();
    if (orthographic) {
        float half = viewHalfHeight();
        return half > 0 ? h / (2 * half) : 1;
    }
    float t = HalfFieldTan(fieldOfView);
    // At 60 degrees and 1334 pixels high, 667 / 0.577 gives about 1155 pixels per unit at depth 1;
    // a field of view of 0 falls back to 1.
    return t > 0 ? h * 0.5f / t : 1;
}

float Camera::viewHalfHeight() const {
    if (const Canvas* canvas = FittedCanvas(*this)) return canvas->canvasSize().y * 0.5f;
    return orthographicSize;
}

Vector3 Camera::position() const {
    if (const Canvas* canvas = FittedCanvas(*this)) {
        Vector2 size = canvas->canvasSize();
        float z = 0;
        if (!orthographic) {
            float k = canvas->scaleFactor();
            // Backing off by Focal() / k draws the plane z = 0 at k pixels per unit, the canvas's
            // own scale: focal 1155 with k = 2 gives z = -577.5, and 1155 / 577.5 is 2.
            z = -(k > 0 ? Focal() / k : Focal());
        }
        return {size.x * 0.5f, size.y * 0.5f, z};
    }
    return WorldTransform::Position(gameObject());
}

Matrix3 Camera::rotation() const {
    if (FittedCanvas(*this)) return {};
    return WorldTransform::Rotation(gameObject());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    Matrix3 r = rotation();
    Vector3 rel = world - position();
    Vector3 local{Vector3::Dot(rel, r.right()), Vector3::Dot(rel, r.up()),
                  Vector3::Dot(rel, r.forward())};
    float f = Focal();
    if (!orthographic) {
        // copysign keeps a clamped point on its side of the camera; the returned z is still the
        // unclamped depth.
        float d = std::fabs(local.z) < kMinDepth ? std::copysign(kMinDepth, local.z) : local.z;
        f /= d;
    }
    return {pixelWidth() * 0.5f + local.x * f, pixelHeight() * 0.5f + local.y * f, local.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    float f = Focal();
    // In perspective a pixel covers depth / focal units: 0.01 at depth 10 and focal 1000.
    float per = orthographic ? 1 / f : screen.z / f;
    Vector3 local{(screen.x - pixelWidth() * 0.5f) * per, (screen.y - pixelHeight() * 0.5f) * per,
                  screen.z};
    Matrix3 r = rotation();
    return position() + r.right() * local.x + r.up() * local.y + r.forward() * local.z;
}

Ray Camera::ScreenPointToRay(Vector2 screen) const {
    Vector3 origin = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
    // A perspective camera needs nearClipPlane above 0 here: at 0 the origin equals its position,
    // which leaves no direction.
    Vector3 direction = orthographic ? rotation().forward() : (origin - position()).normalized();
    return {origin, direction};
}

}  // namespace Engine
