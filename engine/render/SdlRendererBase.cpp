#include "engine/render/SdlRendererBase.h"

#include <algorithm>
#include <cmath>

#include "engine/render/TextLayout.h"

namespace Engine {
namespace {

// Caches are swept this often; a sweep walks every entry.
constexpr uint64_t kSweepInterval = 30;

Uint8 Channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
}

int Edge(float v) {
    return static_cast<int>(std::lround(std::clamp(v, -1e8f, 1e8f)));
}

SDL_Rect ToPixels(const PixelRect& r) {
    const int x0 = Edge(r.x), y0 = Edge(r.y);
    return {x0, y0, Edge(r.x + r.w) - x0, Edge(r.y + r.h) - y0};
}

bool Finite(const PixelRect& r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// How far a picture drawn partly outside the target may reach past what is visible, in pixels.
// The part of the picture that covers the visible pixels is drawn, widened to whole picture
// pixels and one more on each side; only a picture magnified so much that this reaches further
// is squeezed onto the visible part and the margin instead (it is one soft stretch of colour
// there anyway). Scaling then never works on more than the visible pixels and this margin,
// however large the picture's rect.
constexpr double kMaxOverhang = 256;

// One axis of a picture copy: the destination edges [d0, d1) (exact, possibly far outside the
// target), the source pixels [s0, s1) and the visible destination pixels [v0, v1). Narrows the
// source to the pixels that cover [v0, v1) and the destination to where they land.
void NarrowAxis(double d0, double d1, int& s0, int& s1, int v0, int v1, int& out0, int& out1) {
    const double perPixel = (d1 - d0) / (s1 - s0);
    const double u0 = s0 + (v0 - d0) / perPixel, u1 = s0 + (v1 - d0) / perPixel;
    // One picture pixel more on each side: filtering blends each pixel with its neighbours, and
    // at the edges of what is copied it could not.
    const int n0 = std::clamp(static_cast<int>(std::floor(u0)) - 1, s0, s1 - 1);
    const int n1 = std::clamp(static_cast<int>(std::ceil(u1)) + 1, n0 + 1, s1);
    const double o0 = std::max(d0 + (n0 - s0) * perPixel, v0 - kMaxOverhang);
    const double o1 = std::min(d0 + (n1 - s0) * perPixel, v1 + kMaxOverhang);
    s0 = n0;
    s1 = n1;
    out0 = static_cast<int>(std::lround(o0));
    out1 = std::max(out0 + 1, static_cast<int>(std::lround(o1)));
}

}  // namespace

PixelRect PixelRect::Intersect(const PixelRect& o) const {
    const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
    const float x1 = std::min(x + w, o.x + o.w), y1 = std::min(y + h, o.y + o.h);
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

SdlRendererBase::~SdlRendererBase() {
    Detach();
}

void SdlRendererBase::Attach(SDL_Renderer* renderer, int width, int height) {
    sdl_ = renderer;
    width_ = width;
    height_ = height;
    pictures_ = std::make_unique<PictureTextureCache>(renderer);
    texts_ = std::make_unique<TextTextureCache>(renderer);
}

void SdlRendererBase::SetOutputSize(int width, int height) {
    width_ = width;
    height_ = height;
    clips_.clear();
}

void SdlRendererBase::Detach() {
    pictures_.reset();
    texts_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    sdl_ = nullptr;
}

void SdlRendererBase::StartFrame(Color clear) {
    ++frame_;
    clips_.clear();
    ApplyClip();
    ClearTarget(clear);
}

void SdlRendererBase::ClearTarget(Color color) {
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_RenderClear(sdl_);
}

void SdlRendererBase::FinishFrame() {
    clips_.clear();
    ApplyClip();
    if (frame_ % kSweepInterval == 0) {
        pictures_->Sweep(frame_, pictureLifetime_);
        texts_->Sweep(frame_, textLifetime_);
    }
    texts_->Trim(frame_, textBudgetBytes_);
}

void SdlRendererBase::SetCacheLifetime(uint64_t pictureFrames, uint64_t textFrames) {
    pictureLifetime_ = pictureFrames;
    textLifetime_ = textFrames;
}

void SdlRendererBase::SetTextCacheBudget(size_t bytes) {
    textBudgetBytes_ = bytes;
}

void SdlRendererBase::PushClip(const PixelRect& rect) {
    clips_.push_back(CurrentClip().Intersect(rect));
    ApplyClip();
}

void SdlRendererBase::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    ApplyClip();
}

PixelRect SdlRendererBase::CurrentClip() const {
    if (clips_.empty()) return {0, 0, static_cast<float>(width_), static_cast<float>(height_)};
    return clips_.back();
}

void SdlRendererBase::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(sdl_, nullptr);
        return;
    }
    const SDL_Rect r = ToPixels(clips_.back());
    SDL_RenderSetClipRect(sdl_, &r);
}

