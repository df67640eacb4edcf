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
// Drawing::EveryFrame draws in every frame's render phase. Drawing::OnDemand (a headless script
// run) runs frames without drawing and draws the scene only when its pixels are asked for: by
// DrawPending (a script's screenshot), the --frames N screenshot, and the --screenshot written at
// the end of the run, which is drawn before the World shuts down. The renderer stays attached
// either way, so the output size, layout and text measurement are the same. The scene between
// two frames is the one the last frame's render phase would have drawn (rendering comes last in
// a frame and changes nothing), so a frame drawn late has the same pixels.
//
// It knows nothing of the scene it draws: whatever the startup steps build is drawn. The window
// backend paces frames itself, so this driver does not sleep.
#include <cstdint>
#include <memory>
#include <string>

#include "app/FrameDriver.h"

namespace Engine {
class Renderer;
}

namespace OrinChat {

class RenderFrameDriver final : public FrameDriver {
public:
    enum class Drawing { EveryFrame, OnDemand };

    explicit RenderFrameDriver(Drawing drawing = Drawing::EveryFrame);
    ~RenderFrameDriver() override;

    bool Begin(App& app) override;
    void BeforeFrame(App& app) override;
    void AfterFrame(App& app) override;
    void BeforeShutdown(App& app) override;
    void End(App& app) override;

    // Draws the scene as it stands when a frame has run since the last drawing (OnDemand; with
    // EveryFrame every frame is drawn already). False when no frame has run yet.
    bool DrawPending(App& app);
    // Frames drawn so far (in the render phase or by DrawPending).
    uint64_t framesDrawn() const { return framesDrawn_; }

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
    Drawing drawing_;
    // OnDemand: a frame ran after the last drawing.
    bool pending_ = false;
    uint64_t framesDrawn_ = 0;
    bool screenshotWritten_ = false;
    bool screenshotTried_ = false;
};

}  // namespace OrinChat
