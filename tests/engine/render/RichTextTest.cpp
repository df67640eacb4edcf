/*
 * Checks how text with colour and size tags is split into spans of one style. Each table row gives
 * a text and the spans expected from it, and a single test body runs for each row, starting from
 * size 28 and black. Tags that are malformed, out of range or without a partner are expected back
 * as plain text, so nothing the user typed gets lost.
 */
#include "engine/render/RichText.h"

#include <gtest/gtest.h>

#include <vector>

namespace Engine {
namespace {

constexpr Color kBase = Color::Black();
constexpr Color kRed = Color::FromRGBA8(255, 0, 0);
constexpr Color kWhite = Color::FromRGBA8(255, 255, 255);
// The same value as the E1E6F5 written in the table's inactive tab label.
constexpr Color kTab = Color::FromRGBA8(0xE1, 0xE6, 0xF5);

struct Case {
    // Becomes part of the test's name, so it must be unique in the table and hold just letters,
    // digits or underscores.
    const char* name;
    const char* text;
    std::vector<TextSpan> expected;
};

class RichTextParsing : public ::testing::TestWithParam<Case> {};

TEST_P(RichTextParsing, GivesSpansOfUniformStyle) {
    const Case& c = GetParam();
    const std::vector<TextSpan> spans = ParseRichText(c.text, 28, kBase);
    // Stops on a different count, since the loop uses one index for both lists.
    ASSERT_EQ(spans.size(), c.expected.size()) << c.text;
    for (size_t i = 0; i < spans.size(); ++i) {
        EXPECT_EQ(spans[i].text, c.expected[i].text) << c.text << " span " << i;
        EXPECT_EQ(spans[i].fontSize, c.expected[i].fontSize) << c.text << " span " << i;
        EXPECT_EQ(spans[i].color, c.expected[i].color) << c.text << " span " << i;
    }
}

// In the nested row, "c" takes size 10 from the outer tag and red from the inner; "d" drops back
// to black and "e" to 28. In the crossed row the colour pair closes first, so the size tag inside
// it stays as red text, and the </size> left over is black text. Colours need six hex digits, or
// eight with alpha last: FF000080 is red with alpha 0x80. Sizes 0 and 5000 are refused, and their
// closing tags then stay as text too.
INSTANTIATE_TEST_SUITE_P(
    Table, RichTextParsing,
    ::testing::Values(
        Case{"Plain", "plain 文字", {{"plain 文字", 28, kBase}}}, Case{"Empty", "", {}},
        Case{"ColorWithoutHash", "<color=FF0000>red</color>", {{"red", 28, kRed}}},
        Case{"ColorWithHash", "<color=#ff0000>red</color>", {{"red", 28, kRed}}},
        Case{"ColorWithAlpha",
             "<color=FF000080>half</color>",
             {{"half", 28, Color::FromRGBA8(255, 0, 0, 0x80)}}},
        Case{"Size", "<size=40>big</size>", {{"big", 40, kBase}}},
        Case{
            "TabLabelNested", "<color=FFFFFF><size=40>消息</size></color>", {{"消息", 40, kWhite}}},
        Case{
            "InactiveTabLabel", "<color=E1E6F5><size=32>好友</size></color>", {{"好友", 32, kTab}}},
        Case{"NestedWithTextAround",
             "a<size=10>b<color=FF0000>c</color>d</size>e",
             {{"a", 28, kBase},
              {"b", 10, kBase},
              {"c", 10, kRed},
              {"d", 10, kBase},
              {"e", 28, kBase}}},
        Case{"LineBreaksStayInSpans",
             "a\n<size=20>b\nc</size>",
             {{"a\n", 28, kBase}, {"b\nc", 20, kBase}}},
        Case{"EmptyPairGivesNothing", "<color=FF0000></color>x", {{"x", 28, kBase}}},
        Case{"NamedColourIsText", "<color=red>x</color>", {{"<color=red>x</color>", 28, kBase}}},
        Case{"ShortHexIsText", "<color=F00>x</color>", {{"<color=F00>x</color>", 28, kBase}}},
        Case{"ZeroSizeIsText", "<size=0>x</size>", {{"<size=0>x</size>", 28, kBase}}},
        Case{"HugeSizeIsText", "<size=5000>x</size>", {{"<size=5000>x</size>", 28, kBase}}},
        Case{"UnknownTagIsText", "<b>bold</b>", {{"<b>bold</b>", 28, kBase}}},
        Case{"UnclosedTagIsText", "<size=40>abc", {{"<size=40>abc", 28, kBase}}},
        Case{"StrayClosingTagIsText", "a</size>b", {{"a</size>b", 28, kBase}}},
        Case{"UnclosedInnerTagIsText",
             "<size=40>a<color=FF0000>b</size>",
             {{"a<color=FF0000>b", 40, kBase}}},
        Case{"CrossedTagsKeepTheOuterPair",
             "<color=FF0000><size=40>x</color></size>",
             {{"<size=40>x", 28, kRed}, {"</size>", 28, kBase}}},
        Case{"AngleBracketsAreText", "a < b > c", {{"a < b > c", 28, kBase}}},
        Case{"TagInsideBrokenTag", "<<size=30>x</size>", {{"<", 28, kBase}, {"x", 30, kBase}}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

}  // namespace
}  // namespace Engine
