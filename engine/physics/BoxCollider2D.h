#pragma once
// A rectangle of `size` (local units) centred on the object's position plus the offset.
#include "engine/physics/Collider2D.h"

namespace Engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    std::string_view TypeName() const override { return "BoxCollider2D"; }

    Vector2 size{100, 100};

    ColliderShape2D Shape() const override { return {ColliderShape2D::Kind::Box, size, 0}; }

    static void Reflect(TypeBuilder<BoxCollider2D>& t) {
        t.Name("BoxCollider2D").Base<Collider2D>().Field("size", &BoxCollider2D::size);
    }
};

}  // namespace Engine
