#pragma once
// The text forms of the save values: lists joined by "|", reply entries choice_section_node, and
// the decimal numbers inside them. Numbers are read the way the save values have always been
// read: decimal, an optional leading "-", any fraction dropped ("3.7" reads as 3). Anything else,
// or a number outside the 32-bit range, is not a number.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class SaveText {
public:
    static std::optional<int> ParseInt(std::string_view text);
    // "a|b|c" -> {"a", "b", "c"}; "" -> {""}; the separator is never dropped at the ends.
    static std::vector<std::string> Split(std::string_view text, char separator);
    static std::string Join(const std::vector<std::string>& parts, char separator);
};
