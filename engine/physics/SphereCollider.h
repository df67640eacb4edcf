#pragma once
// A ball of `radius` (local units) centred on the object's position plus the centre offset.
#include "engine/physics/Collider.h"

namespace Engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    std::string_view TypeName() const override { return "SphereCollider"; }

    float radius = 50;

    ColliderShape3D Shape() const override { return {ColliderShape3D::Kind::Sphere, {}, radius}; }

    static void Reflect(TypeBuilder<SphereCollider>& t) {
        t.Name("SphereCollider").Base<Collider>().Field("radius", &SphereCollider::radius);
    }
};

}  // namespace Engine
