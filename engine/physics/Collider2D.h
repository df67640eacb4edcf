#pragma once
// Base of the 2-D colliders: a shape on its object, in the plane of world x and y, placed at the
// object's world position plus `offset` (turned and scaled with the object). A trigger reports
// overlaps (TriggerHandler.h) and never pushes anything; the physics here only detects
// overlaps, objects are moved by the scene alone.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Reflection.h"

namespace Engine {

// The shape a collider asks for, in its object's local units.
struct ColliderShape2D {
    enum class Kind { Box, Circle } kind = Kind::Box;
    Vector2 size{1, 1};   // Box
    float radius = 0.5f;  // Circle
    bool operator==(const ColliderShape2D&) const = default;
};

class Collider2D : public Component {
public:
    std::string_view TypeName() const override { return "Collider2D"; }

    bool isTrigger = false;
    Vector2 offset;

    virtual ColliderShape2D Shape() const = 0;

    static void Reflect(TypeBuilder<Collider2D>& t) {
        t.Name("Collider2D")
            .Field("isTrigger", &Collider2D::isTrigger)
            .Field("offset", &Collider2D::offset);
    }

protected:
    Collider2D() = default;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace Engine
