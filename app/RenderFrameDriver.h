#pragma once
// Draws a run: makes the rendering backend (a window, or the headless software renderer with
// --headless), attaches it to the World's CanvasSystem so every frame's render phase draws the
// canvases, and feeds the platform's input to the World's EventSystem before every frame (mouse
// and touch pointers, wheel, keys), the same way in a window and headless: the headless backend
// delivers what Renderer::InjectEvent queued. It also makes the World's Inspector, which takes
// F12 (it toggles the inspector) before the game sees input. Closing the window ends the
// run with exit code 0. With --screenshot PATH the last frame drawn (frame N of a --frames N run)
// is written as a PNG; a screenshot that cannot be written (or a run that drew no frame) ends
// the run with exit code 1.
//
// The setting "render.font" names the primary font file and "render.font_face" its face in a
// collection (default: the automatic choice of Fonts.h).
//
// It knows nothing of the scene it draws: whatever the startup steps build is drawn. The window
// backend paces frames itself, so this driver does not sleep.
#include <memory>
#include <string>

#include "app/FrameDriver.h"

namespace Engine {
class Renderer;
}

namespace OrinChat {

class RenderFrameDriver final : public FrameDriver {
public:
    RenderFrameDriver();
    ~RenderFrameDriver() override;

    bool Begin(App& app) override;
    void BeforeFrame(App& app) override;
    void AfterFrame(App& app) override;
    void End(App& app) override;

    // The backend once Begin succeeded; null before.
    Engine::Renderer* renderer() const { return renderer_.get(); }
    // Whether the screenshot was written.
    bool screenshotWritten() const { return screenshotWritten_; }

    static constexpr const char* kFontSetting = "render.font";
    static constexpr const char* kFontFaceSetting = "render.font_face";

private:
    // Writes the last drawn frame to the --screenshot path; false (logged) on failure.
    bool WriteScreenshot(const std::string& path);

    std::unique_ptr<Engine::Renderer> renderer_;
    bool frameDrawn_ = false;
    bool screenshotWritten_ = false;
    bool screenshotTried_ = false;
};

}  // namespace OrinChat
