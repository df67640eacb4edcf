#pragma once
// A 3 x 3 rotation matrix. Axes as the scene uses them: x right, y up, z forward (away from the
// viewer). Euler angles are in degrees and apply z first, then x, then y, so that an object
// turned about y (a spinning sign) keeps its tilt.
#include "engine/core/Math.h"

namespace Engine {

struct Matrix3 {
    // Rows; the identity by default.
    float m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

    static Matrix3 FromEuler(Vector3 degrees);

    Vector3 operator*(Vector3 v) const {
        return {m[0][0] * v.x + m[0][1] * v.y + m[0][2] * v.z,
                m[1][0] * v.x + m[1][1] * v.y + m[1][2] * v.z,
                m[2][0] * v.x + m[2][1] * v.y + m[2][2] * v.z};
    }
    Matrix3 operator*(const Matrix3& o) const;
    // The inverse of a rotation.
    Matrix3 Transposed() const;

    Vector3 right() const { return {m[0][0], m[1][0], m[2][0]}; }
    Vector3 up() const { return {m[0][1], m[1][1], m[2][1]}; }
    Vector3 forward() const { return {m[0][2], m[1][2], m[2][2]}; }
};

}  // namespace Engine
