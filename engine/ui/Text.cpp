/*
 * Turns a label's string and properties into laid-out text blocks, draws them, and answers the
 * layout system's questions about size. Style() first brings the properties into range. Refresh()
 * then compares that style, the string and the font generation with what the caches were made
 * from, and must run before a kept block or size is read. Layout() and Draw() both go through
 * FittedBlock(), which hands over to BlockFor() when the text scale is not above 1.
 */
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/ui/TextScale.h"

namespace Engine {
namespace {

// Whether a layout made with `a` serves for `b` (the alpha is applied when drawing).
bool SameLayoutStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.align == b.align && a.richText == b.richText &&
           a.wrap == b.wrap && a.lineSpacing == b.lineSpacing && a.bold == b.bold &&
           a.maxLines == b.maxLines && a.scale == b.scale && a.color.r == b.color.r &&
           a.color.g == b.color.g && a.color.b == b.color.b;
}

}  // namespace

Text::Text() {
    color_ = Color::Black();
}

void Text::SetText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    SetLayoutDirty();
}

TextStyle Text::Style() const {
    TextStyle s;
    s.fontSize = std::clamp(fontSize_, 1, 1000);
    s.color = {color_.r, color_.g, color_.b, 1};
    int align = static_cast<int>(alignment_);
    // An alignment outside 0..8 becomes 0, the same rule AnchorFraction() follows.
    s.align = static_cast<TextAlign>(align >= 0 && align <= 8 ? align : 0);
    s.richText = richText_;
    s.wrap = horizontalOverflow_ != HorizontalWrapMode::Overflow;
    s.lineSpacing = std::isfinite(lineSpacing_) && lineSpacing_ > 0 ? lineSpacing_ : 1.0f;
    s.bold = fontStyle_ == FontStyle::Bold;
    s.maxLines = std::max(maxLines_, 0);
    // The scale is read anew on each call, so after a factor change the style no longer equals the
    // kept one and Refresh() drops the old blocks.
    s.scale = TextScale::Of(gameObject() ? gameObject()->world() : nullptr);
    return s;
}

float Text::WrapWidth(float rectWidth) const {
    // Overflow gives 0, and so does a wrapping label whose rect has no width; only the style's
    // wrap flag tells the two apart.
    return horizontalOverflow_ == HorizontalWrapMode::Overflow ? 0 : std::max(rectWidth, 0.0f);
}

void Text::Refresh(const TextStyle& style) const {
    const uint64_t fonts = Fonts::Generation();
    if (keptFonts_ == fonts && SameLayoutStyle(keptStyle_, style) && keptText_ == text_) return;
    keptText_ = text_;
    keptStyle_ = style;
    keptFonts_ = fonts;
    block_.reset();
    // WrapWidth() does not return negative widths, so -1 matches no request and forces a new
    // layout or measurement. The kept height needs no reset, as it is read only when its width
    // matches.
    blockWidth_ = -1;
    width_ = -1;
    heightWidth_ = -1;
    fitBlock_.reset();
}

std::shared_ptr<const TextBlock> Text::BlockFor(float wrapWidth) const {
    const TextStyle style = Style();
    Refresh(style);
    if (block_ && blockWidth_ == wrapWidth) return block_;
    block_ = LayoutText(text_, style, wrapWidth);
    blockWidth_ = wrapWidth;
    return block_;
}

std::shared_ptr<const TextBlock> Text::FittedBlock(Vector2 size) const {
    const TextStyle style = Style();
    Refresh(style);
    const float wrapWidth = WrapWidth(size.x);
    if (style.scale <= 1.0f) return BlockFor(wrapWidth);
    if (fitBlock_ && fitSize_.x == size.x && fitSize_.y == size.y) return fitBlock_;
    TextStyle trial = style;
    trial.scale = 1.0f;
    std::shared_ptr<const TextBlock> base = LayoutText(text_, trial, wrapWidth);
    // The limit is the larger of the rect and the text at scale 1, plus half a unit of tolerance:
    // a rect 100 wide holding text 120 wide at scale 1 allows 120.5, so text that spills anyway is
    // not shrunk for it.
    const float maxWidth = std::max(size.x, base->width) + 0.5f;
    const float maxHeight = std::max(size.y, base->height) + 0.5f;
    std::shared_ptr<const TextBlock> block = BlockFor(wrapWidth);
    // Tenths of the scale are enough steps: the difference is under a pixel per letter.
    for (float scale = style.scale - 0.1f;
         (block->width > maxWidth || block->height > maxHeight) && block != base; scale -= 0.1f) {
        // From scale 1.3 the loop tries 1.2 and 1.1, then takes the base block already made. The
        // small margin absorbs the rounding that repeated subtraction leaves.
        if (scale <= 1.0f + 1e-3f) {
            block = base;
            break;
        }
        trial.scale = scale;
        block = LayoutText(text_, trial, wrapWidth);
    }
    fitBlock_ = block;
    fitSize_ = size;
    return block;
}

std::shared_ptr<const TextBlock> Text::Layout() const {
    return FittedBlock(rectTransform()->rectSize());
}

void Text::Draw(Renderer& renderer, const DrawItem& item) {
    if (text_.empty()) return;
    Color tint = transitionTint();
    tint.a *= color_.a;
    if (tint.a <= 0) return;
    auto block = FittedBlock(item.rect.size());
    if (!block || block->lines.empty()) return;
    Vector2 offset = TextAlignOffset(*block, item.rect.size());
    // The offset is worked out in the rect's own units, so it is scaled before being added to the
    // screen position.
    renderer.DrawText(*block, item.screen.x + offset.x * item.scaleX,
                      item.screen.y + offset.y * item.scaleY, item.scaleY, tint);
}

float Text::preferredWidth() const {
    if (text_.empty()) return 0;
    const TextStyle style = Style();
    Refresh(style);
    if (width_ < 0) width_ = PreferredTextSize(text_, style, 0).x;
    return width_;
}

float Text::preferredHeight() const {
    if (text_.empty()) return 0;
    const TextStyle style = Style();
    Refresh(style);
    const float wrapWidth = WrapWidth(rectTransform()->rectSize().x);
    if (heightWidth_ != wrapWidth) {
        // Measured at the full world scale, not the fitted one, and dependent on the rect's
        // current width, so the width has to be set before this is asked.
        height_ = PreferredTextSize(text_, style, wrapWidth).y;
        heightWidth_ = wrapWidth;
    }
    return height_;
}

}  // namespace Engine
