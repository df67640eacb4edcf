/*
 * Tests two decisions of SdlWindowRenderer that need no window on screen. NeedsPacing is called
 * with plain numbers from a table, and Create is called in a process without a display, where it
 * must return null and say why in the log. The second test changes the process environment, so it
 * skips itself when a display is attached and puts the variable back before it checks anything.
 */
#include "engine/render/backends/sdl/SdlWindowRenderer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"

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

TEST(SdlWindow, WithoutADisplayNoInvisibleWindowOpensUnlessItsDriverIsNamed) {
    for (const char* var : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(var); v && *v) GTEST_SKIP() << "a display is attached";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // Copied into a string because the pointer from getenv may not outlive the unsetenv below.
    const std::optional<std::string> saved =
        asked ? std::optional<std::string>(asked) : std::nullopt;
    unsetenv("SDL_VIDEODRIVER");
    std::vector<std::string> lines;
    const int id = Log::AddListener([&](LogLevel, const std::string& l) { lines.push_back(l); });
    auto window = SdlWindowRenderer::Create(750, 1334, "test");
    // The listener writes into the local `lines`, so it is removed before that vector goes away.
    Log::RemoveListener(id);
    if (saved) setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
    EXPECT_EQ(window, nullptr);
    bool told = false;
    for (const std::string& l : lines)
        told |= l.find("--headless") != std::string::npos;
    EXPECT_TRUE(told);
}

}  // namespace
}  // namespace Engine
