/*
 * Forwards each call to a tween held through a weak pointer, locking it just for that call and
 * doing nothing when it is gone.
 */
#include "engine/anim/TweenHandle.h"

#include "engine/anim/Tween.h"

namespace Engine {

bool TweenHandle::IsActive() const {
    auto tween = tween_.lock();
    return tween && tween->IsActive();
}

TweenHandle TweenHandle::SetEase(Ease ease) const {
    if (auto tween = tween_.lock()) tween->SetEase(ease);
    return *this;
}

TweenHandle TweenHandle::SetDelay(float seconds) const {
    if (auto tween = tween_.lock()) tween->SetDelay(seconds);
    return *this;
}

TweenHandle TweenHandle::SetLoops(int loops, LoopType type) const {
    if (auto tween = tween_.lock()) tween->SetLoops(loops, type);
    return *this;
}

TweenHandle TweenHandle::OnComplete(Delegate<void()> callback) const {
    // An ended tween can still be locked until the manager drops it; a callback stored then would
    // never run, yet would keep what it holds.
    if (auto tween = tween_.lock(); tween && !tween->ended())
        tween->SetOnComplete(std::move(callback));
    return *this;
}

void TweenHandle::Kill(bool complete) const {
    // The lock keeps the tween alive while its completion callback runs.
    if (auto tween = tween_.lock()) tween->Kill(complete);
}

}  // namespace Engine
