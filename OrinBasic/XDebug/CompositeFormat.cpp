/*
 * Expands numbered placeholders in one pass from left to right, copying other text through. Apply
 * cuts each item at ":" and then at ",", and ReadNumber parses both index and width. One malformed
 * item discards the whole result, not just that item.
 */
#include "OrinBasic/XDebug/CompositeFormat.h"

#include <cstdlib>

namespace OrinBasic {
namespace {

// Takes an optional minus and one to six digits, so the value stays below 1,000,000 and cannot
// overflow. A lone "-", a space or a "+" fails.
bool ReadNumber(std::string_view text, long& out) {
    if (text.empty()) return false;
    size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size() || text.size() - i > 6) return false;
    long v = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        v = v * 10 + (text[i] - '0');
    }
    out = text[0] == '-' ? -v : v;
    return true;
}

// Number of UTF-8 code points, for padding.
size_t Length(const std::string& s) {
    // Continuation bytes (10xxxxxx) are skipped, so "é" counts as 1 although it takes two bytes.
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

}  // namespace

std::optional<std::string> CompositeFormat::Apply(std::string_view format,
                                                  const std::vector<std::string>& args) {
    std::string out;
    for (size_t i = 0; i < format.size(); ++i) {
        char c = format[i];
        if (c == '}') {
            if (i + 1 < format.size() && format[i + 1] == '}') {
                out += '}';
                ++i;
                continue;
            }
            return std::nullopt;
        }
        if (c != '{') {
            out += c;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out += '{';
            ++i;
            continue;
        }
        size_t close = format.find('}', i + 1);
        if (close == std::string_view::npos) return std::nullopt;
        std::string_view item = format.substr(i + 1, close - i - 1);
        // "1,-8:x" becomes "1,-8", then index "1" and width -8. Without a separator, find gives
        // npos and substr keeps everything.
        item = item.substr(0, item.find(':'));
        std::string_view indexText = item.substr(0, item.find(','));
        long index = 0, width = 0;
        if (!ReadNumber(indexText, index) || index < 0 || static_cast<size_t>(index) >= args.size())
            return std::nullopt;
        // A shorter index text means there was a comma, so "{0,}" fails on its empty width.
        if (indexText.size() < item.size() && !ReadNumber(item.substr(indexText.size() + 1), width))
            return std::nullopt;
        const std::string& arg = args[static_cast<size_t>(index)];
        size_t pad = static_cast<size_t>(std::labs(width));
        size_t length = Length(arg);
        // Width 5 with "abc" adds two spaces; a longer argument is never cut.
        std::string padding = pad > length ? std::string(pad - length, ' ') : std::string();
        out += width > 0 ? padding + arg : arg + padding;
        i = close;
    }
    return out;
}

}  // namespace OrinBasic