bool SdlRendererBase::Visible(const PixelRect& rect, SDL_Rect& out) const {
    if (!Finite(rect)) return false;
    const SDL_Rect r = ToPixels(rect);
    const SDL_Rect clip = ToPixels(CurrentClip());
    const SDL_Rect target{0, 0, width_, height_};
    SDL_Rect inClip;
    return r.w > 0 && r.h > 0 && SDL_IntersectRect(&clip, &target, &inClip) &&
           SDL_IntersectRect(&r, &inClip, &out);
}

void SdlRendererBase::FillRect(const PixelRect& rect, Color color) {
    SDL_Rect r;
    if (!(color.a > 0) || !Visible(rect, r)) return;
    // An opaque colour blends to itself: it is written without blending, which the software
    // renderer does as a plain fill instead of a blend per pixel (the same pixels).
    const Uint8 alpha = Channel(color.a);
    SDL_SetRenderDrawBlendMode(sdl_, alpha == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, Channel(color.r), Channel(color.g), Channel(color.b), alpha);
    SDL_RenderFillRect(sdl_, &r);
}

void SdlRendererBase::OutlineRect(const PixelRect& rect, Color color, float thickness) {
    const float t = std::min({thickness, rect.w / 2, rect.h / 2});
    if (!(t > 0) || !Finite(rect)) return;
    FillRect({rect.x, rect.y, rect.w, t}, color);
    FillRect({rect.x, rect.y + rect.h - t, rect.w, t}, color);
    FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
    FillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, color);
}

void SdlRendererBase::DrawPicture(const Picture& picture, const PixelRect& dest,
                                  const PixelRect& source, Color tint, float blur, float corner) {
    SDL_Rect visible;
    if (picture.Empty() || !(tint.a > 0) || !Finite(source) || !Visible(dest, visible)) return;
    const auto edge = [](float f, int size) {
        return static_cast<int>(
            std::clamp(std::lround(std::clamp(f, 0.0f, 1.0f) * size), 0L, static_cast<long>(size)));
    };
    int sx0, sx1, sy0, sy1;
    const auto part = [&](int w, int h) {
        sx0 = edge(source.x, w), sx1 = edge(source.x + source.w, w);
        sy0 = edge(source.y, h), sy1 = edge(source.y + source.h, h);
        return sx1 > sx0 && sy1 > sy0;
    };
    if (!part(picture.width, picture.height)) return;
    SDL_Texture* texture = pictures_->Get(picture, blur, frame_, corner);
    int tw = 0, th = 0;
    if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return;
    // The part in texture pixels: the texture of a large blurred picture is smaller.
    if ((tw != picture.width || th != picture.height) && !part(tw, th)) return;

    // A picture inside the target is copied whole (the clip rect trims it). One reaching past
    // the target is first cut to the part that covers visible pixels: scaling the whole of it
    // would work on, and allocate, every pixel of its rect, however far off screen.
    SDL_Rect dst = ToPixels(dest);
    if (dst.x < 0 || dst.y < 0 || dst.x + dst.w > width_ || dst.y + dst.h > height_) {
        const double x0 = std::round(static_cast<double>(dest.x));
        const double x1 = std::round(static_cast<double>(dest.x) + dest.w);
        const double y0 = std::round(static_cast<double>(dest.y));
        const double y1 = std::round(static_cast<double>(dest.y) + dest.h);
        int dx0, dx1, dy0, dy1;
        NarrowAxis(x0, x1, sx0, sx1, visible.x, visible.x + visible.w, dx0, dx1);
        NarrowAxis(y0, y1, sy0, sy1, visible.y, visible.y + visible.h, dy0, dy1);
        dst = {dx0, dy0, dx1 - dx0, dy1 - dy0};
    }
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    SDL_RenderCopy(sdl_, texture, &src, &dst);
}

