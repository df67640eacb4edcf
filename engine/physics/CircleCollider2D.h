#pragma once
// A circle of `radius` (local units) centred on the object's position plus the offset.
#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    std::string_view TypeName() const override { return "CircleCollider2D"; }

    float radius = 50;

    ColliderShape2D Shape() const override { return {ColliderShape2D::Kind::Circle, {}, radius}; }

    static void Reflect(TypeBuilder<CircleCollider2D>& t) {
        t.Name("CircleCollider2D").Base<Collider2D>().Field("radius", &CircleCollider2D::radius);
    }
};

}  // namespace Engine
