#pragma once
// Paces a run on the real clock to the frame rate the game asked for (Time::TargetFrameRate, 60
// when it asked for none), sleeping between frames. The window backend builds on it; on its own
// it runs the game on the real clock with no display.
#include <chrono>

#include "app/FrameDriver.h"

namespace OrinChat {

class RealTimeFrameDriver : public FrameDriver {
public:
    bool Begin(App& app) override;
    void AfterFrame(App& app) override;

private:
    std::chrono::steady_clock::time_point next_;
};

}  // namespace OrinChat
