/*
 * Checks the rules that decide where a line of text may be broken. Two lookups say whether a
 * character may start or end a line, and CanBreakBetween judges a pair of neighbours, where those
 * rules also count.
 */
#include "engine/render/LineBreakRules.h"

#include <gtest/gtest.h>

#include <string_view>

namespace Engine {
namespace {

// Exactly the listed characters are closing or opening punctuation, however they are looked up.
TEST(LineBreakRules, ExactlyTheListedPunctuationForbidsALineStartOrEnd) {
    constexpr std::u32string_view kClosing =
        U"!%),.:;?]}¢°·’”…‥‰′″℃、。〉》」』】〕〗〙〛〟・ー゛゜ゝゞぁぃぅぇぉっゃゅょゎ"
        U"ァィゥェォッャュョヮヵヶ﹐﹑﹒﹔﹕﹖﹗！％），．：；？］｝～｡｣､･";
    constexpr std::u32string_view kOpening = U"([{£¥‘“〈《「『【〔〖〘〚〝（［｛｢￡￥＄";
    // Runs through the first two Unicode planes, 0 to 0x1FFFF, so a character wrongly added to the
    // rules fails just like one left out. A change to the rules needs the same change in the lists
    // above.
    for (char32_t c = 0; c < 0x20000; ++c) {
        ASSERT_EQ(ForbidsLineStart(c), kClosing.find(c) != std::u32string_view::npos)
            << std::hex << static_cast<uint32_t>(c);
        ASSERT_EQ(ForbidsLineEnd(c), kOpening.find(c) != std::u32string_view::npos)
            << std::hex << static_cast<uint32_t>(c);
    }
}

TEST(LineBreakRules, BreakOpportunities) {
    struct Case {
        char32_t before, after;
        bool canBreak;
    };
    // A break may follow a space but not precede it, so spaces stay at the line's end. Chinese
    // characters part freely, but a full-width comma may not start a line and an opening bracket
    // may not end one.
    const Case cases[] = {
        {U'a', U'b', false}, {U' ', U'b', true},   {U'a', U' ', false},   {U'中', U'文', true},
        {U'a', U'中', true}, {U'中', U'a', true},  {U'中', U'，', false}, {U'（', U'中', false},
        {U'😊', U'😊', true},  {U'中', U'!', false}, {U'\t', U'x', true},   {U'x', U'　', false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanBreakBetween(c.before, c.after), c.canBreak)
            << std::hex << static_cast<uint32_t>(c.before) << " " << static_cast<uint32_t>(c.after);
}

}  // namespace
}  // namespace Engine
