#pragma once
// Where an object is in world space. World space is the UI root's canvas space (y up, canvas
// units) with depth along z: an object's world position is its pivot point as drawn, that is
// its parent's world position plus its local position scaled by the parent's scales (the UI
// scales children around the parent's pivot). z adds up the anchored z positions alike.
// Rotations (RectTransform::localEulerAngles) compose down the tree for the object's axes; they
// do not move positions, as the UI draws every rect upright.
#include "engine/core/Math.h"
#include "engine/core/Matrix3.h"

namespace Engine {

class GameObject;

class WorldTransform {
public:
    static Vector3 Position(const GameObject* object);
    // Moves the object so that its world position becomes `position` (its parent unchanged).
    // Nothing moves below a parent scaled to zero on some axis.
    static void SetPosition(GameObject* object, Vector3 position);
    // The product of the scales of the object and its ancestors.
    static Vector3 LossyScale(const GameObject* object);
    static Matrix3 Rotation(const GameObject* object);
    static Vector3 Right(const GameObject* object) { return Rotation(object).right(); }
    static Vector3 Up(const GameObject* object) { return Rotation(object).up(); }
    static Vector3 Forward(const GameObject* object) { return Rotation(object).forward(); }
};

}  // namespace Engine
