#pragma once
// The drawing both backends share, over an SDL_Renderer: the clip stack, filled and outlined
// rectangles with alpha blending, pictures (sub-rectangle, tint, blur) from a texture cache, laid-
// out text from a run texture cache, the injected-input queue and the statistics. A backend
// creates the SDL_Renderer and decides where frames go (a window, a surface in memory).
//
// Edges are rounded to whole pixels, so neighbouring rectangles tile without seams and software
// output is the same from run to run. Every draw is cut to the clip and the target before
// anything is scaled or rasterised: a rect of any size (even 9e15 pixels) costs what its
// visible part costs, and rects that are not finite numbers draw nothing.
#include <SDL.h>

#include <deque>
#include <memory>
#include <vector>

#include "engine/render/PictureTextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextTextureCache.h"

namespace Engine {

class SdlRendererBase : public Renderer {
public:
    ~SdlRendererBase() override;

    int Width() const override { return width_; }
    int Height() const override { return height_; }

    void PushClip(const PixelRect& rect) override;
    void PopClip() override;
    PixelRect CurrentClip() const override;

    void FillRect(const PixelRect& rect, Color color) override;
    void OutlineRect(const PixelRect& rect, Color color, float thickness = 1) override;
    void DrawPicture(const Picture& picture, const PixelRect& dest, const PixelRect& source,
                     Color tint, float blur = 0, float corner = 0) override;
    void DrawText(const TextBlock& text, float originX, float originY, float scale,
                  Color tint) override;

    bool PollEvent(InputEvent& out) override;
    void InjectEvent(const InputEvent& event) override;

    RenderStats Stats() const override;
    void ClearCaches() override;

    // How many frames an unused texture is kept: pictures (and their blurred forms) and text.
    void SetCacheLifetime(uint64_t pictureFrames, uint64_t textFrames);
    // The most text texture bytes kept beyond what the last frame drew (32 MiB: eight screens
    // full of text).
    void SetTextCacheBudget(size_t bytes);

protected:
    SdlRendererBase() = default;
    // Takes ownership of `renderer`, which draws `width` x `height` output pixels.
    void Attach(SDL_Renderer* renderer, int width, int height);
    void SetOutputSize(int width, int height);
    // Destroys the caches and the SDL_Renderer; backends call it before destroying what the
    // renderer draws into.
    void Detach();

    // The start and end of every frame, called by the backend's BeginFrame and EndFrame.
    void StartFrame(Color clear);
    void FinishFrame();
    // Fills the whole current render target with `color`, blending nothing.
    void ClearTarget(Color color);

    // The backend's own input events, after the injected ones.
    virtual bool PollPlatformEvent(InputEvent& out) {
        (void)out;
        return false;
    }

    SDL_Renderer* sdl() const { return sdl_; }

private:
    void ApplyClip();
    // The clip-aligned integer rectangle of `rect`; false when nothing of it is visible.
    bool Visible(const PixelRect& rect, SDL_Rect& out) const;

    SDL_Renderer* sdl_ = nullptr;
    int width_ = 0, height_ = 0;
    std::vector<PixelRect> clips_;
    std::unique_ptr<PictureTextureCache> pictures_;
    std::unique_ptr<TextTextureCache> texts_;
    std::deque<InputEvent> injected_;
    uint64_t frame_ = 0;
    uint64_t pictureLifetime_ = 600;
    uint64_t textLifetime_ = 300;
    size_t textBudgetBytes_ = size_t{32} << 20;
};

}  // namespace Engine
