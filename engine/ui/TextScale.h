#pragma once
// How large the world's texts are drawn: every Text's font size, rich-text size tags included,
// is multiplied by the factor (1 to 2, for players who need larger letters). Setting it lays
// every text out again, so bubbles, lists and fitted boxes reflow on the next layout pass.
// `world.Service<TextScale>()`; a world without one draws at 1.
#include "engine/core/World.h"

namespace Engine {

class TextScale final : public WorldService {
public:
    static constexpr float kMin = 1.0f;
    static constexpr float kMax = 2.0f;

    explicit TextScale(World& world) : world_(world) {}

    float factor() const { return factor_; }
    // Clamped to kMin..kMax; a value that is not a number counts as kMin.
    void SetFactor(float factor);

    // The factor of `world`'s texts: 1 without a TextScale.
    static float Of(const World* world);

private:
    World& world_;
    float factor_ = 1.0f;
};

}  // namespace Engine
