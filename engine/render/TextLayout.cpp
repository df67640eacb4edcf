#include "engine/render/TextLayout.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <list>
#include <unordered_map>

#include "engine/render/Fonts.h"
#include "engine/render/LineBreakRules.h"
#include "engine/render/RichText.h"
#include "engine/render/Utf8.h"

namespace Engine {
namespace {

// Sizes a text may ask for, in canvas units.
constexpr int kMaxFontSize = 1000;
// A line may exceed the wrap width by this much: the same text laid out at its own preferred
// width must not wrap because of float rounding.
constexpr float kWrapSlack = 0.01f;
constexpr int kSpacesPerTab = 4;
constexpr size_t kLayoutCacheCapacity = 4096;
constexpr size_t kSizeCacheCapacity = 4096;

struct Glyph {
    char32_t cp = 0;
    uint32_t span = 0;
    std::string_view bytes;  // what the renderer draws for it
    int face = 0;
    float advance = 0;
    bool newline = false;
};

struct LineRange {
    size_t begin = 0, end = 0;
    uint32_t span = 0;  // gives the metrics of an empty line
};

bool IsZeroWidthModifier(char32_t c) {
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x200B && c <= 0x200D) ||
           (c >= 0xFE00 && c <= 0xFE0F) || (c >= 0xE0100 && c <= 0xE01EF);
}

// Pass 2: every character with the face that draws it and its advance.
std::vector<Glyph> MakeGlyphs(const std::vector<TextSpan>& spans, bool bold) {
    static constexpr std::string_view kTabSpaces = "    ";
    std::vector<Glyph> glyphs;
    size_t bytes = 0;  // at least one byte per glyph
    for (const TextSpan& span : spans)
        bytes += span.text.size();
    glyphs.reserve(bytes);
    for (uint32_t s = 0; s < spans.size(); ++s) {
        const std::string_view text = spans[s].text;
        const int size = spans[s].fontSize;
        size_t pos = 0;
        while (pos < text.size()) {
            const size_t start = pos;
            Glyph g;
            g.cp = DecodeUtf8(text, pos);
            g.span = s;
            g.bytes = text.substr(start, pos - start);
            if (g.cp == U'\n') {
                g.newline = true;
                glyphs.push_back(g);
                continue;
            }
            if (g.cp < 0x20 && g.cp != U'\t') continue;  // \r and other control characters
            if (g.cp == U'\t') {
                g.bytes = kTabSpaces.substr(0, kSpacesPerTab);
                g.advance = static_cast<float>(kSpacesPerTab * Fonts::Advance(0, size, bold, U' '));
            } else {
                const bool attach =
                    IsZeroWidthModifier(g.cp) && !glyphs.empty() && !glyphs.back().newline;
                g.face = attach ? glyphs.back().face : Fonts::FaceFor(g.cp);
                g.advance = static_cast<float>(Fonts::Advance(g.face, size, bold, g.cp));
            }
            glyphs.push_back(g);
        }
    }
    return glyphs;
}

// Pass 3: greedy line breaking. A line ends at a line break, or before the glyph that would make
// it wider than `wrapWidth`: at the last break opportunity on the line, or, when the line is one
// word longer than the width, right there.
std::vector<LineRange> BreakLines(const std::vector<Glyph>& glyphs, bool wrap, float wrapWidth) {
    std::vector<LineRange> lines;
    constexpr size_t kNone = static_cast<size_t>(-1);
    size_t start = 0, lastBreak = kNone;
    float width = 0;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        const Glyph& g = glyphs[i];
        if (g.newline) {
            lines.push_back({start, i, g.span});
            start = i + 1;
            width = 0;
            lastBreak = kNone;
            continue;
        }
        // Break opportunities matter only when lines wrap.
        if (wrap && i > start && CanBreakBetween(glyphs[i - 1].cp, g.cp)) lastBreak = i;
        if (wrap && !IsBreakingSpace(g.cp)) {
            while (i > start && width + g.advance > wrapWidth + kWrapSlack) {
                const size_t end = (lastBreak != kNone && lastBreak > start) ? lastBreak : i;
                lines.push_back({start, end, glyphs[start].span});
                start = end;
                lastBreak = kNone;
                width = 0;
                for (size_t k = start; k < i; ++k)
                    width += glyphs[k].advance;
            }
        }
        width += g.advance;
    }
    if (!glyphs.empty())
        lines.push_back({start, glyphs.size(),
                         start < glyphs.size() ? glyphs[start].span : glyphs.back().span});
    return lines;
}

