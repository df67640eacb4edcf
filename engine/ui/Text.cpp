#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RectTransform.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

// Whether a layout made with `a` serves for `b` (the alpha is applied when drawing).
bool SameLayoutStyle(const TextStyle& a, const TextStyle& b) {
    return a.fontSize == b.fontSize && a.align == b.align && a.richText == b.richText &&
           a.wrap == b.wrap && a.lineSpacing == b.lineSpacing && a.bold == b.bold &&
           a.maxLines == b.maxLines && a.color.r == b.color.r && a.color.g == b.color.g &&
           a.color.b == b.color.b;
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
    s.align = static_cast<TextAlign>(align >= 0 && align <= 8 ? align : 0);
    s.richText = richText_;
    s.wrap = horizontalOverflow_ != HorizontalWrapMode::Overflow;
    s.lineSpacing = std::isfinite(lineSpacing_) && lineSpacing_ > 0 ? lineSpacing_ : 1.0f;
    s.bold = fontStyle_ == FontStyle::Bold;
    s.maxLines = std::max(maxLines_, 0);
    return s;
}

float Text::WrapWidth(float rectWidth) const {
    return horizontalOverflow_ == HorizontalWrapMode::Overflow ? 0 : std::max(rectWidth, 0.0f);
}

void Text::Refresh(const TextStyle& style) const {
    const uint64_t fonts = Fonts::Generation();
    if (keptFonts_ == fonts && SameLayoutStyle(keptStyle_, style) && keptText_ == text_) return;
    keptText_ = text_;
    keptStyle_ = style;
    keptFonts_ = fonts;
    block_.reset();
    blockWidth_ = -1;
    width_ = -1;
    heightWidth_ = -1;
}

std::shared_ptr<const TextBlock> Text::BlockFor(float wrapWidth) const {
    const TextStyle style = Style();
    Refresh(style);
    if (block_ && blockWidth_ == wrapWidth) return block_;
    block_ = LayoutText(text_, style, wrapWidth);
    blockWidth_ = wrapWidth;
    return block_;
}

std::shared_ptr<const TextBlock> Text::Layout() const {
    return BlockFor(WrapWidth(rectTransform()->rectSize().x));
}

void Text::Draw(Renderer& renderer, const DrawItem& item) {
    if (text_.empty()) return;
    Color tint = transitionTint();
    tint.a *= color_.a;
    if (tint.a <= 0) return;
    auto block = BlockFor(WrapWidth(item.rect.width));
    if (!block || block->lines.empty()) return;
    Vector2 offset = TextAlignOffset(*block, item.rect.size());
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
        height_ = PreferredTextSize(text_, style, wrapWidth).y;
        heightWidth_ = wrapWidth;
    }
    return height_;
}

}  // namespace Engine
