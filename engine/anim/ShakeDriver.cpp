#include "engine/anim/ShakeDriver.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine {
namespace {

// SplitMix64: small, fast and the same on every platform, unlike the standard distributions.
uint64_t NextRandom(uint64_t& state) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Uniform in [0, 1).
float NextUnit(uint64_t& state) {
    return static_cast<float>(NextRandom(state) >> 40) / (1 << 24);
}

}  // namespace

ShakeDriver::ShakeDriver(std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                         float duration, float strength, int vibrato, float randomness,
                         uint64_t seed)
    : getter_(std::move(getter)), setter_(std::move(setter)) {
    int turns = std::max(1, static_cast<int>(std::lround(std::max(0, vibrato) * duration)));
    float spread = std::clamp(randomness, 0.0f, 180.0f);
    uint64_t state = seed;
    float angle = NextUnit(state) * 360.0f;
    offsets_.reserve(turns);
    for (int i = 0; i < turns; ++i) {
        if (i > 0) angle += 180.0f + (NextUnit(state) * 2 - 1) * spread;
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
