/*
 * Renders frames into an SDL surface in memory and copies them out on request. Create builds the
 * surface first and the software renderer on top of it, then hands the renderer to the base class,
 * whose StartFrame and FinishFrame do the work around each frame. The surface stays owned here and
 * has to outlive the renderer.
 */
#include "engine/render/backends/headless/HeadlessRenderer.h"

#include <string>

#include "engine/core/Log.h"

namespace Engine {

std::unique_ptr<HeadlessRenderer> HeadlessRenderer::Create(int width, int height) {
    // At the upper limit a frame of four bytes a pixel takes 1 GiB.
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        Log::Error("render: headless output " + std::to_string(width) + " x " +
                   std::to_string(height) + " is not a usable size (1 to 16384 pixels a side)");
        return nullptr;
    }
    if (SDL_Init(0) != 0) {
        Log::Error(std::string("render: SDL does not start: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        Log::Error(std::string("render: no headless surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) {
        Log::Error(std::string("render: no software renderer: ") + SDL_GetError());
        // No HeadlessRenderer owns the surface yet, so it is freed by hand.
        SDL_FreeSurface(surface);
        return nullptr;
    }
    std::unique_ptr<HeadlessRenderer> r(new HeadlessRenderer());
    r->surface_ = surface;
    r->Attach(sdl, width, height);
    return r;
}

HeadlessRenderer::~HeadlessRenderer() {
    // Detach comes before the free because the renderer draws into `surface_`.
    Detach();
    SDL_FreeSurface(surface_);
}

void HeadlessRenderer::BeginFrame(Color clear) {
    StartFrame(clear);
}

void HeadlessRenderer::EndFrame() {
    FinishFrame();
    // SDL may batch draw commands; the flush carries them out, so the surface holds the whole
    // frame.
    SDL_RenderFlush(sdl());
}

bool HeadlessRenderer::ReadPixels(Picture& out) {
    Picture shot;
    shot.width = Width();
    shot.height = Height();
    shot.source = "headless frame";
    shot.rgba.resize(static_cast<size_t>(shot.width) * shot.height * 4);
    // RGBA32 is the byte order R, G, B, A on every machine; RGBA8888 would be a packed word and
    // come out swapped on little-endian ones.
    if (SDL_RenderReadPixels(sdl(), nullptr, SDL_PIXELFORMAT_RGBA32, shot.rgba.data(),
                             shot.width * 4) != 0) {
        Log::Error(std::string("render: reading the headless frame failed: ") + SDL_GetError());
        return false;
    }
    // `out` is assigned only after a successful read, so a failure leaves the caller's picture as
    // it was.
    out = std::move(shot);
    return true;
}

}  // namespace Engine
