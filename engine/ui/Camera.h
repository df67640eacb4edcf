#pragma once
// A view of world space (WorldTransform.h: the UI root's canvas space with depth along z) onto
// the output. The camera sits at its object's world position and looks along its forward axis
// (+z unturned), right along +x and up along +y.
//
// Screen points are output pixels with the origin at the lower-left, y up (what pointer events
// carry), and z the depth in world units in front of the camera.
//   orthographic: `orthographicSize` world units from the centre to the top of the view;
//   perspective:  `fieldOfView` degrees from the bottom to the top of the view.
// With `fitCanvas` the camera places itself (and, orthographic, sizes itself) so that the plane
// z = 0 shows exactly as the UI canvas draws it: a world point of the canvas lands on the pixel
// where the UI draws it, for either projection.
//
// Culling: an object is drawn by a camera when the bit of its render layer
// (GameObject::layer) is in the camera's `cullingMask`. The UI draws with the main camera's
// mask (all layers without a camera).
#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Matrix3.h"
#include "engine/core/Ray.h"
#include "engine/core/Reflection.h"

namespace Engine {

class World;

class Camera : public Component {
public:
    Camera() = default;
    std::string_view TypeName() const override { return "Camera"; }

    // The main camera of `world` (the current world when null): the enabled camera tagged
    // "MainCamera", else the first enabled one; null when there is none.
    static Camera* main(World* world = nullptr);

    bool orthographic = true;
    float orthographicSize = 667;
    float fieldOfView = 60;
    float nearClipPlane = 0.3f;
    float farClipPlane = 10000;
    uint32_t cullingMask = ~0u;
    bool fitCanvas = false;

    bool Draws(int layer) const {
        return layer >= 0 && layer < 32 && (cullingMask & (1u << layer)) != 0;
    }

    // The output size in pixels (the world's UI output).
    float pixelWidth() const;
    float pixelHeight() const;

    // Where the camera is and how it is turned, with `fitCanvas` applied.
    Vector3 position() const;
    Matrix3 rotation() const;
    // Half the view's height in world units for an orthographic camera, `fitCanvas` applied.
    float viewHalfHeight() const;

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // The world point at screen point (x, y) and depth z. A perspective camera answers its own
    // position for depth 0.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // The ray from the camera through screen point (x, y): it starts on the near plane.
    Ray ScreenPointToRay(Vector2 screen) const;

    static void Reflect(TypeBuilder<Camera>& t) {
        t.Name("Camera")
            .Field("orthographic", &Camera::orthographic)
            .Field("orthographicSize", &Camera::orthographicSize)
            .Field("fieldOfView", &Camera::fieldOfView)
            .Field("nearClipPlane", &Camera::nearClipPlane)
            .Field("farClipPlane", &Camera::farClipPlane)
            .Field("cullingMask", &Camera::cullingMask)
            .Field("fitCanvas", &Camera::fitCanvas);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Pixels per world unit at depth 1 (perspective) or anywhere (orthographic).
    float Focal() const;
};

}  // namespace Engine
