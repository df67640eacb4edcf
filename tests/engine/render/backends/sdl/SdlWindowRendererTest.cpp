/*
 * Checks the SDL window renderer at three levels: a pacing decision worked out from a table of
 * plain numbers, the refusal to open a window when no display is present, and the pixels of a
 * drawn frame. The two window tests steer SDL through an environment variable that the whole
 * process shares. Each therefore copies the old value first and puts it back straight after
 * creating the window, before an assertion can end the test early.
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
    // Copies the text, because the pointer from getenv may not survive the change below; an empty
    // optional records that the variable was unset.
    const std::optional<std::string> saved =
        asked ? std::optional<std::string>(asked) : std::nullopt;
    unsetenv("SDL_VIDEODRIVER");
    std::vector<std::string> lines;
    // The lambda holds a reference to the local vector, so the listener is removed as soon as
    // Create returns.
    const int id = Log::AddListener([&](LogLevel, const std::string& l) { lines.push_back(l); });
    auto window = SdlWindowRenderer::Create(750, 1334, "test");
    Log::RemoveListener(id);
    if (saved) setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
    EXPECT_EQ(window, nullptr);
    bool told = false;
    for (const std::string& l : lines)
        told |= l.find("--headless") != std::string::npos;
    EXPECT_TRUE(told);
}

// The bars beside a canvas in a window wider than its aspect continue the frame's background.
TEST(SdlWindow, TheLetterboxBarsTakeTheFramesClearColour) {
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const std::optional<std::string> saved =
        asked ? std::optional<std::string>(asked) : std::nullopt;
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    auto renderer = SdlWindowRenderer::Create(100, 200, "bars");
    if (saved)
        setenv("SDL_VIDEODRIVER", saved->c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    ASSERT_NE(renderer, nullptr);
    // The renderer keeps its window to itself; it is the only one this process has open.
    SDL_Window* window = nullptr;
    for (Uint32 id = 1; id < 64 && !window; ++id)
        window = SDL_GetWindowFromID(id);
    ASSERT_NE(window, nullptr);
    // For a 100 x 200 canvas the height limits the scale to 1, which leaves (300 - 100) / 2 = 100
    // pixels of bar on each side.
    SDL_SetWindowSize(window, 300, 200);
    InputEvent event;
    // Drains the queue, so events from the resize are handled before the letterbox is read.
    while (renderer->PollEvent(event)) {
    }
    ASSERT_EQ(renderer->letterbox().w, 100);
    ASSERT_EQ(renderer->letterbox().x, 100);

    const Color background = Color::FromRGBA8(0xED, 0xED, 0xED);
    renderer->BeginFrame(background);
    // Covers the whole canvas, so the background colour can remain only in the bars.
    renderer->FillRect({0, 0, 100, 200}, Color::FromRGBA8(0x4C, 0x6E, 0xF5));
    renderer->EndFrame();
    std::vector<uint8_t> pixels(300 * 200 * 4);
    ASSERT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(window), nullptr, SDL_PIXELFORMAT_RGBA32,
                                   pixels.data(), 300 * 4),
              0)
        << SDL_GetError();
    auto at = [&](int x, int y) {
        const uint8_t* p = &pixels[(static_cast<size_t>(y) * 300 + x) * 4];
        return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
    };
    // The canvas spans x 100 to 199: 99 and 200 are the bar pixels touching it, 0 and 299 the
    // outermost ones.
    for (int x : {0, 99, 200, 299})
        EXPECT_EQ(at(x, 100), background) << "bar at x " << x;
    EXPECT_EQ(at(150, 100), Color::FromRGBA8(0x4C, 0x6E, 0xF5)) << "the canvas";
}

}  // namespace
}  // namespace Engine
