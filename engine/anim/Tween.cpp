#include "engine/anim/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace Engine {
namespace {

// Frame deltas are floats summed in a double; a loop counts as done within this many seconds of
// its end, so that 30 frames of 1/60 s finish a 0.5 s tween on the 30th frame, not the 31st.
constexpr double kTimeEpsilon = 1e-5;

std::string Describe(const Object* target) {
    if (!target) return "(destroyed)";
    if (auto* c = dynamic_cast<const Component*>(target)) {
        std::string path = c->gameObject() ? c->gameObject()->Path() : "?";
        return path + ":" + std::string(c->TypeName());
    }
    if (auto* o = dynamic_cast<const GameObject*>(target)) return o->Path();
    return "object " + std::to_string(target->GetInstanceID());
}

}  // namespace

Tween::Tween(Object* target, std::string_view kind, std::unique_ptr<TweenDriver> driver,
             float duration, Ease ease, uint64_t startFrame)
    : target_(target),
      kind_(kind),
      driver_(std::move(driver)),
      duration_(std::max(0.0f, duration)),
      ease_(ease),
      startFrame_(startFrame) {}

void Tween::SetDelay(float seconds) {
    if (!started_) delay_ = std::max(0.0f, seconds);
}

void Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? -1 : std::max(1, loops);
    loopType_ = type;
}

Tween::Position Tween::Where() const {
    if (duration_ <= 0) return {0, 1.0};
    double local = std::max(0.0, clock_ - delay_);
    auto loop = static_cast<int64_t>(std::floor((local + kTimeEpsilon) / duration_));
    double progress =
        std::clamp((local - static_cast<double>(loop) * duration_) / duration_, 0.0, 1.0);
    return {loop, progress};
}

float Tween::EasedAt(int64_t loop, double progress) const {
    bool backwards = loopType_ == LoopType::Yoyo && loop % 2 == 1;
    return EaseValue(ease_, static_cast<float>(backwards ? 1.0 - progress : progress));
}

void Tween::Advance(double seconds) {
    if (ended_) return;
    if (!target_) {
        ended_ = true;
        return;
    }
    clock_ += seconds;
    if (clock_ + kTimeEpsilon < delay_) return;
    if (!started_) {
        started_ = true;
        driver_->Begin();
    }
    // A tween of no length cannot loop; it lands on its end value at once.
    if (duration_ <= 0) {
        Finish();
        return;
    }
    Position at = Where();
    if (loops_ > 0 && at.loop >= loops_) {
        Finish();
        return;
    }
    driver_->Apply(EasedAt(at.loop, at.progress));
}

void Tween::Kill(bool complete) {
    if (ended_) return;
    if (complete && target_) {
        Finish();
        return;
    }
    ended_ = true;
    onComplete_ = nullptr;
}

void Tween::Finish() {
    // Ended before anything else runs, so that a setter or the callback killing this tween again
    // changes nothing and the callback runs once.
    ended_ = true;
    if (!started_) {
        started_ = true;
        driver_->Begin();
    }
    int64_t last = loops_ > 0 && duration_ > 0 ? loops_ - 1 : Where().loop;
    driver_->Apply(EasedAt(last, 1.0));
    Delegate<void()> callback = std::move(onComplete_);
    onComplete_ = nullptr;
    callback();
}

TweenInfo Tween::Info() const {
    TweenInfo info;
    info.target = Describe(target_.Get());
    info.kind = kind_;
    info.ease = EaseName(ease_);
    info.delay = delay_;
    info.elapsed = static_cast<float>(std::max(0.0, clock_ - delay_));
    info.duration = duration_;
    info.loops = loops_;
    if (started_) {
        int64_t loop = Where().loop;
        info.completedLoops = static_cast<int>(loops_ > 0 ? std::min<int64_t>(loop, loops_) : loop);
    }
    return info;
}

std::optional<double> Tween::SecondsToEnd() const {
    if (ended_ || loops_ < 0) return std::nullopt;
    const double end = delay_ + std::max(0.0f, duration_) * loops_;
    return std::max(0.0, end - clock_);
}

}  // namespace Engine
