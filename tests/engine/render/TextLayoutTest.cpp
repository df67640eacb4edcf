/*
 * Checks text layout and the separate measuring of preferred sizes, mostly by comparing the two
 * with each other. LayoutText yields a block of lines made of styled runs, while PreferredTextSize
 * yields the unwrapped width and the wrapped height; both must agree for every text, style and
 * width tried here. Expected widths come from the measured advances of the installed fonts, not
 * from fixed pixel numbers. Layouts are shared through a cache, which tests clear where a fresh
 * result matters.
 */
#include "engine/render/TextLayout.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/render/Fonts.h"
#include "engine/render/LineBreakRules.h"
#include "engine/render/Utf8.h"

namespace Engine {
namespace {

// Joins the runs in order with nothing between them, so a line that changes font or style midway
// still reads as one string.
std::string LineText(const TextLine& line) {
    std::string s;
    for (const TextRun& r : line.runs)
        s += r.text;
    return s;
}

std::vector<std::string> Lines(const TextBlock& block) {
    std::vector<std::string> out;
    for (const TextLine& l : block.lines)
        out.push_back(LineText(l));
    return out;
}

// Splits at whitespace and drops it, so texts can be compared word by word even where a line break
// has swallowed a space.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

// Returns 0 for an empty string, since there is no byte to decode.
char32_t FirstChar(const std::string& s) {
    size_t pos = 0;
    return s.empty() ? 0 : DecodeUtf8(s, pos);
}

TextStyle Style(int size = 28) {
    TextStyle s;
    s.fontSize = size;
    return s;
}

TEST(TextLayout, PreferredHeightGrowsByOneLineHeightPerLineBreak) {
    const float one = PreferredTextSize("消息", Style(), 0).y;
    const float two = PreferredTextSize("消息\n好友", Style(), 0).y;
    const float three = PreferredTextSize("消息\n好友\n附近", Style(), 0).y;
    // A loose lower bound of 25.2 that only rules out a missing or tiny height; the exact line
    // height depends on the font.
    EXPECT_GT(one, 28 * 0.9f);
    EXPECT_FLOAT_EQ(two, 2 * one);
    EXPECT_FLOAT_EQ(three, 3 * one);
    // An empty last line still counts: the text ends with a line break.
    EXPECT_FLOAT_EQ(PreferredTextSize("消息\n", Style(), 0).y, two);
}

// The width reported is the one the text would like to have, so narrowing the wrap width changes
// the height alone.
TEST(TextLayout, PreferredHeightGrowsWithWrappingWhileWidthStaysUnwrapped) {
    const std::string text = "今天天气很好我们一起去公园玩吧然后去吃饭";
    const Vector2 unwrapped = PreferredTextSize(text, Style(), 0);
    const Vector2 half = PreferredTextSize(text, Style(), unwrapped.x / 2);
    const Vector2 quarter = PreferredTextSize(text, Style(), unwrapped.x / 4);
    EXPECT_FLOAT_EQ(half.x, unwrapped.x);
    EXPECT_FLOAT_EQ(quarter.x, unwrapped.x);
    EXPECT_GT(half.y, unwrapped.y);
    EXPECT_GT(quarter.y, half.y);
    // Laid out at exactly its preferred width, a text does not wrap.
    EXPECT_EQ(LayoutText(text, Style(), unwrapped.x)->lines.size(), 1u);
}

// The preferred size is measured without building a layout; it is exactly the unwrapped
// layout's width and the height of the text laid out at the wrap width, at widths around the
// text's own, for Latin, CJK, emoji and mixed texts with spaces, trailing spaces, tabs, line
// breaks, rich text, bold, line spacing and no wrap.
TEST(TextLayout, PreferredHeightIsTheHeightOfTheWrappedLayout) {
    TextStyle noWrap = Style();
    noWrap.wrap = false;
    TextStyle bold = Style(30);
    bold.bold = true;
    TextStyle spaced = Style(24);
    spaced.lineSpacing = 1.35f;
    TextStyle plain = Style();
    plain.richText = false;
    struct Case {
        std::string text;
        TextStyle style;
    };
    const std::vector<Case> cases = {
        {"line 7", Style()},
        {"今天天气很好我们一起去公园玩吧", Style()},
        {"hello world again   ", Style()},
        {"第一行\n第二行比较长一些的文字", Style()},
        {"short\na much longer second line here", Style(36)},
        {"<size=40>大</size>小的字", Style()},
        {"<color=#ff0000>红色</color>和<size=20>小字</size> mixed", Style()},
        {"<size=40>大", plain},
        {"a wide line that would wrap", noWrap},
        {"小夏！！你终于开机了！😊今天OK吗？", Style()},
        {"等等，你是……今天刚转来三班的那位新同学?", bold},
        {"“引号”（括号）《书名》、顿号。句号", spaced},
        {"emoji 🎉🎉🎉 between words and 汉字", Style()},
        {"tab\tseparated\tcolumns\t", Style()},
        {"\n\n空行\n", Style()},
        {"Supercalifragilisticexpialidocious", Style(40)},
        {"", Style()},
    };
    for (const Case& c : cases) {
        const std::string& text = c.text;
        ClearTextLayoutCache();
        const float own = LayoutText(text, c.style, 0)->width;
        // Widths on both sides of the text's own show whether measuring and layout wrap at the
        // same point. A width of 1 is narrower than a character and forces splits, while 0 turns
        // wrapping off. For the empty text own is 0, so the list also holds -0.5.
        const float widths[] = {own + 50,   own + 0.5f, own,  own - 0.5f,
                                own * 0.6f, own / 3,    1.0f, 0.0f};
        // Measured afresh at each width, then one width after another with the sizes measured
        // at the others kept.
        for (bool fresh : {true, false}) {
            for (float width : widths) {
                if (fresh) ClearTextLayoutCache();
                // Measured before the layout for this width is requested, so in the fresh round
                // the height cannot be taken from a layout already in the cache.
                const Vector2 size = PreferredTextSize(text, c.style, width);
                // Compared exactly, not with a float tolerance: measuring and layout have to
                // arrive at the same value, or a box given its preferred width could still wrap
                // its text.
                EXPECT_EQ(size.x, own) << text << " at " << width;
                EXPECT_EQ(size.y, LayoutText(text, c.style, width)->height)
                    << text << " at " << width;
            }
        }
    }
}

// Every text of the shipped story (line breaks made real, as the bubbles show them) measures
// exactly as its full layout at the widths bubbles wrap at.
TEST(TextLayout, ShippedStoryTextsMeasureAsTheirFullLayout) {
    std::vector<std::string> texts;
    // A std::function because the lambda calls itself by name. Iterating a JSON object visits its
    // values, so keys are not collected.
    const std::function<void(const nlohmann::json&)> collect = [&](const nlohmann::json& j) {
        if (j.is_string()) {
            std::string t = j.get<std::string>();
            // Replaces a backslash followed by n, two characters, with one real line break. Each
            // pass shortens the text by one character, so the loop ends.
            for (size_t at; (at = t.find("\\n")) != std::string::npos;)
                t.replace(at, 2, "\n");
            if (!t.empty()) texts.push_back(std::move(t));
        } else if (j.is_structured()) {
            for (const auto& item : j)
                collect(item);
        }
    };
    const std::filesystem::path dir = ORIN_SOURCE_DIR "/content/Config/AllAi";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::ifstream in(entry.path());
        // With exceptions turned off, a file that does not parse gives a discarded value, which is
        // neither string nor structured and so adds no texts.
        collect(nlohmann::json::parse(in, nullptr, false));
    }
    // Without this, an empty or unreadable folder would let the loop below pass without checking
    // anything.
    ASSERT_GT(texts.size(), 100u);
    for (const std::string& text : texts) {
        for (float width : {420.0f, 300.0f}) {
            const Vector2 size = PreferredTextSize(text, Style(30), width);
            EXPECT_EQ(size.x, LayoutText(text, Style(30), 0)->width) << text;
            EXPECT_EQ(size.y, LayoutText(text, Style(30), width)->height)
                << text << " at " << width;
        }
    }
}

// Each variant differs from the base in one field. All are measured with the same text and width,
// so a cached size that ignored a field affecting it would show up as the size of another variant.
TEST(TextLayout, SizesFollowEveryStyleChange) {
    const std::string text = "尺寸 follows <size=36>the</size> style 的变化";
    TextStyle base = Style();
    const auto changed = [&](auto change) {
        TextStyle s = base;
        change(s);
        return s;
    };
    const std::vector<TextStyle> styles = {
        base,
        changed([](TextStyle& s) { s.fontSize = 40; }),
        changed([](TextStyle& s) { s.bold = true; }),
        changed([](TextStyle& s) { s.lineSpacing = 2; }),
        changed([](TextStyle& s) { s.richText = false; }),
        changed([](TextStyle& s) { s.wrap = false; }),
        changed([](TextStyle& s) { s.color = Color::White(); }),
        changed([](TextStyle& s) { s.align = TextAlign::MiddleCenter; }),
    };
    // Measured one after another, each served or measured anew, never another style's size.
    for (int round = 0; round < 2; ++round) {
        for (const TextStyle& s : styles) {
            const Vector2 size = PreferredTextSize(text, s, 150);
            EXPECT_EQ(size.x, LayoutText(text, s, 0)->width);
            EXPECT_EQ(size.y, LayoutText(text, s, 150)->height);
        }
    }
}

TEST(TextLayout, CjkTextWrapsBetweenCharactersWithoutSpaces) {
    const std::string text = "我们一起去公园玩吧今天天气很好";  // 15 characters, no spaces
    const float advance = static_cast<float>(Fonts::Advance(0, 28, false, U'我'));
    // Room for five and a half characters: five fit on a line and the spare half absorbs rounding,
    // so 15 characters make exactly three full lines.
    const auto block = LayoutText(text, Style(), advance * 5.5f);
    ASSERT_EQ(block->lines.size(), 3u);
    std::string joined;
    for (const TextLine& line : block->lines) {
        EXPECT_LE(line.width, advance * 5.5f);
        EXPECT_FLOAT_EQ(line.width, advance * 5);
        joined += LineText(line);
    }
    EXPECT_EQ(joined, text);
}

TEST(TextLayout, ClosingPunctuationNeverStartsALineAndOpeningNeverEndsOne) {
    // Every character used here is taken to be one full advance wide, so a width of seven advances
    // holds seven characters.
    const float advance = static_cast<float>(Fonts::Advance(0, 28, false, U'我'));
    // The comma would be the first character of line two; the line breaks one character earlier.
    auto block = LayoutText("我们一起去公园，玩吧", Style(), advance * 7);
    ASSERT_GE(block->lines.size(), 2u);
    EXPECT_EQ(Lines(*block)[0], "我们一起去公");
    EXPECT_EQ(Lines(*block)[1], "园，玩吧");
    block = LayoutText("我们一起去公园（玩吧）", Style(), advance * 7);
    for (const std::string& line : Lines(*block)) {
        EXPECT_FALSE(ForbidsLineStart(FirstChar(line))) << line;
        // The opening bracket takes three bytes in UTF-8, hence the last three bytes are compared.
        // Every character of this text is three bytes long, so no line is too short for the
        // substr.
        EXPECT_NE(line.substr(line.size() - 3), "（") << line;
    }
}

TEST(TextLayout, LatinWordsStayWholeAtEveryWidth) {
    const std::string text = "the quick brown fox jumps over the lazy dog";
    const float full = PreferredTextSize(text, Style(), 0).x;
    // Starts at a sixth of the full width, roughly seven of the 43 characters, which leaves room
    // for the longest words of five letters. A narrower start would force words to be split and
    // break the comparison below.
    for (float width = full / 6; width < full; width += 13) {
        const auto block = LayoutText(text, Style(), width);
        std::vector<std::string> words;
        for (const TextLine& line : block->lines) {
            EXPECT_LE(line.width, width) << "width " << width;
            for (const std::string& w : Words(LineText(line)))
                words.push_back(w);
        }
        EXPECT_EQ(words, Words(text)) << "width " << width;
    }
}

TEST(TextLayout, AWordWiderThanTheBoxIsSplitAndNothingIsLost) {
    const std::string word = "supercalifragilisticexpialidocious";
    const auto block = LayoutText("a " + word, Style(), 120);
    ASSERT_GT(block->lines.size(), 2u);
    EXPECT_EQ(Lines(*block)[0], "a");  // the long word starts on a line of its own
    std::string joined;
    for (size_t i = 1; i < block->lines.size(); ++i) {
        EXPECT_LE(block->lines[i].width, 120);
        joined += LineText(block->lines[i]);
    }
    EXPECT_EQ(joined, word);
}

TEST(TextLayout, LatinAndCjkMayBreakWhereTheyMeet) {
    const float hello = PreferredTextSize("hello", Style(), 0).x;
    // The 5 extra pixels are too few for a CJK character, so the break has to fall between the two
    // scripts although there is no space.
    const auto block = LayoutText("hello世界", Style(), hello + 5);
    EXPECT_EQ(Lines(*block), (std::vector<std::string>{"hello", "世界"}));
}

TEST(TextLayout, SpacesAtALineEndDoNotCountAndTabsAreSpaces) {
    EXPECT_FLOAT_EQ(PreferredTextSize("abc   ", Style(), 0).x,
                    PreferredTextSize("abc", Style(), 0).x);
    // A leading tab measures as four spaces, and spaces at the start of a line do count towards
    // the width.
    EXPECT_FLOAT_EQ(PreferredTextSize("\tx", Style(), 0).x,
                    PreferredTextSize("    x", Style(), 0).x);
}

TEST(TextLayout, WithoutWrapTheTextOverflowsItsWidth) {
    TextStyle s = Style();
    s.wrap = false;
    // The width of 50 is far too small for five words, yet it neither breaks the line nor limits
    // the block's width.
    const auto block = LayoutText("one two three four five", s, 50);
    ASSERT_EQ(block->lines.size(), 1u);
    EXPECT_GT(block->width, 50);
}

// A line limit keeps the first lines and ends the last one kept in "…" within the width; a text
// that fits keeps every character and gets no mark. The preferred height is the kept lines'.
TEST(TextLayout, ALineLimitCutsTheTextWithAnEllipsisWithinTheWidth) {
    const std::string ellipsis = "\u2026";
    struct Case {
        const char* text;
        int maxLines;
        float width;
        size_t lines;
        bool cut;
    };
    const Case cases[] = {
        {"一整年不回消息，你知道我们有多担心吗？", 1, 200, 1, true},  // wraps: cut at the width
        {"第一行\n第二行", 1, 400, 1, true},                          // a line break: cut there
        {"短句", 1, 400, 1, false},                                   // fits: no mark
        {"一二三四五六七八九十一二三四五六七八九十", 2, 150, 2, true},
        {"one two three four five six", 1, 120, 1, true},  // a trailing space goes before the mark
        {"一二三四五六七八九十", 0, 100, 4, false},        // no limit
        {"一二三四五六七八九十", 1, 0, 1, false},          // no width: nothing wraps
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        TextStyle style = Style();
        style.maxLines = c.maxLines;
        auto block = LayoutText(c.text, style, c.width);
        ASSERT_EQ(block->lines.size(), c.lines);
        const std::string last = LineText(block->lines.back());
        // The mark is compared by its bytes at the end of the last line, after a length check that
        // keeps the subtraction from wrapping around for shorter lines.
        const bool marked =
            last.size() >= ellipsis.size() &&
            last.compare(last.size() - ellipsis.size(), ellipsis.size(), ellipsis) == 0;
        EXPECT_EQ(marked, c.cut) << last;
        if (c.cut) {
            // Looks at the byte just before the mark: spaces left at the cut are removed before
            // the mark is added, so "one two" is followed directly by it.
            EXPECT_NE(last[last.size() - ellipsis.size() - 1], ' ') << last;
        }
        if (c.width > 0) {
            for (const TextLine& line : block->lines)
                EXPECT_LE(line.width, c.width + 0.01f) << LineText(line);
        }
        // Measuring has to apply the line limit too, otherwise a box would reserve height for
        // lines that are cut off.
        EXPECT_FLOAT_EQ(PreferredTextSize(c.text, style, c.width).y, block->height);
        // Cases without a limit are left out here; for the others that are not cut, the joined
        // lines must equal the whole text.
        if (!c.cut && c.maxLines > 0) {
            std::string all;
            for (const TextLine& line : block->lines)
                all += LineText(line);
            EXPECT_EQ(all, c.text);
        }
    }
}

TEST(TextLayout, EmptyTextHasNoLinesAndNoSize) {
    const auto block = LayoutText("", Style(), 100);
    EXPECT_TRUE(block->lines.empty());
    EXPECT_EQ(block->height, 0);
    // A lone line break is not empty text: it separates two empty lines, while the empty string
    // has none.
    EXPECT_EQ(LayoutText("\n", Style(), 100)->lines.size(), 2u);
}

TEST(TextLayout, RichTextRunsKeepTheirStyleAndTheLargestSizeSetsTheLine) {
    // The colour is written without a leading # and is still accepted. The three runs are the 28
    // before the tags, the 56 inside them and the 28 restored after they close.
    const auto block = LayoutText("a<size=56><color=FF0000>B</color></size>c", Style(), 0);
    ASSERT_EQ(block->lines.size(), 1u);
    const TextLine& line = block->lines[0];
    ASSERT_EQ(line.runs.size(), 3u);
    EXPECT_EQ(line.runs[1].text, "B");
    EXPECT_EQ(line.runs[1].fontSize, 56);
    EXPECT_EQ(line.runs[1].color, Color::FromRGBA8(255, 0, 0));
    EXPECT_EQ(line.runs[2].fontSize, 28);
    // Runs sit end to end: each starts where the one before it stops, measured from the start of
    // the line.
    EXPECT_FLOAT_EQ(line.runs[1].x, line.runs[0].width);
    EXPECT_FLOAT_EQ(line.runs[2].x, line.runs[1].x + line.runs[1].width);
    // Height and baseline both come from the size 56 run, so the small letters share the baseline
    // of the large one.
    EXPECT_FLOAT_EQ(line.height, static_cast<float>(Fonts::Metrics(56, false).lineSkip));
    EXPECT_FLOAT_EQ(line.baseline, static_cast<float>(Fonts::Metrics(56, false).ascent));
}

// "zz" is not a colour, so the opening tag stays as text, and so does its closing tag. With rich
// text off, even a valid tag is kept as written.
TEST(TextLayout, BadTagsAreLaidOutAsText) {
    const auto block = LayoutText("<color=zz>x</color>", Style(), 0);
    ASSERT_EQ(block->lines.size(), 1u);
    EXPECT_EQ(LineText(block->lines[0]), "<color=zz>x</color>");
    TextStyle plain = Style();
    plain.richText = false;
    EXPECT_EQ(LineText(LayoutText("<size=40>x</size>", plain, 0)->lines[0]), "<size=40>x</size>");
}

TEST(TextLayout, LineSpacingScalesLineHeight) {
    TextStyle s = Style();
    const float normal = PreferredTextSize("a\nb", s, 0).y;
    s.lineSpacing = 1.5f;
    // The whole height is scaled, the last line included: two lines of height h become 3h at 1.5,
    // not the 2.5h that stretching only the gap between them would give.
    EXPECT_FLOAT_EQ(PreferredTextSize("a\nb", s, 0).y, normal * 1.5f);
}

TEST(TextLayout, AlignmentPlacesLinesAndTheBlock) {
    TextStyle s = Style();
    s.align = TextAlign::MiddleCenter;
    auto block = LayoutText("ab\nabcdef", s, 300);
    ASSERT_EQ(block->lines.size(), 2u);
    // Each line is centred on its own within the wrap width of 300, so the short and the long line
    // get different x values.
    for (const TextLine& l : block->lines)
        EXPECT_FLOAT_EQ(l.x, (300 - l.width) / 2);
    Vector2 offset = TextAlignOffset(*block, {300, 200});
    // The lines already carry their horizontal shift within 300, which is also the box width, so
    // the offset adds none; only the vertical centring is left to it.
    EXPECT_FLOAT_EQ(offset.x, 0);
    EXPECT_FLOAT_EQ(offset.y, (200 - block->height) / 2);

    s.align = TextAlign::LowerRight;
    block = LayoutText("ab", s, 0);  // no wrap width: aligned in its own width, then in the box
    EXPECT_FLOAT_EQ(block->lines[0].x, 0);
    offset = TextAlignOffset(*block, {300, 200});
    // Here the line has no shift of its own, and the offset moves the whole block to the right and
    // bottom edges.
    EXPECT_FLOAT_EQ(offset.x, 300 - block->width);
    EXPECT_FLOAT_EQ(offset.y, 200 - block->height);
}

TEST(TextLayout, LayoutsAreCachedByTextStyleAndWidth) {
    ClearTextLayoutCache();
    const auto a = LayoutText("缓存", Style(), 100);
    // Compares the returned pointers, so equal arguments must give the very same layout and not
    // just an equal one.
    EXPECT_EQ(LayoutText("缓存", Style(), 100), a);
    EXPECT_NE(LayoutText("缓存", Style(), 120), a);
    EXPECT_NE(LayoutText("缓存", Style(30), 100), a);
    // Three entries for four requests: width 100, width 120 and font size 30. The repeated request
    // added none.
    EXPECT_EQ(TextLayoutCacheSize(), 3u);
    ClearTextLayoutCache();
    const auto again = LayoutText("缓存", Style(), 100);
    // The old layout is still read after the cache was cleared, so whoever holds a block can keep
    // using it.
    EXPECT_NE(again->id, a->id);  // a new layout: textures made for the old one are not reused
}

TEST(TextLayout, CharactersThePrimaryFontLacksGetAFallbackRun) {
    if (Fonts::FaceFor(U'א') == 0) GTEST_SKIP() << "no installed font has Hebrew";
    const auto block = LayoutText("中文אב", Style(), 0);
    ASSERT_EQ(block->lines.size(), 1u);
    // The two Hebrew letters share one run: a new run begins where the font changes, not at each
    // character.
    ASSERT_EQ(block->lines[0].runs.size(), 2u);
    EXPECT_EQ(block->lines[0].runs[0].font, 0);
    EXPECT_EQ(block->lines[0].runs[0].text, "中文");
    EXPECT_GT(block->lines[0].runs[1].font, 0);
    EXPECT_GT(block->lines[0].runs[1].width, 0);
}

}  // namespace
}  // namespace Engine
