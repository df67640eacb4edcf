#pragma once
// Window backend: a portrait, resizable, high-DPI-aware SDL window.
//
// Implements: every Renderer operation, drawn at the window's real pixel resolution into a canvas
// of the configured aspect that is letterboxed inside the window, so text is rasterised for the
// pixels it lands on (the bars take the frame's clear colour, the app's background); an
// accelerated renderer with vsync, or SDL's software renderer when there is none; frame pacing to
// Time::TargetFrameRate() (60 when unset) when vsync is off or the display refreshes faster than
// that rate; mouse, touch, wheel, key, resize and close events in output pixels (see
// InputEvent.h); ReadPixels of the last frame (the canvas is an off-screen target, so it can be
// read back after presenting); recovery from a lost graphics device (textures are rebuilt on use).
// Lacks: text input (no IME), game controllers, multiple windows, fullscreen toggling.
#include <SDL.h>

#include <map>
#include <memory>
#include <string>

#include "engine/render/SdlRendererBase.h"
#include "engine/render/backends/sdl/Letterbox.h"

namespace Engine {

class SdlWindowRenderer final : public SdlRendererBase {
public:
    // Opens a window for a canvas of `canvasW` x `canvasH`; null (and a log line) when there is
    // no display (SDL's invisible "offscreen" and "dummy" drivers count as none unless
    // SDL_VIDEODRIVER names them) or no renderer.
    static std::unique_ptr<SdlWindowRenderer> Create(int canvasW, int canvasH,
                                                     const std::string& title);
    ~SdlWindowRenderer() override;

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    bool ReadPixels(Picture& out) override;

    bool vsync() const { return vsync_; }
    // Whether a frame must wait for the frame rate asked for: without vsync always; with vsync
    // when the display (`refreshHz`, 0 when unknown) refreshes faster than `targetFps`.
    static bool NeedsPacing(bool vsync, int refreshHz, int targetFps);
    // Where the canvas sits in the window's drawable pixels.
    const Letterbox& letterbox() const { return box_; }

protected:
    bool PollPlatformEvent(InputEvent& out) override;

private:
    SdlWindowRenderer() = default;
    // Re-reads the drawable size and rebuilds the letterbox and the canvas target.
    bool UpdateLayout();
    bool Translate(const SDL_Event& e, InputEvent& out);
    void Place(InputEvent& out, float windowX, float windowY) const;
    void Pace();

    SDL_Window* window_ = nullptr;
    SDL_Texture* target_ = nullptr;
    Letterbox box_;
    Color clear_ = Color::Black();  // the colour the frame began with, also the bars'
    int canvasW_ = 0, canvasH_ = 0;
    bool vsync_ = false;
    bool inFrame_ = false;
    uint64_t nextFrame_ = 0;  // performance counter ticks
    std::map<SDL_FingerID, int> fingers_;
};

}  // namespace Engine
