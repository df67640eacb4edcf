#include "engine/anim/ShakeDriver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace Engine {

ShakeDriver::ShakeDriver(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         float duration, float strength, int vibrato, float randomness,
                         uint64_t seed)
    : getter_(std::move(getter)), setter_(std::move(setter)) {
    int turns = std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
    float spread = std::clamp(randomness, 0.0f, 180.0f);
    // A generator of the shake's own, seeded from the world's draws: the waypoints are fixed when
    // the tween is made, whatever else draws from the world meanwhile.
    Random random(seed);
    float angle = static_cast<float>(random.Value()) * 360.0f;
    offsets_.reserve(turns);
    for (int i = 0; i < turns; ++i) {
        if (i > 0) angle += 180.0f + (static_cast<float>(random.Value()) * 2 - 1) * spread;
        float length = strength * (1.0f - static_cast<float>(i) / turns);
        float radians = angle * std::numbers::pi_v<float> / 180.0f;
        offsets_.push_back({std::cos(radians) * length, std::sin(radians) * length});
    }
}

void ShakeDriver::Begin() {
    origin_ = getter_();
}

void ShakeDriver::Apply(float t) {
    if (t <= 0.0f || t >= 1.0f) {
        setter_(origin_);
        return;
    }
    // Slices: origin -> offset 0 -> ... -> offset n-1 -> origin.
    size_t slices = offsets_.size() + 1;
    float position = t * static_cast<float>(slices);
    size_t slice = std::min(static_cast<size_t>(position), slices - 1);
    float f = position - static_cast<float>(slice);
    Vector2 from = slice == 0 ? Vector2{} : offsets_[slice - 1];
    Vector2 to = slice < offsets_.size() ? offsets_[slice] : Vector2{};
    Vector2 offset = Vector2::Lerp(from, to, f);
    setter_({origin_.x + offset.x, origin_.y + offset.y, origin_.z});
}

}  // namespace Engine
