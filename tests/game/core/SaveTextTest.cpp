/*
 * Pins down the text forms used for saved values: strict parsing of whole numbers, and splitting
 * and joining of separated lists. Parsing yields nullopt for text it does not accept, so a bad
 * value stays distinct from a real 0.
 */
#include <gtest/gtest.h>

#include "game/core/SaveText.h"

namespace {

TEST(SaveText, NumbersAreDecimalWithTheFractionDropped) {
    struct Case {
        const char* text;
        std::optional<int> value;
    };
    // The fraction is cut towards zero, so -1.9 gives -1 and not -2. A point needs digits on both
    // sides, and a value one past the int range is refused rather than wrapped or clamped.
    for (Case c : std::vector<Case>{{"0", 0},
                                    {"42", 42},
                                    {"-2", -2},
                                    {"007", 7},
                                    {"3.7", 3},
                                    {"-1.9", -1},
                                    {"2147483647", 2147483647},
                                    {"-2147483648", -2147483647 - 1},
                                    {"2147483648", std::nullopt},
                                    {"99999999999999999999", std::nullopt},
                                    {"", std::nullopt},
                                    {"-", std::nullopt},
                                    {"3.", std::nullopt},
                                    {".5", std::nullopt},
                                    {"1_2", std::nullopt},
                                    {" 1", std::nullopt},
                                    {"+1", std::nullopt},
                                    {"1e3", std::nullopt}}) {
        EXPECT_EQ(SaveText::ParseInt(c.text), c.value) << "'" << c.text << "'";
    }
}

TEST(SaveText, SplitKeepsEveryElementAndJoinIsItsInverse) {
    using V = std::vector<std::string>;
    EXPECT_EQ(SaveText::Split("0|0_0_1|1_2_0", '|'), (V{"0", "0_0_1", "1_2_0"}));
    EXPECT_EQ(SaveText::Split("5", '|'), (V{"5"}));
    // Empty text is one empty element, not an empty list; n separators give n + 1 elements, which
    // lets Join restore leading and trailing separators.
    EXPECT_EQ(SaveText::Split("", '|'), (V{""}));
    EXPECT_EQ(SaveText::Split("|a|", '|'), (V{"", "a", ""}));
    for (const char* text : {"1|2|7|8", "", "|a|", "-2_3_0"})
        EXPECT_EQ(SaveText::Join(SaveText::Split(text, '|'), '|'), text);
}

}  // namespace
