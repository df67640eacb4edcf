/*
 * Records each wait in the coroutine's promise and resumes the coroutine once Step finds that wait
 * over.
 */
#include "engine/schedule/Routine.h"

namespace Engine {

std::suspend_always Routine::promise_type::await_transform(WaitSeconds w) {
    kind = WaitKind::Seconds;
    // Counts from the resumption time: 0.5 s awaited at 10.25 ends at 10.75.
    resumeAt = now + w.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitFrames w) {
    kind = WaitKind::Frames;
    // Zero or negative counts wait one frame.
    resumeFrame = frame + static_cast<uint64_t>(w.frames > 0 ? w.frames : 1);
    return {};
}

bool Routine::Step(double gameTime, uint64_t frame) {
    if (Done()) return false;
    auto& p = handle_.promise();
    bool ready = p.kind == promise_type::WaitKind::None ||
                 (p.kind == promise_type::WaitKind::Seconds && gameTime >= p.resumeAt) ||
                 (p.kind == promise_type::WaitKind::Frames && frame >= p.resumeFrame);
    if (ready) {
        // All three are set before resuming, because the body's next co_await reads the clock and
        // records its new wait during resume().
        p.kind = promise_type::WaitKind::None;
        p.now = gameTime;
        p.frame = frame;
        handle_.resume();
    }
    return !handle_.done();
}

std::optional<double> Routine::ResumeAt() const {
    if (Done()) return std::nullopt;
    const auto& p = handle_.promise();
    if (p.kind == promise_type::WaitKind::Seconds) return p.resumeAt;
    return std::nullopt;
}

}  // namespace Engine
