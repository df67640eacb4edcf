#pragma once
// Headless backend: SDL's software renderer drawing into a surface in memory.
//
// Implements: every Renderer operation (clip stack, alpha-blended rectangles, pictures with
// source rectangle, tint and blur, text), ReadPixels of the last frame as RGBA, injected input
// events. Needs no display, no GPU and no environment variables (SDL_Init(0) only), and its output
// is byte-identical from run to run, which is what image checks and CI rely on.
// Lacks: a window, platform input (only injected events), vsync and frame pacing (frames run as
// fast as the caller asks for them), resizing.
#include <memory>

#include "engine/render/SdlRendererBase.h"

namespace Engine {

class HeadlessRenderer final : public SdlRendererBase {
public:
    // Null (and a log line) when SDL cannot make the surface or the renderer.
    static std::unique_ptr<HeadlessRenderer> Create(int width, int height);
    ~HeadlessRenderer() override;

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    // The surface as it is: after EndFrame, the finished frame.
    bool ReadPixels(Picture& out) override;

private:
    HeadlessRenderer() = default;

    SDL_Surface* surface_ = nullptr;
};

}  // namespace Engine
