#include <gtest/gtest.h>

#include "engine/render/backends/sdl/SdlWindowRenderer.h"

namespace Engine {
namespace {

TEST(FramePacing, TheWindowWaitsUnlessVsyncAlreadyGivesTheRateAskedFor) {
    struct Case {
        bool vsync;
        int refreshHz, targetFps;
        bool paces;
    };
    const Case cases[] = {
        {false, 60, 60, true},                        // no vsync: always paced
        {false, 0, 60, true},                         // refresh unknown, no vsync
        {true, 60, 60, false},                        // vsync at the target rate
        {true, 59, 60, false},                        // a 59.94 Hz display
        {true, 61, 60, false}, {true, 0, 60, false},  // refresh unknown: trust vsync
        {true, 144, 60, true},  // a fast display would run at 144 frames a second
        {true, 120, 30, true}, {true, 120, 120, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SdlWindowRenderer::NeedsPacing(c.vsync, c.refreshHz, c.targetFps), c.paces)
            << "vsync " << c.vsync << ", " << c.refreshHz << " Hz, " << c.targetFps << " fps";
}

}  // namespace
}  // namespace Engine
