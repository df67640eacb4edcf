#pragma once
// Where time comes from. A window run uses the real clock; headless runs and tests use the virtual
// clock, which moves only when told, so "advance 1.2 seconds" shows exactly what a player would
// see after 1.2 seconds.
#include <chrono>

#include "engine/core/DateTime.h"

namespace Engine {

class Clock {
public:
    virtual ~Clock() = default;
    // Seconds since the clock was made.
    virtual double Now() const = 0;
    virtual DateTime LocalNow() const = 0;
};

class RealClock final : public Clock {
public:
    RealClock() : start_(std::chrono::steady_clock::now()) {}
    double Now() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
    }
    DateTime LocalNow() const override { return DateTime::LocalNow(); }

private:
    std::chrono::steady_clock::time_point start_;
};

class VirtualClock final : public Clock {
public:
    // The local date-time starts at the real one unless a test sets it.
    VirtualClock() : startDate_(DateTime::LocalNow()) {}
    explicit VirtualClock(DateTime start) : startDate_(start) {}

    double Now() const override { return now_; }
    DateTime LocalNow() const override { return startDate_.AddSeconds(static_cast<int64_t>(now_)); }
    void Advance(double seconds) {
        if (seconds > 0) now_ += seconds;
    }
    void SetLocalNow(DateTime date) { startDate_ = date.AddSeconds(-static_cast<int64_t>(now_)); }

private:
    double now_ = 0;
    DateTime startDate_;
};

}  // namespace Engine
