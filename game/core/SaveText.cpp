/*
 * Turns save strings into numbers and lists and back, keeping no state between calls. Splitting a
 * text and joining the parts with the same separator gives the text back, but an empty list joins
 * to "", which splits into one empty part.
 */
#include "game/core/SaveText.h"

#include <cstdint>
#include <limits>

std::optional<int> SaveText::ParseInt(std::string_view text) {
    size_t i = 0;
    bool negative = false;
    if (i < text.size() && text[i] == '-') {
        negative = true;
        ++i;
    }
    size_t digitsStart = i;
    int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Stopping here keeps a long run of digits from overflowing the 64-bit value. 2147483648
        // itself is let through because "-2147483648" is a valid int; without the minus sign the
        // range check at the end rejects it.
        if (value > static_cast<int64_t>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
    }
    // At least one digit must come before any dot, so "", "-" and ".5" all end here.
    if (i == digitsStart) return std::nullopt;
    if (i < text.size()) {
        // Only a dot with at least one digit after it may follow the whole part: "3." and "3x" are
        // rejected, while "-3.7" gives -3.
        if (text[i] != '.' || i + 1 == text.size()) return std::nullopt;
        for (++i; i < text.size(); ++i)
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
    }
    if (negative) value = -value;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(value);
}

std::vector<std::string> SaveText::Split(std::string_view text, char separator) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        size_t at = text.find(separator, start);
        if (at == std::string_view::npos) {
            parts.emplace_back(text.substr(start));
            return parts;
        }
        parts.emplace_back(text.substr(start, at - start));
        start = at + 1;
    }
}

std::string SaveText::Join(const std::vector<std::string>& parts, char separator) {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i) out += separator;
        out += parts[i];
    }
    return out;
}
