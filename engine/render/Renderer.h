#pragma once
// What every rendering backend draws. Coordinates are output pixels, origin at the top-left, y
// down; the UI canvas maps its own space (y up, reference resolution) onto them. Backends live in
// render/backends/<name>/: sdl (a window) and headless (software, into memory, PNG screenshots);
// RendererFactory.h creates either.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Picture.h"
#include "engine/render/InputEvent.h"

namespace Engine {

struct TextBlock;

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;

    bool Empty() const { return w <= 0 || h <= 0; }
    bool Overlaps(const PixelRect& o) const {
        return x < o.x + o.w && o.x < x + w && y < o.y + o.h && o.y < y + h;
    }
    PixelRect Intersect(const PixelRect& o) const;
};

// Counters of the expensive work a renderer did since it was created, and its cache sizes; tests
// read them to prove that unchanged content is not rasterised or uploaded again.
struct RenderStats {
    uint64_t frames = 0;
    uint64_t textRasterisations = 0;  // text runs turned into pixels
    uint64_t pictureUploads = 0;      // pictures turned into textures (blurred ones included)
    uint64_t blurComputations = 0;    // (picture, radius) pairs blurred
    size_t cachedPictureTextures = 0;
    size_t cachedTextBlocks = 0;
    size_t cachedTextBytes = 0;  // pixel bytes of the cached text textures
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual int Width() const = 0;
    virtual int Height() const = 0;

    virtual void BeginFrame(Color clear) = 0;
    // Clip rectangles nest: a pushed clip is intersected with the current one.
    virtual void PushClip(const PixelRect& rect) = 0;
    virtual void PopClip() = 0;
    // Current clip (the whole output when none is pushed); callers skip what lies outside it.
    virtual PixelRect CurrentClip() const = 0;

    virtual void FillRect(const PixelRect& rect, Color color) = 0;
    virtual void OutlineRect(const PixelRect& rect, Color color, float thickness = 1) = 0;
    // Draws the part `source` (0..1 of the picture, top-left origin) of `picture` into `dest`,
    // tinted by `tint` (multiplied, alpha included). `blur` > 0 blurs the picture with that radius
    // in picture pixels (a Gaussian of that standard deviation), computed once and cached.
    // `corner` > 0 cuts the corners round with that radius in picture pixels, cached alike.
    virtual void DrawPicture(const Picture& picture, const PixelRect& dest, const PixelRect& source,
                             Color tint, float blur = 0, float corner = 0) = 0;
    // Draws laid-out text with its top-left at `origin`, scaled by `scale` (canvas to pixels).
    virtual void DrawText(const TextBlock& text, float originX, float originY, float scale,
                          Color tint) = 0;

    virtual void EndFrame() = 0;
    // The last finished frame as a picture (for screenshots and image checks).
    virtual bool ReadPixels(Picture& out) = 0;

    // Next pending input event; false when there is none. The window backend pumps the
    // platform's queue; every backend first returns the injected events, in order.
    virtual bool PollEvent(InputEvent& out) {
        (void)out;
        return false;
    }
    virtual void InjectEvent(const InputEvent& event) { (void)event; }

    virtual RenderStats Stats() const { return {}; }
    // Drops every cached texture (tests, a lost graphics device); they are rebuilt on use.
    virtual void ClearCaches() {}
};

// Writes a picture as a PNG file; `path` is only ever replaced by a complete file (OutputFile).
// False (and one log line) on failure.
bool WritePng(const Picture& picture, const std::string& path);

}  // namespace Engine
