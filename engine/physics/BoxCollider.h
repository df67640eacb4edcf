#pragma once
// A box of `size` (local units) centred on the object's position plus the centre offset.
#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    std::string_view TypeName() const override { return "BoxCollider"; }

    Vector3 size{100, 100, 100};

    ColliderShape3D Shape() const override { return {ColliderShape3D::Kind::Box, size, 0}; }

    static void Reflect(TypeBuilder<BoxCollider>& t) {
        t.Name("BoxCollider").Base<Collider>().Field("size", &BoxCollider::size);
    }
};

}  // namespace Engine
