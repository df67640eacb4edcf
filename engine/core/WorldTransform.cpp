/*
 * Works out world positions, scales and axes by walking up the parents on each call. Nothing is
 * cached, so a result holds only until the object or an ancestor changes. SetPosition inverts
 * Position for one object.
 */
#include "engine/core/WorldTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"

namespace Engine {

Vector3 WorldTransform::Position(const GameObject* object) {
    if (!object) return {};
    Vector3 local = object->rectTransform()->localPosition();
    const GameObject* parent = object->parent();
    if (!parent) return local;
    // With the parent at x 10 and scaled by 2, a local x of 3 lands at 16. The object's own scale
    // plays no part.
    return Position(parent) + Vector3::Scale(LossyScale(parent), local);
}

void WorldTransform::SetPosition(GameObject* object, Vector3 position) {
    if (!object) return;
    const GameObject* parent = object->parent();
    Vector3 origin = parent ? Position(parent) : Vector3{};
    Vector3 scale = parent ? LossyScale(parent) : Vector3{1, 1, 1};
    // The division below needs every axis nonzero, z included, so one zero drops the whole move.
    if (scale.x == 0 || scale.y == 0 || scale.z == 0) return;
    Vector3 offset = position - origin;
    object->rectTransform()->SetLocalPosition(
        {offset.x / scale.x, offset.y / scale.y, offset.z / scale.z});
}

Vector3 WorldTransform::LossyScale(const GameObject* object) {
    Vector3 scale{1, 1, 1};
    for (const GameObject* o = object; o; o = o->parent())
        scale = Vector3::Scale(scale, o->rectTransform()->localScale());
    return scale;
}

Matrix3 WorldTransform::Rotation(const GameObject* object) {
    if (!object) return {};
    Matrix3 local = Matrix3::FromEuler(object->rectTransform()->localEulerAngles());
    return object->parent() ? Rotation(object->parent()) * local : local;
}

}  // namespace Engine
