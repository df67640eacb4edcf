#pragma once
// Base of the 3-D colliders: a solid on its object, placed at the object's world position plus
// `center` (in the object's turned and scaled axes). A trigger reports overlaps
// (TriggerHandler.h) and never pushes anything; the physics here only detects overlaps,
// objects are moved by the scene alone.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace Engine {

// The solid a collider asks for, in its object's local units.
struct ColliderShape3D {
    enum class Kind { Box, Sphere } kind = Kind::Box;
    Vector3 size{1, 1, 1};  // Box
    float radius = 0.5f;    // Sphere
    bool operator==(const ColliderShape3D&) const = default;
};

class Collider : public Component {
public:
    std::string_view TypeName() const override { return "Collider"; }

    bool isTrigger = false;
    Vector3 center;

    virtual ColliderShape3D Shape() const = 0;

    static void Reflect(TypeBuilder<Collider>& t) {
        t.Name("Collider")
            .Field("isTrigger", &Collider::isTrigger)
            .Field("center", &Collider::center);
    }

protected:
    Collider() = default;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
