/*
 * Builds rotation matrices from single-axis turns and combines them. The helpers start from the
 * identity and set only the four entries their axis affects.
 */
#include "engine/core/Matrix3.h"

#include <numbers>

namespace Engine {
namespace {

Matrix3 AboutX(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    Matrix3 r;
    r.m[1][1] = c;
    r.m[1][2] = -s;
    r.m[2][1] = s;
    r.m[2][2] = c;
    return r;
}

Matrix3 AboutY(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    Matrix3 r;
    r.m[0][0] = c;
    r.m[0][2] = s;
    r.m[2][0] = -s;
    r.m[2][2] = c;
    return r;
}

Matrix3 AboutZ(float radians) {
    float c = std::cos(radians), s = std::sin(radians);
    Matrix3 r;
    r.m[0][0] = c;
    r.m[0][1] = -s;
    r.m[1][0] = s;
    r.m[1][1] = c;
    return r;
}

}  // namespace

Matrix3 Matrix3::FromEuler(Vector3 degrees) {
    constexpr float k = std::numbers::pi_v<float> / 180.0f;
    // Vectors are multiplied on the right, so the rightmost factor acts first; reordering the
    // factors changes the result. Degrees (0, 90, 0) turn forward to (1, 0, 0), up to rounding.
    return AboutY(degrees.y * k) * AboutX(degrees.x * k) * AboutZ(degrees.z * k);
}

Matrix3 Matrix3::operator*(const Matrix3& o) const {
    // A separate result keeps both operands intact while they are still being read.
    Matrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j];
    return r;
}

Matrix3 Matrix3::Transposed() const {
    Matrix3 r;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r.m[i][j] = m[j][i];
    return r;
}

}  // namespace Engine
