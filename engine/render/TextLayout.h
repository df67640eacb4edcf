#pragma once
// Text layout: rich-text parsing (<color=RRGGBB>, <size=N>, nested; a bad tag stays as text),
// real line breaks, word wrapping with character breaks between CJK characters, and the preferred
// size the layout system reads. Sizes are in canvas units at scale 1; the renderer rasterises at
// the pixel scale it draws with and caches the result, so unchanged text is not rasterised again.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

struct TextStyle {
    int fontSize = 28;
    Color color = Color::Black();
    TextAlign align = TextAlign::UpperLeft;
    bool richText = true;
    bool wrap = true;           // wrap at the width; otherwise overflow horizontally
    float lineSpacing = 1.0f;   // multiple of the font's line height
    bool bold = false;
};

struct TextRun {
    std::string text;  // UTF-8, no line breaks
    int fontSize;
    Color color;
    float x;      // offset of the run within its line
    float width;
};

struct TextLine {
    std::vector<TextRun> runs;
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
};

// Lays out `text` for a box `wrapWidth` wide (<= 0: no wrapping). Results are cached by text,
// style and width; the returned block is shared and immutable.
std::shared_ptr<const TextBlock> LayoutText(std::string_view text, const TextStyle& style,
                                            float wrapWidth);

// Preferred width (unwrapped) and height (wrapped at `wrapWidth`) for layout.
Vector2 PreferredTextSize(std::string_view text, const TextStyle& style, float wrapWidth);

}  // namespace Engine
