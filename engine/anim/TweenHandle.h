#pragma once
// A weak handle to a running tween: safe to keep for as long as you like. It reads inactive once
// the tween has ended (finished, killed, or its target destroyed) or its world is gone, and then
// every call on it does nothing. A default-made handle is inactive.
//
// The setters return a copy of the handle, so a chain can be kept in any form:
//   TweenHandle t = Tweens::AnchorMove(rect, {0, 300}, 0.5f).SetEase(Ease::OutCubic);
//   t.SetDelay(0.1f).OnComplete(Delegate<void()>::Bind(this, &Toast::Hide));
// Configure a tween right after creating it: a delay set after the tween started is ignored.
#include <memory>

#include "engine/anim/Ease.h"
#include "engine/anim/LoopType.h"
#include "engine/core/Delegate.h"

namespace Engine {

class Tween;

class TweenHandle {
public:
    TweenHandle() = default;
    explicit TweenHandle(std::weak_ptr<Tween> tween) : tween_(std::move(tween)) {}

    bool IsActive() const;

    TweenHandle SetEase(Ease ease) const;
    // Seconds to wait before the tween reads its start value and begins to move.
    TweenHandle SetDelay(float seconds) const;
    // Number of runs (1 by default); -1 (any negative) loops without end and never completes on
    // its own. The delay comes once, before the first run. A tween of zero duration lands on its
    // end value in its first frame and completes, whatever its loops.
    TweenHandle SetLoops(int loops, LoopType type = LoopType::Restart) const;
    // Runs once when the tween finishes or is killed with completion; replaces an earlier one.
    TweenHandle OnComplete(Delegate<void()> callback) const;

    // Ends the tween. complete = false: it stays where it is and the callback does not run.
    // complete = true: it jumps to its end value (for an endless tween, the end of the current
    // loop) and the callback runs. Nothing happens on an ended tween.
    void Kill(bool complete = false) const;

private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace Engine