void SdlRendererBase::DrawText(const TextBlock& text, float originX, float originY, float scale,
                               Color tint) {
    if (!(tint.a > 0) || !(scale > 0) || !std::isfinite(scale) || !std::isfinite(originX) ||
        !std::isfinite(originY) || text.lines.empty())
        return;
    // What can show: the clip inside the target.
    const PixelRect clip =
        CurrentClip().Intersect({0, 0, static_cast<float>(width_), static_cast<float>(height_)});
    float left = 0, right = text.LayoutWidth();
    for (const TextLine& line : text.lines) {
        left = std::min(left, line.x);
        right = std::max(right, line.x + line.width);
    }
    const PixelRect bounds{originX + left * scale, originY, (right - left) * scale,
                           text.height * scale};
    // Glyphs may reach a little past their line box (accents, descenders): keep a margin.
    const float margin = text.style.fontSize * scale;
    const PixelRect loose{bounds.x - margin, bounds.y - margin, bounds.w + 2 * margin,
                          bounds.h + 2 * margin};
    if (clip.Empty() || !loose.Overlaps(clip)) return;

    texts_->Touch(text, scale, frame_);
    size_t index = 0;
    for (const TextLine& line : text.lines) {
        const float lineTop = originY + line.y * scale;
        const PixelRect lineBox{originX + line.x * scale - margin, lineTop - margin,
                                line.width * scale + 2 * margin, line.height * scale + 2 * margin};
        if (!lineBox.Overlaps(clip)) {
            index += line.runs.size();
            continue;
        }
        const float baseline = originY + (line.y + line.baseline) * scale;
        for (const TextRun& run : line.runs) {
            // Runs wholly outside the visible area are not rasterised.
            const PixelRect runBox{originX + (line.x + run.x) * scale - margin, lineBox.y,
                                   run.width * scale + 2 * margin, lineBox.h};
            if (!runBox.Overlaps(clip)) {
                ++index;
                continue;
            }
            const RunTexture& rt = texts_->Run(text, scale, index++, run);
            if (!rt.texture) continue;
            const SDL_Rect dst{Edge(originX + (line.x + run.x) * scale), Edge(baseline) - rt.ascent,
                               rt.width, rt.height};
            SDL_SetTextureColorMod(rt.texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
            SDL_SetTextureAlphaMod(rt.texture, Channel(tint.a * run.color.a));
            SDL_RenderCopy(sdl_, rt.texture, nullptr, &dst);
        }
    }
}

bool SdlRendererBase::PollEvent(InputEvent& out) {
    if (!injected_.empty()) {
        out = injected_.front();
        injected_.pop_front();
        return true;
    }
    return PollPlatformEvent(out);
}

void SdlRendererBase::InjectEvent(const InputEvent& event) {
    injected_.push_back(event);
}

RenderStats SdlRendererBase::Stats() const {
    RenderStats s;
    s.frames = frame_;
    if (pictures_) {
        s.pictureUploads = pictures_->uploads();
        s.blurComputations = pictures_->blurs();
        s.cachedPictureTextures = pictures_->size();
    }
    if (texts_) {
        s.textRasterisations = texts_->rasterisations();
        s.cachedTextBlocks = texts_->size();
        s.cachedTextBytes = texts_->bytes();
    }
    return s;
}

void SdlRendererBase::ClearCaches() {
    if (pictures_) pictures_->Clear();
    if (texts_) texts_->Clear();
}

}  // namespace Engine
