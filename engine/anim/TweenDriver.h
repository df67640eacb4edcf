#pragma once
// What a tween moves. The tween owns the timing (delay, loops, easing); the driver reads the start
// value when the tween starts and writes the value for an eased progress. Drivers touch their
// target only while the tween has checked that the target still exists.
namespace Engine {

class TweenDriver {
public:
    virtual ~TweenDriver() = default;
    // Reads the start value; called once, when the delay is over (or on an early completion).
    virtual void Begin() = 0;
    // Writes the value at eased progress `t`: 0 is the start, 1 the end; Back eases go past 1.
    virtual void Apply(float t) = 0;
};

}  // namespace Engine
