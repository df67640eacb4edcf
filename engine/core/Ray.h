#pragma once
// A half line in world space: what a camera casts through a screen point.
#include "engine/core/Math.h"

namespace Engine {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace Engine
