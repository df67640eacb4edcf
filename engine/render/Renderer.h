#pragma once
// What every rendering backend draws. Coordinates are output pixels, origin at the top-left, y
// down; the UI canvas maps its own space (y up, reference resolution) onto them. Backends live in
// render/backends/<name>/: sdl (a window) and headless (software, into memory, PNG screenshots).
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Picture.h"

namespace Engine {

struct TextBlock;

struct PixelRect {
    float x = 0, y = 0, w = 0, h = 0;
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
    // tinted by `tint` (multiplied, alpha included). `blur` > 0 blurs with that radius in pixels.
    virtual void DrawPicture(const Picture& picture, const PixelRect& dest, const PixelRect& source,
                             Color tint, float blur = 0) = 0;
    // Draws laid-out text with its top-left at `origin`, scaled by `scale` (canvas to pixels).
    virtual void DrawText(const TextBlock& text, float originX, float originY, float scale,
                          Color tint) = 0;

    virtual void EndFrame() = 0;
    // The last finished frame as a picture (for screenshots and image checks).
    virtual bool ReadPixels(Picture& out) = 0;
};

// Writes a picture as a PNG file; false (and one log line) on failure.
bool WritePng(const Picture& picture, const std::string& path);

}  // namespace Engine
