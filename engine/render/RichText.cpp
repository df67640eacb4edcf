#include "engine/render/RichText.h"

#include <optional>

namespace Engine {
namespace {

enum class TagKind { Color, Size };

struct Token {
    std::string_view source;  // the token's text as written
    bool isTag = false;
    bool closing = false;
    TagKind kind = TagKind::Color;
    Color color;
    int size = 0;
    bool active = false;  // a tag paired with its partner; inactive tags are drawn as text
};

// Font sizes a size tag may ask for; beyond this a tag is treated as malformed text rather than
// asking the font engine for enormous glyphs.
constexpr int kMaxTagSize = 1000;
// Longest tag we look for; a '<' without a '>' soon after is just a character.
constexpr size_t kMaxTagLength = 24;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::optional<Color> ParseHexColor(std::string_view v) {
    if (!v.empty() && v.front() == '#') v.remove_prefix(1);
    if (v.size() != 6 && v.size() != 8) return std::nullopt;
    uint8_t c[4] = {0, 0, 0, 255};
    for (size_t i = 0; i < v.size(); i += 2) {
        const int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        c[i / 2] = static_cast<uint8_t>(hi * 16 + lo);
    }
    return Color::FromRGBA8(c[0], c[1], c[2], c[3]);
}

std::optional<int> ParseSize(std::string_view v) {
    if (v.empty() || v.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : v) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > kMaxTagSize) return std::nullopt;
    return n;
}

// `body` is what lies between '<' and '>'.
std::optional<Token> ParseTag(std::string_view body) {
    Token t;
    t.isTag = true;
    if (body == "/color" || body == "/size") {
        t.closing = true;
        t.kind = body == "/color" ? TagKind::Color : TagKind::Size;
        return t;
    }
    constexpr std::string_view kColor = "color=", kSize = "size=";
    if (body.starts_with(kColor)) {
        auto color = ParseHexColor(body.substr(kColor.size()));
        if (!color) return std::nullopt;
        t.kind = TagKind::Color;
        t.color = *color;
        return t;
    }
    if (body.starts_with(kSize)) {
        auto size = ParseSize(body.substr(kSize.size()));
        if (!size) return std::nullopt;
        t.kind = TagKind::Size;
        t.size = *size;
        return t;
    }
    return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t textStart = 0;
    const auto flushText = [&](size_t end) {
        if (end <= textStart) return;
        Token t;
        t.source = text.substr(textStart, end - textStart);
        tokens.push_back(t);
    };
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '<') continue;
        const size_t close = text.find('>', i + 1);
        if (close == std::string_view::npos || close - i > kMaxTagLength) continue;
        auto tag = ParseTag(text.substr(i + 1, close - i - 1));
        if (!tag) continue;
        flushText(i);
        tag->source = text.substr(i, close - i + 1);
        tokens.push_back(*tag);
        textStart = close + 1;
        i = close;
    }
    flushText(text.size());
    return tokens;
}

// A closing tag pairs with the innermost open tag of its kind; open tags inside that pair which
// were never closed stay unpaired. Everything unpaired stays inactive (literal).
void PairTags(std::vector<Token>& tokens) {
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (!t.isTag) continue;
        if (!t.closing) {
            open.push_back(i);
            continue;
        }
        for (size_t depth = open.size(); depth-- > 0;) {
            if (tokens[open[depth]].kind != t.kind) continue;
            tokens[open[depth]].active = true;
            t.active = true;
            open.resize(depth);
            break;
        }
    }
}

}  // namespace

std::vector<TextSpan> ParseRichText(std::string_view text, int fontSize, Color color) {
    std::vector<Token> tokens = Tokenize(text);
    PairTags(tokens);

    std::vector<TextSpan> spans;
    std::vector<TextSpan> styles{TextSpan{{}, fontSize, color}};
    const auto append = [&](std::string_view s) {
        const TextSpan& style = styles.back();
        if (spans.empty() || spans.back().fontSize != style.fontSize ||
            !(spans.back().color == style.color))
            spans.push_back(TextSpan{{}, style.fontSize, style.color});
        spans.back().text += s;
    };
    for (const Token& t : tokens) {
        if (!t.active) {
            append(t.source);
        } else if (t.closing) {
            styles.pop_back();
        } else {
            TextSpan next = styles.back();
            if (t.kind == TagKind::Color)
                next.color = t.color;
            else
                next.fontSize = t.size;
            styles.push_back(next);
        }
    }
    return spans;
}

}  // namespace Engine
