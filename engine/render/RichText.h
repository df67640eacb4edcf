#pragma once
// Rich-text markup: <color=RRGGBB>, <color=#RRGGBB>, <color=RRGGBBAA> (also with "#") and
// <size=N> (1 to 1000), closed by </color> and </size>, nested. A tag takes effect only when it
// is well formed and closed: a closing tag closes the innermost open tag of its kind. Anything
// else (an unknown or malformed tag, a closing tag with no open tag of its kind, an opening tag
// never closed) is drawn as literal text.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace Engine {

struct TextSpan {
    std::string text;  // UTF-8, may contain line breaks
    int fontSize = 28;
    Color color = Color::Black();
};

// Splits `text` into spans of uniform size and colour, starting from `fontSize` and `color`.
// Neighbouring spans always differ in size or colour; empty text gives no spans.
std::vector<TextSpan> ParseRichText(std::string_view text, int fontSize, Color color);

}  // namespace Engine