// Pass 3b: the line limit. Lines past `style.maxLines` are left out and the last line kept ends
// in "…" (in its last glyph's span), dropping glyphs from its end until the mark fits the wrap
// width. The glyphs past the kept lines go, and the mark is appended in their place.
void CutToMaxLines(std::vector<Glyph>& glyphs, std::vector<LineRange>& lines,
                   const std::vector<TextSpan>& spans, const TextStyle& style, bool wrap,
                   float wrapWidth) {
    static constexpr std::string_view kEllipsis = "\u2026";
    if (style.maxLines <= 0 || lines.size() <= static_cast<size_t>(style.maxLines)) return;
    lines.resize(static_cast<size_t>(style.maxLines));
    LineRange& last = lines.back();
    Glyph mark;
    mark.cp = U'\u2026';
    mark.bytes = kEllipsis;
    mark.span = last.end > last.begin ? glyphs[last.end - 1].span : last.span;
    mark.face = Fonts::FaceFor(mark.cp);
    mark.advance = static_cast<float>(
        Fonts::Advance(mark.face, spans.empty() ? style.fontSize : spans[mark.span].fontSize,
                       style.bold, mark.cp));
    size_t end = last.end;
    float width = 0;
    for (size_t i = last.begin; i < end; ++i)
        width += glyphs[i].advance;
    while (end > last.begin && ((wrap && width + mark.advance > wrapWidth + kWrapSlack) ||
                                IsBreakingSpace(glyphs[end - 1].cp))) {
        width -= glyphs[end - 1].advance;
        --end;
    }
    glyphs.resize(end);
    glyphs.push_back(mark);
    last.end = glyphs.size();
}

// Passes 3 and 3b: the lines of `glyphs`, within the line limit.
std::vector<LineRange> KeptLines(std::vector<Glyph>& glyphs, const std::vector<TextSpan>& spans,
                                 const TextStyle& style, bool wrap, float wrapWidth) {
    std::vector<LineRange> lines = BreakLines(glyphs, wrap, wrapWidth);
    CutToMaxLines(glyphs, lines, spans, style, wrap, wrapWidth);
    return lines;
}

// Pass 4a: what a line measures: where its drawn glyphs end (trailing spaces hang outside the
// line), its width and its line metrics.
struct LineExtent {
    size_t end = 0;
    float width = 0;
    float height = 0;
    float baseline = 0;
};

LineExtent MeasureLine(const std::vector<Glyph>& glyphs, const std::vector<TextSpan>& spans,
                       const LineRange& range, const TextStyle& style) {
    LineExtent e;
    e.end = range.end;
    while (e.end > range.begin && IsBreakingSpace(glyphs[e.end - 1].cp))
        --e.end;
    int ascent = 0, lineSkip = 0;
    const auto include = [&](int size) {
        const FontMetrics m = Fonts::Metrics(size, style.bold);
        ascent = std::max(ascent, m.ascent);
        lineSkip = std::max(lineSkip, m.lineSkip);
    };
    if (e.end == range.begin) include(spans[range.span].fontSize);
    float x = 0;
    for (size_t i = range.begin; i < e.end; ++i) {
        const Glyph& g = glyphs[i];
        // The line's metrics are the largest of its sizes; a span has one size.
        if (i == range.begin || glyphs[i - 1].span != g.span) include(spans[g.span].fontSize);
        x += g.advance;
    }
    e.width = x;
    e.height = lineSkip * style.lineSpacing;
    e.baseline = ascent + (e.height - lineSkip) * 0.5f;
    return e;
}

// Pass 4b: one line's runs (glyphs of one span and face).
TextLine MakeLine(const std::vector<Glyph>& glyphs, const std::vector<TextSpan>& spans,
                  const LineRange& range, const TextStyle& style) {
    const LineExtent extent = MeasureLine(glyphs, spans, range, style);
    TextLine line;
    float x = 0;
    for (size_t i = range.begin; i < extent.end; ++i) {
        const Glyph& g = glyphs[i];
        const TextSpan& span = spans[g.span];
        const bool sameRun = !line.runs.empty() && i > range.begin &&
                             glyphs[i - 1].span == g.span && line.runs.back().font == g.face;
        if (!sameRun) {
            TextRun run;
            run.fontSize = span.fontSize;
            run.color = span.color;
            run.x = x;
            run.font = g.face;
            line.runs.push_back(std::move(run));
        }
        line.runs.back().text += g.bytes;
        line.runs.back().width += g.advance;
        x += g.advance;
    }
    line.width = extent.width;
    line.height = extent.height;
    line.baseline = extent.baseline;
    return line;
}

