#pragma once
// One tween: the timing of a driver (delay, duration, loops, easing), bound to a target object,
// with a completion callback. Owned by the TweenManager; everyone else holds a TweenHandle.
//
// Timing: the tween's clock starts in the frame it is created (the manager advances it by 0 in
// that frame's tween phase and by the frame delta afterwards). When the delay is over the driver
// reads its start value; each loop then runs from the start value for `duration` seconds. Time
// left over at the end of a loop carries into the next one, so long loops do not drift.
//
// A tween ends exactly once: by finishing its loops (the end value is set, then the completion
// callback runs), by Kill(true) (the same, at once), by Kill(false) (it stays where it is, no
// callback) or because its target was destroyed (dropped silently, the target is not touched).
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/anim/TweenDriver.h"
#include "engine/anim/TweenInfo.h"
#include "engine/core/Delegate.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Engine {

class Tween {
public:
    Tween(Object* target, std::string_view kind, std::unique_ptr<TweenDriver> driver,
          float duration, Ease ease, uint64_t startFrame);
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void SetEase(Ease ease) { ease_ = ease; }
    // Only before the tween started; negative counts as 0.
    void SetDelay(float seconds);
    // 0 counts as 1; any negative number loops without end.
    void SetLoops(int loops, LoopType type);
    bool endless() const { return loops_ < 0; }
    // Replaces the completion callback.
    void SetOnComplete(Delegate<void()> callback) { onComplete_ = std::move(callback); }

    // Moves the tween's clock by `seconds` and applies the value; may complete the tween.
    void Advance(double seconds);
    // Ends the tween; with `complete` it jumps to its end value and runs the completion callback.
    void Kill(bool complete);

    // Not ended and the target still exists.
    bool IsActive() const { return !ended_ && target_; }
    bool ended() const { return ended_; }
    uint64_t startFrame() const { return startFrame_; }
    Object* target() const { return target_.Get(); }
    TweenInfo Info() const;
    // Seconds of its own clock until the tween ends; nullopt for an endless loop.
    std::optional<double> SecondsToEnd() const;

private:
    // Loop index and progress (0..1) within it of the tween's clock.
    struct Position {
        int64_t loop;
        double progress;
    };
    Position Where() const;
    float EasedAt(int64_t loop, double progress) const;
    void Finish();

    Ref<Object> target_;
    std::string kind_;
    std::unique_ptr<TweenDriver> driver_;
    float duration_;
    Ease ease_;
    float delay_ = 0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Delegate<void()> onComplete_;
    uint64_t startFrame_;
    double clock_ = 0;  // seconds since the tween was created, delay included
    bool started_ = false;
    bool ended_ = false;
};

}  // namespace Engine
