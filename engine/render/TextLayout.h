#pragma once
// Text layout: rich-text parsing (<color=RRGGBB>, <size=N>, nested; a bad tag stays as text, see
// RichText.h), real line breaks, word wrapping with character breaks between CJK characters, a
// line limit that ends a cut text in "…", and the preferred size the layout system reads. Sizes are
// in canvas units at scale 1; the renderer rasterises at the pixel scale it draws with and caches
// the result, so unchanged text is not rasterised again. Main thread only, like the fonts.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class TextAlign {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

struct TextStyle {
    int fontSize = 28;
    Color color = Color::Black();
    TextAlign align = TextAlign::UpperLeft;
    bool richText = true;
    bool wrap = true;          // wrap at the width; otherwise overflow horizontally
    float lineSpacing = 1.0f;  // multiple of the font's line height
    bool bold = false;
    // At most this many lines (0: no limit); when lines are left out, the last one kept ends in
    // "…", shortened so that it stays within the wrap width.
    int maxLines = 0;
    float scale = 1.0f;  // multiplies every font size: the base and the rich-text size tags
};

struct TextRun {
    std::string text;  // UTF-8, no line breaks
    int fontSize = 28;
    Color color = Color::Black();
    float x = 0;  // offset of the run within its line
    float width = 0;
    int font = 0;  // the face that draws it: 0 the primary font, else a fallback (see Fonts)
};

struct TextLine {
    std::vector<TextRun> runs;
    float x = 0;  // offset of the line from the block's left edge, from the alignment
    float width = 0;
    float height = 0;    // line height
    float baseline = 0;  // from the line top
    float y = 0;         // top of the line from the block top
};

struct TextBlock {
    std::vector<TextLine> lines;
    float width = 0;   // widest line
    float height = 0;  // all lines
    TextStyle style;
    float wrapWidth = 0;
    uint64_t id = 0;  // unique per layout, for texture caches

    // The width lines are aligned in: the wrap width when one was given, else the widest line.
    float LayoutWidth() const { return wrapWidth > 0 ? wrapWidth : width; }
};

// Lays out `text` for a box `wrapWidth` wide (<= 0: no wrapping). Results are cached by text,
// style and width; the returned block is shared and immutable.
std::shared_ptr<const TextBlock> LayoutText(std::string_view text, const TextStyle& style,
                                            float wrapWidth);

// Preferred width (unwrapped) and height (wrapped at `wrapWidth`) for layout: the size
// LayoutText's blocks have, measured without building their runs and cached by text, size, style
// and width.
Vector2 PreferredTextSize(std::string_view text, const TextStyle& style, float wrapWidth);

// Where the block's top-left goes inside a box of `boxSize` (canvas units, measured from the box's
// top-left, y down) for the style's alignment; the horizontal part covers a box wider or narrower
// than the block's LayoutWidth().
Vector2 TextAlignOffset(const TextBlock& block, Vector2 boxSize);

// The layout cache keeps the most recently used layouts (and the size cache the most recently
// measured sizes); tests and tools can empty both. The count is of layouts.
void ClearTextLayoutCache();
size_t TextLayoutCacheSize();

}  // namespace Engine
