#include "app/RealTimeFrameDriver.h"

#include <thread>

#include "engine/core/Time.h"

namespace OrinChat {

bool RealTimeFrameDriver::Begin(App&) {
    next_ = std::chrono::steady_clock::now();
    return true;
}

void RealTimeFrameDriver::AfterFrame(App&) {
    int fps = Engine::Time::TargetFrameRate();
    if (fps <= 0) fps = 60;
    const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration>(
        std::chrono::duration<double>(1.0 / fps));
    auto now = std::chrono::steady_clock::now();
    next_ += period;
    // After a long frame start afresh instead of racing to catch up.
    if (now > next_ + period) next_ = now;
    std::this_thread::sleep_until(next_);
}

}  // namespace OrinChat
