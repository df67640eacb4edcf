/*
 * Checks that decoding reverses encoding and that malformed input yields replacement characters
 * without losing the valid bytes around it.
 */
#include "engine/render/Utf8.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

// Relies on DecodeUtf8 moving pos forward even on malformed bytes; otherwise the loop would not
// end.
std::vector<char32_t> DecodeAll(std::string_view s) {
    std::vector<char32_t> out;
    for (size_t pos = 0; pos < s.size();)
        out.push_back(DecodeUtf8(s, pos));
    return out;
}

TEST(Utf8, DecodesWhatItEncodes) {
    // Covers each encoded length: 1, 2, 3 and 4 bytes, and the highest code point.
    for (char32_t cp : {U'a', U'é', U'消', U'😀', char32_t{0x10FFFF}}) {
        std::string s;
        AppendUtf8(s, cp);
        EXPECT_EQ(DecodeAll(s), std::vector<char32_t>{cp});
    }
}

TEST(Utf8, MalformedBytesBecomeReplacementCharactersOneByteAtATime) {
    const char32_t R = kReplacementChar;
    struct Case {
        std::string bytes;
        std::vector<char32_t> expected;
    };
    // One literal is written in two parts because a hex escape would take the following a as
    // another digit.
    const Case cases[] = {
        {"\xE6\xB6", {R, R}},  // truncated at the end
        {"\xE6"
         "a",
         {R, U'a'}},                         // continuation missing
        {"\xC0\xAF", {R, R}},                // overlong '/'
        {"\xED\xA0\x80", {R, R, R}},         // surrogate
        {"\xF4\x90\x80\x80", {R, R, R, R}},  // beyond U+10FFFF
        {"\x80x", {R, U'x'}},                // stray continuation
    };
    for (const Case& c : cases)
        EXPECT_EQ(DecodeAll(c.bytes), c.expected);
}

}  // namespace
}  // namespace Engine
