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
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, Channel(clear.r), Channel(clear.g), Channel(clear.b),
                           Channel(clear.a));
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
    out = ToPixels(rect);
    const SDL_Rect clip = ToPixels(CurrentClip());
    SDL_Rect inside;
    return out.w > 0 && out.h > 0 && SDL_IntersectRect(&out, &clip, &inside);
}

void SdlRendererBase::FillRect(const PixelRect& rect, Color color) {
    SDL_Rect r;
    if (color.a <= 0 || !Visible(rect, r)) return;
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(sdl_, Channel(color.r), Channel(color.g), Channel(color.b),
                           Channel(color.a));
    SDL_RenderFillRect(sdl_, &r);
}

void SdlRendererBase::OutlineRect(const PixelRect& rect, Color color, float thickness) {
    const float t = std::min({thickness, rect.w / 2, rect.h / 2});
    if (t <= 0) return;
    FillRect({rect.x, rect.y, rect.w, t}, color);
    FillRect({rect.x, rect.y + rect.h - t, rect.w, t}, color);
    FillRect({rect.x, rect.y + t, t, rect.h - 2 * t}, color);
    FillRect({rect.x + rect.w - t, rect.y + t, t, rect.h - 2 * t}, color);
}

void SdlRendererBase::DrawPicture(const Picture& picture, const PixelRect& dest,
                                  const PixelRect& source, Color tint, float blur) {
    SDL_Rect dst;
    if (picture.Empty() || tint.a <= 0 || !Visible(dest, dst)) return;
    const auto edge = [](float f, int size) {
        return std::clamp(static_cast<int>(std::lround(f * size)), 0, size);
    };
    const int sx0 = edge(source.x, picture.width), sx1 = edge(source.x + source.w, picture.width);
    const int sy0 = edge(source.y, picture.height);
    const int sy1 = edge(source.y + source.h, picture.height);
    if (sx1 <= sx0 || sy1 <= sy0) return;
    SDL_Texture* texture = pictures_->Get(picture, blur, frame_);
    if (!texture) return;
    const SDL_Rect src{sx0, sy0, sx1 - sx0, sy1 - sy0};
    SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
    SDL_SetTextureAlphaMod(texture, Channel(tint.a));
    SDL_RenderCopy(sdl_, texture, &src, &dst);
}

void SdlRendererBase::DrawText(const TextBlock& text, float originX, float originY, float scale,
                               Color tint) {
    if (tint.a <= 0 || scale <= 0 || text.lines.empty()) return;
    const PixelRect clip = CurrentClip();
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
