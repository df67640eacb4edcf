#pragma once
// Routines are C++20 coroutines that wait in game time or in frames:
//
//   Engine::Routine Blink(Image* image) {
//       co_await Engine::WaitSeconds{0.5f};
//       image->SetEnabled(false);
//       co_await Engine::WaitFrames{1};
//   }
//   component->StartRoutine(Blink(image));
//
// A routine runs at once up to its first wait, then resumes in the frame's routine phase. It is
// stopped (and its frame destroyed) when its component's object is deactivated or destroyed.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <optional>
#include <utility>

namespace Engine {

struct WaitSeconds {
    float seconds;
};
struct WaitFrames {
    int frames;
};

class Routine {
public:
    struct promise_type {
        enum class WaitKind { None, Seconds, Frames };
        WaitKind kind = WaitKind::None;
        double resumeAt = 0;       // game time, for Seconds
        uint64_t resumeFrame = 0;  // frame count, for Frames
        // The owning world's time and frame at the current resumption (set by Step), so a
        // wait counts from its own world's clock.
        double now = 0;
        uint64_t frame = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
        std::suspend_always await_transform(WaitSeconds w);
        std::suspend_always await_transform(WaitFrames w);
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool Done() const { return !handle_ || handle_.done(); }
    // Resumes if the wait is over; returns false once finished.
    bool Step(double gameTime, uint64_t frame);
    // The game time a seconds wait ends at; nullopt for a routine that resumes by frames (the
    // next frame may resume it) or has finished.
    std::optional<double> ResumeAt() const;

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace Engine
