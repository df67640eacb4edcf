/*
 * Turns a sprite path, a picture made in code or neither into pixels, layout sizes and hit tests.
 * The setters only record state and mark the layout dirty where the size may change, while
 * picture() resolves the path and is the shared entry for drawing, measuring and hit testing.
 * Drawing and hit testing run the same two steps, AspectFit and then FilledPart, so a pointer hits
 * what is visible. Changing the order or the maths in one of them must be matched in the other.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Resources.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Renderer.h"

namespace Engine {

void Image::SetSprite(std::string path) {
    sprite_ = std::move(path);
    pictureFromCode_ = false;
    picture();
    SetLayoutDirty();
}

// Copying the source into both path fields makes them equal, so picture() hands this picture back
// without asking Resources. Null clears the picture and both paths.
void Image::SetPicture(std::shared_ptr<const Picture> picture) {
    picture_ = std::move(picture);
    pictureFromCode_ = picture_ != nullptr;
    sprite_ = picture_ ? picture_->source : std::string();
    loadedPath_ = sprite_;
    SetLayoutDirty();
}

std::shared_ptr<const Picture> Image::picture() const {
    // A picture from code holds only while the sprite path is untouched; a direct write to the
    // field makes the paths differ and falls through to a load.
    if (pictureFromCode_ && loadedPath_ == sprite_) return picture_;
    if (loadedPath_ != sprite_ || pictureFromCode_) {
        pictureFromCode_ = false;
        // Recorded before the load, so a failed one is remembered as null and not tried again on
        // each call until the path changes.
        loadedPath_ = sprite_;
        picture_ = sprite_.empty() ? nullptr : Resources::LoadPicture(sprite_);
    }
    return picture_;
}

void Image::SetNativeSize() {
    auto pic = picture();
    if (!pic || pic->Empty()) return;
    RectTransform* rt = rectTransform();
    rt->SetAnchorMax(rt->anchorMin());
    rt->SetSizeDelta({static_cast<float>(pic->width), static_cast<float>(pic->height)});
}

void Image::SetFillAmount(float amount) {
    // The finite test comes first because clamp lets NaN through. Infinity becomes 0 too, not 1.
    fillAmount_ = std::clamp(std::isfinite(amount) ? amount : 0.0f, 0.0f, 1.0f);
}

// Cuts `dest` in place and sets `source` to the matching fraction, so the visible part keeps its
// scale instead of being squeezed. False means nothing is visible.
bool Image::FilledPart(PixelRect& dest, PixelRect& source) const {
    source = {0, 0, 1, 1};
    if (type_ != ImageType::Filled) return true;
    // Clamped again because reflection exposes the field, and a value written there bypasses
    // SetFillAmount.
    float fill = std::clamp(std::isfinite(fillAmount_) ? fillAmount_ : 0.0f, 0.0f, 1.0f);
    if (fill <= 0) return false;
    if (fillMethod_ == FillMethod::Vertical) {
        float h = dest.h * fill;
        if (fillOrigin_ == 1) {  // from the top
            source.h = fill;
        } else {  // from the bottom
            // With y 100, height 80 and fill 0.25, the strip is 20 high at y 160 and shows the
            // picture from 0.75 down.
            dest.y += dest.h - h;
            source.y = 1 - fill;
            source.h = fill;
        }
        dest.h = h;
    } else {
        float w = dest.w * fill;
        if (fillOrigin_ == 1) {  // from the right
            dest.x += dest.w - w;
            source.x = 1 - fill;
        }
        source.w = fill;
        dest.w = w;
    }
    return true;
}

PixelRect Image::AspectFit(const PixelRect& dest, const Picture& pic) const {
    // Empty sizes leave here, ahead of the divisions below.
    if (!preserveAspect_ || pic.Empty() || dest.Empty()) return dest;
    float aspect = static_cast<float>(pic.width) / static_cast<float>(pic.height);
    PixelRect r = dest;
    // The rect is wider than the picture, so height limits it. Otherwise width does: a 200x100
    // picture in a 100x100 rect becomes 100x50, moved down by 25.
    if (dest.w / dest.h > aspect) {
        r.w = dest.h * aspect;
        r.x += (dest.w - r.w) * 0.5f;
    } else {
        r.h = dest.w / aspect;
        r.y += (dest.h - r.h) * 0.5f;
    }
    return r;
}

void Image::Draw(Renderer& renderer, const DrawItem& item) {
    std::shared_ptr<const Picture> pic;
    // The flag is tested too because a picture from code may have an empty source.
    if (!sprite_.empty() || pictureFromCode_) {
        pic = picture();
        if (!pic || pic->Empty()) return;  // set but missing: nothing to draw
    }
    PixelRect dest = pic ? AspectFit(item.screen, *pic) : item.screen;
    PixelRect source;
    // Filling follows fitting, so the fraction is of the fitted picture and not of the whole rect.
    if (!FilledPart(dest, source)) return;
    Color tint = DrawColor();
    if (tint.a <= 0) return;
    const float radius =
        std::isfinite(cornerRadius_) && cornerRadius_ > 0 ? cornerRadius_ * item.scaleX : 0;
    if (pic) {
        // Fitted afresh because the fill may have cut `dest`. A radius of 20 output pixels on a
        // 400 pixel wide picture shown 200 wide is 40 picture pixels; measured against a
        // half-filled `dest` it would come out as 80.
        float blur = material_.GetFloat("_BlurSize", 0);
        // The radius in picture pixels: the whole picture covers `whole`.
        const PixelRect whole = AspectFit(item.screen, *pic);
        const float corner =
            radius > 0 && whole.w > 0 ? radius * static_cast<float>(pic->width) / whole.w : 0;
        renderer.DrawPicture(*pic, dest, source, tint, std::isfinite(blur) && blur > 0 ? blur : 0,
                             corner);
    } else if (radius > 0 && dest.w >= 1 && dest.h >= 1 && dest.w <= Picture::kMaxSide &&
               dest.h <= Picture::kMaxSide) {
        // A rounded plain rectangle: a white picture of the rectangle's pixel size, rounded by
        // the renderer's picture cache and tinted by the colour.
        const int w = static_cast<int>(std::ceil(dest.w)), h = static_cast<int>(std::ceil(dest.h));
        // Kept between frames while the rounded-up size stays the same; a changing fill amount
        // alters that size and so builds a new picture.
        if (!roundedFill_ || roundedFill_->width != w || roundedFill_->height != h) {
            roundedFill_ = std::make_shared<Picture>();
            roundedFill_->width = w;
            roundedFill_->height = h;
            roundedFill_->rgba.assign(static_cast<size_t>(w) * h * 4, 255);
            roundedFill_->source = "rounded rectangle";
        }
        renderer.DrawPicture(*roundedFill_, dest, source, tint, 0, radius);
    } else {
        // Also reached by rounded rectangles under one pixel or over the picture size limit, which
        // get square corners.
        renderer.FillRect(dest, tint);
    }
}

bool Image::IsRaycastLocationValid(Vector2 pixel, const DrawItem& item) const {
    // Written as a negation so that a NaN threshold also accepts the whole rect.
    if (!(alphaHitTestMinimumThreshold_ > 0)) return true;
    auto pic = picture();
    // No picture, or one whose pixels do not match its size (the renderer skips drawing it):
    // the rect is the target.
    if (!pic || pic->Empty() ||
        pic->rgba.size() < static_cast<size_t>(pic->width) * static_cast<size_t>(pic->height) * 4)
        return true;
    PixelRect dest = AspectFit(item.screen, *pic);
    PixelRect source;
    if (!FilledPart(dest, source) || dest.Empty()) return false;
    if (pixel.x < dest.x || pixel.y < dest.y || pixel.x > dest.x + dest.w ||
        pixel.y > dest.y + dest.h)
        return false;
    // Maps the pixel back through the fill. With `dest` at x 150, 50 wide, showing the last
    // quarter, pixel 175 gives u 0.875, column 350 of 400.
    float u = source.x + (pixel.x - dest.x) / dest.w * source.w;
    float v = source.y + (pixel.y - dest.y) / dest.h * source.h;
    // The far edge counts as inside and gives u = 1, one past the last column, hence the clamp.
    int px = std::clamp(static_cast<int>(u * static_cast<float>(pic->width)), 0, pic->width - 1);
    int py = std::clamp(static_cast<int>(v * static_cast<float>(pic->height)), 0, pic->height - 1);
    return pic->AlphaAt(px, py) >= alphaHitTestMinimumThreshold_;
}

float Image::preferredWidth() const {
    auto pic = picture();
    return pic ? static_cast<float>(pic->width) : 0;
}

float Image::preferredHeight() const {
    auto pic = picture();
    return pic ? static_cast<float>(pic->height) : 0;
}

}  // namespace Engine
