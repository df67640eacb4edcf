#pragma once
// Shakes a Vector3 (a scale) around the value it has when the tween starts and ends exactly there.
//
// The path: `vibrato` turns per second (at least one), each an offset in the x/y plane whose length
// falls linearly from `strength` towards zero and whose direction turns about half a circle from
// the previous one, give or take up to `randomness` degrees (0..180). The tween runs straight
// through the turning points, from the start value and back to it, in equal time slices. z stays.
// The directions come from `seed`, so one seed always gives the same shake.
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/anim/TweenDriver.h"
#include "engine/core/Math.h"

namespace Engine {

class ShakeDriver final : public TweenDriver {
public:
    ShakeDriver(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                float duration, float strength, int vibrato, float randomness, uint64_t seed);

    void Begin() override;
    void Apply(float t) override;

private:
    std::function<Vector3()> getter_;
    std::function<void(Vector3)> setter_;
    Vector3 origin_{};
    std::vector<Vector2> offsets_;  // the turning points, relative to the origin
};

}  // namespace Engine