float HorizontalFactor(TextAlign a) {
    switch (a) {
        case TextAlign::UpperCenter:
        case TextAlign::MiddleCenter:
        case TextAlign::LowerCenter:
            return 0.5f;
        case TextAlign::UpperRight:
        case TextAlign::MiddleRight:
        case TextAlign::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

float VerticalFactor(TextAlign a) {
    switch (a) {
        case TextAlign::MiddleLeft:
        case TextAlign::MiddleCenter:
        case TextAlign::MiddleRight:
            return 0.5f;
        case TextAlign::LowerLeft:
        case TextAlign::LowerCenter:
        case TextAlign::LowerRight:
            return 1.0f;
        default:
            return 0.0f;
    }
}

// Pass 1: spans of one size and colour.
std::vector<TextSpan> MakeSpans(std::string_view text, const TextStyle& style) {
    const int baseSize = std::clamp(style.fontSize, 1, kMaxFontSize);
    std::vector<TextSpan> spans;
    // Text without a '<' has no tags: it is one span, as the parser would find.
    if (style.richText && text.find('<') != std::string_view::npos)
        spans = ParseRichText(text, baseSize, style.color);
    else if (!text.empty())
        spans.push_back(TextSpan{std::string(text), baseSize, style.color});
    if (style.scale != 1.0f && std::isfinite(style.scale) && style.scale > 0)
        for (TextSpan& span : spans)
            span.fontSize = std::clamp(
                static_cast<int>(std::lround(static_cast<float>(span.fontSize) * style.scale)), 1,
                kMaxFontSize);
    return spans;
}

std::shared_ptr<TextBlock> Layout(std::string_view text, const TextStyle& style, float wrapWidth) {
    static std::atomic<uint64_t> nextId{1};
    auto block = std::make_shared<TextBlock>();
    block->style = style;
    block->wrapWidth = std::max(0.0f, wrapWidth);
    block->id = nextId++;

    const std::vector<TextSpan> spans = MakeSpans(text, style);
    // Passes 2 to 4: glyphs, lines, runs.
    std::vector<Glyph> glyphs = MakeGlyphs(spans, style.bold);
    const bool wrap = style.wrap && block->wrapWidth > 0;
    float y = 0;
    for (const LineRange& range : KeptLines(glyphs, spans, style, wrap, block->wrapWidth)) {
        TextLine line = MakeLine(glyphs, spans, range, style);
        line.y = y;
        y += line.height;
        block->width = std::max(block->width, line.width);
        block->lines.push_back(std::move(line));
    }
    block->height = y;

    // Pass 5: alignment of each line inside the layout width.
    const float h = HorizontalFactor(style.align);
    for (TextLine& line : block->lines)
        line.x = (block->LayoutWidth() - line.width) * h;
    return block;
}

// The width and height Layout gives the same glyphs, computed the same way without runs. A text
// cut by the line limit is measured on a copy of its glyphs, which the cut changes.
Vector2 MeasureLines(const std::vector<Glyph>& glyphs, const std::vector<TextSpan>& spans,
                     const TextStyle& style, bool wrap, float wrapWidth) {
    std::vector<LineRange> lines = BreakLines(glyphs, wrap, wrapWidth);
    std::vector<Glyph> cut;
    const std::vector<Glyph>* measured = &glyphs;
    if (style.maxLines > 0 && lines.size() > static_cast<size_t>(style.maxLines)) {
        cut = glyphs;
        CutToMaxLines(cut, lines, spans, style, wrap, wrapWidth);
        measured = &cut;
    }
    Vector2 size{0, 0};
    for (const LineRange& range : lines) {
        const LineExtent line = MeasureLine(*measured, spans, range, style);
        size.y += line.height;
        size.x = std::max(size.x, line.width);
    }
    return size;
}

// PreferredTextSize from one pass over the text: the glyphs serve both the unwrapped and the
// wrapped lines.
Vector2 Measure(std::string_view text, const TextStyle& style, float wrapWidth) {
    const std::vector<TextSpan> spans = MakeSpans(text, style);
    const std::vector<Glyph> glyphs = MakeGlyphs(spans, style.bold);
    const Vector2 unwrapped = MeasureLines(glyphs, spans, style, false, 0);
    // Wrapping only ends a line before a glyph that would take it past the wrap width, so a text
    // whose widest line fits keeps the lines (and the height) it has unwrapped; only a text that
    // is wider than the box needs its lines broken again.
    if (!style.wrap || wrapWidth <= 0 || unwrapped.x <= wrapWidth) return unwrapped;
    return {unwrapped.x, MeasureLines(glyphs, spans, style, true, wrapWidth).y};
}

// The most recently used values by key; the keys are text followed by the bytes of what else the
// value depends on. A lookup builds no string.
template <class V>
class RecentCache {
public:
    explicit RecentCache(size_t capacity) : capacity_(capacity) {}

    const V* Find(std::string_view key) {
        auto it = index_.find(key);
        if (it == index_.end()) return nullptr;
        order_.splice(order_.begin(), order_, it->second);
        return &it->second->second;
    }
    void Add(std::string_view key, V value) {
        order_.emplace_front(std::string(key), std::move(value));
        index_.emplace(order_.front().first, order_.begin());
        if (order_.size() > capacity_) {
            index_.erase(order_.back().first);
            order_.pop_back();
        }
    }
    void Clear() {
        index_.clear();
        order_.clear();
    }
    size_t size() const { return order_.size(); }

private:
    using Entry = std::pair<std::string, V>;
    size_t capacity_;
    std::list<Entry> order_;  // most recent first; the index views the keys its nodes hold
    std::unordered_map<std::string_view, typename std::list<Entry>::iterator> index_;
};

// Layouts by text, style, width and font generation.
RecentCache<std::shared_ptr<const TextBlock>>& Layouts() {
    static RecentCache<std::shared_ptr<const TextBlock>> cache(kLayoutCacheCapacity);
    return cache;
}

// Preferred sizes by text, the style's size-relevant part, width and font generation.
RecentCache<Vector2>& Sizes() {
    static RecentCache<Vector2> cache(kSizeCacheCapacity);
    return cache;
}

// The text followed by the style's bytes (formatting them as text cost more than the lookup),
// in a buffer that is reused. Sizes do not depend on the colour or the alignment, so their keys
// leave them out.
std::string_view CacheKey(std::string_view text, const TextStyle& s, float wrapWidth,
                          bool sizeOnly) {
    struct Params {
        int32_t fontSize, align, richText, wrap, bold, maxLines;
        float r, g, b, a, lineSpacing, wrapWidth, scale;
        uint64_t fonts;
    };
    Params p;
    std::memset(&p, 0, sizeof p);  // padding bytes are part of the key
    p.fontSize = s.fontSize;
    p.richText = s.richText;
    p.wrap = s.wrap;
    p.bold = s.bold;
    p.maxLines = s.maxLines;
    p.scale = s.scale;
    if (!sizeOnly) {
        p.align = static_cast<int32_t>(s.align);
        p.r = s.color.r;
        p.g = s.color.g;
        p.b = s.color.b;
        p.a = s.color.a;
    }
    p.lineSpacing = s.lineSpacing;
    p.wrapWidth = wrapWidth;
    p.fonts = Fonts::Generation();
    static std::string key;
    key.assign(text);
    key.append(reinterpret_cast<const char*>(&p), sizeof p);
    return key;
}

}  // namespace

std::shared_ptr<const TextBlock> LayoutText(std::string_view text, const TextStyle& style,
                                            float wrapWidth) {
    const std::string_view key = CacheKey(text, style, wrapWidth, false);
    if (const auto* found = Layouts().Find(key)) return *found;
    std::shared_ptr<const TextBlock> block = Layout(text, style, wrapWidth);
    Layouts().Add(key, block);
    return block;
}

Vector2 PreferredTextSize(std::string_view text, const TextStyle& style, float wrapWidth) {
    // Only a width that can wrap is part of the key: every other width measures the same.
    const float width = style.wrap && wrapWidth > 0 ? wrapWidth : 0;
    const std::string_view key = CacheKey(text, style, width, true);
    if (const Vector2* found = Sizes().Find(key)) return *found;
    const Vector2 size = Measure(text, style, width);
    Sizes().Add(key, size);
    return size;
}

Vector2 TextAlignOffset(const TextBlock& block, Vector2 boxSize) {
    return {(boxSize.x - block.LayoutWidth()) * HorizontalFactor(block.style.align),
            (boxSize.y - block.height) * VerticalFactor(block.style.align)};
}

void ClearTextLayoutCache() {
    Layouts().Clear();
    Sizes().Clear();
}

size_t TextLayoutCacheSize() {
    return Layouts().size();
}

}  // namespace Engine
