/*
 * Turns stored strings and story texts into parts, numbers, lengths and display lines. The
 * functions do not call one another and keep no state. The searches for ASCII characters go byte
 * by byte, which suits UTF-8 because an ASCII byte never occurs inside a longer character.
 */
#include "game/conversation/ConversationText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ConversationText {

// A text with n separators gives n + 1 parts, so "3,4," split at ',' ends with an empty part.
std::vector<std::string> Split(std::string_view text, char sep) {
    std::vector<std::string> parts;
    size_t start = 0;
    for (;;) {
        size_t at = text.find(sep, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

// `out` is written only on success, so a caller's default survives a false. "4." and ".5" fail,
// because a dot needs digits on both sides; "-2.9" gives -2.
bool ParseNumber(std::string_view text, int& out) {
    size_t dot = text.find('.');
    std::string_view whole = text.substr(0, dot);
    if (dot != std::string_view::npos) {
        std::string_view fraction = text.substr(dot + 1);
        if (fraction.empty()) return false;
        for (char c : fraction)
            if (c < '0' || c > '9') return false;
    }
    // from_chars accepts a minus but no plus, so the plus is removed first.
    if (!whole.empty() && whole[0] == '+') whole.remove_prefix(1);
    if (whole.empty() || whole == "-") return false;
    long long v = 0;
    auto [end, ec] = std::from_chars(whole.data(), whole.data() + whole.size(), v);
    if (ec != std::errc() || end != whole.data() + whole.size()) return false;
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

std::string WithLineBreaks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Needs the text as written: once WithLineBreaks has run, the "n" of each break is gone and no
// longer counts.
int CountN(std::string_view text) {
    int count = 0;
    for (char c : text)
        count += c == 'n';
    return count;
}

int Utf16Length(std::string_view text) {
    int units = 0;
    for (size_t i = 0; i < text.size();) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // The lead byte gives the length: 0xE5 >> 4 is 0xE, so three bytes and one unit. A stray
        // byte counts as one, so the loop still advances.
        int len = c < 0x80           ? 1
                  : (c >> 5) == 0x6  ? 2
                  : (c >> 4) == 0xE  ? 3
                  : (c >> 3) == 0x1E ? 4
                                     : 1;
        units += len == 4 ? 2 : 1;
        i += len;
    }
    return units;
}

std::string NextChapterIn(double seconds) {
    // A wait beyond a billion seconds (a content error) reads as that; NaN reads as 1 second.
    const double bounded = std::isnan(seconds) ? 1.0 : std::clamp(seconds, 1.0, 1e9);
    // Bounded before the cast so that the value fits. 59.5 becomes 60 and reads "1 分 00 秒"; 3959
    // reads "1 小时 05 分", its seconds dropped.
    const long long total = static_cast<long long>(std::ceil(bounded));
    auto twoDigits = [](long long v) { return (v < 10 ? "0" : "") + std::to_string(v); };
    std::string when;
    if (total < 60)
        when = std::to_string(total) + " 秒";
    else if (total < 3600)
        when = std::to_string(total / 60) + " 分 " + twoDigits(total % 60) + " 秒";
    else
        when = std::to_string(total / 3600) + " 小时 " + twoDigits(total / 60 % 60) + " 分";
    return "下一章将在 " + when + "后开始";
}

}  // namespace ConversationText
