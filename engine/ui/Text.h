#pragma once
// A text label: UTF-8 (Chinese included), font size in canvas units, colour, alignment inside its
// rect, word wrapping at the rect's width (or overflowing it), real line breaks, a line limit
// (`maxLines`: a longer text ends its last line in "…") and rich text
// (<color=RRGGBB>, <size=N>, nested; a malformed tag is drawn as written). Layout reads its
// preferred width (the longest line unwrapped) and preferred height (wrapped at the current
// width). Laying out, measuring and rasterising are cached, so unchanged text costs little per
// frame; a change of alpha alone (a fade) does not lay the text out again.
#include <memory>
#include <string>

#include "engine/core/Reflection.h"
#include "engine/render/TextLayout.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

enum class HorizontalWrapMode { Wrap = 0, Overflow = 1 };
enum class FontStyle { Normal = 0, Bold = 1 };

inline void ReflectEnum(TypeBuilder<HorizontalWrapMode>& t, HorizontalWrapMode*) {
    t.Name("HorizontalWrapMode").Member("Wrap", 0).Member("Overflow", 1);
}
inline void ReflectEnum(TypeBuilder<FontStyle>& t, FontStyle*) {
    t.Name("FontStyle").Member("Normal", 0).Member("Bold", 1);
}

class Text : public Graphic, public ILayoutElement {
public:
    Text();
    std::string_view TypeName() const override { return "Text"; }

    const std::string& text() const { return text_; }
    void SetText(std::string text);
    int fontSize() const { return fontSize_; }
    void SetFontSize(int size) { Set(fontSize_, size); }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor a) { Set(alignment_, a); }
    bool supportRichText() const { return richText_; }
    void SetSupportRichText(bool v) { Set(richText_, v); }
    HorizontalWrapMode horizontalOverflow() const { return horizontalOverflow_; }
    void SetHorizontalOverflow(HorizontalWrapMode m) { Set(horizontalOverflow_, m); }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float v) { Set(lineSpacing_, v); }
    FontStyle fontStyle() const { return fontStyle_; }
    void SetFontStyle(FontStyle s) { Set(fontStyle_, s); }
    // At most this many lines, 0 for no limit; a text cut short ends in "…".
    int maxLines() const { return maxLines_; }
    void SetMaxLines(int lines) { Set(maxLines_, lines); }

    // Lays the text out again (the world's text scale changed).
    void Relayout() { SetLayoutDirty(); }

    // The style the text is laid out with (the colour's alpha is applied when drawing), at the
    // world's text scale.
    TextStyle Style() const;
    // The layout at the current rect width (shared, cached).
    std::shared_ptr<const TextBlock> Layout() const;

    void Draw(Renderer& renderer, const DrawItem& item) override;

    // ILayoutElement
    float preferredWidth() const override;
    float preferredHeight() const override;

    static void Reflect(TypeBuilder<Text>& t) {
        t.Name("Text")
            .Base<Graphic>()
            .Field("text", &Text::text_)
            .Field("fontSize", &Text::fontSize_)
            .Field("alignment", &Text::alignment_)
            .Field("richText", &Text::richText_)
            .Field("horizontalOverflow", &Text::horizontalOverflow_)
            .Field("lineSpacing", &Text::lineSpacing_)
            .Field("fontStyle", &Text::fontStyle_)
            .Field("maxLines", &Text::maxLines_);
    }

private:
    // Sets a property the text's size depends on, marking the layout when it changes.
    template <class T>
    void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        SetLayoutDirty();
    }
    float WrapWidth(float rectWidth) const;
    std::shared_ptr<const TextBlock> BlockFor(float wrapWidth) const;
    // The layout drawn in a rect of `size`: at the world's text scale, or, where that would spill
    // out of a fixed rect further than the text at scale 1 does, the largest step below it that
    // does not (down to scale 1). Boxes that grow with their text (bubbles, fitted labels) get
    // the full scale; fixed chrome (a tab label, a read-out) keeps its text inside.
    std::shared_ptr<const TextBlock> FittedBlock(Vector2 size) const;
    // Forgets the layout and the sizes kept when the text, its style or the fonts changed.
    void Refresh(const TextStyle& style) const;

    std::string text_;
    int fontSize_ = 28;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool richText_ = true;
    HorizontalWrapMode horizontalOverflow_ = HorizontalWrapMode::Wrap;
    float lineSpacing_ = 1;
    FontStyle fontStyle_ = FontStyle::Normal;
    int maxLines_ = 0;

    // What the kept layout and sizes were made from: the layout system asks for the sizes several
    // times per rebuild and drawing asks for the layout every frame, so neither measures again
    // while these stay the same.
    mutable std::string keptText_;
    mutable TextStyle keptStyle_;
    mutable uint64_t keptFonts_ = 0;
    // The last layout and its wrap width.
    mutable std::shared_ptr<const TextBlock> block_;
    mutable float blockWidth_ = -1;
    // The preferred width (< 0: not measured) and the preferred height at `heightWidth_`.
    mutable float width_ = -1;
    mutable float heightWidth_ = -1;
    mutable float height_ = 0;
    // The last fitted layout and the rect size it was fitted to.
    mutable std::shared_ptr<const TextBlock> fitBlock_;
    mutable Vector2 fitSize_{-1, -1};
};

}  // namespace Engine
