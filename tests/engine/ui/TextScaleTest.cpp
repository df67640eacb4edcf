// The world's text scale: every font size grows by the factor (rich-text size tags too), kept
// sizes follow a change, and a text in a fixed rect it would spill out of steps down to the
// largest size that stays inside (never below its size at scale 1).
#include "engine/ui/TextScale.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"

namespace UiTest {
namespace {

class TextScaling : public UiTestBase {
protected:
    Text* Label(const std::string& text, RectSetup rect, HorizontalWrapMode mode) {
        Text* label = Add("Label", nullptr, rect)->AddComponent<Text>();
        label->SetText(text);
        label->SetHorizontalOverflow(mode);
        return label;
    }
    TextScale& scale() { return world.Service<TextScale>(); }
    static int FirstRunSize(const TextBlock& block) {
        return block.lines.at(0).runs.at(0).fontSize;
    }
};

TEST_F(TextScaling, EveryFontSizeGrowsByTheFactorAndKeptSizesFollow) {
    Text* label = Label("<size=20>小</size>大字", At(0, 0, 600, 400), HorizontalWrapMode::Wrap);
    const float height = label->preferredHeight();
    scale().SetFactor(2);
    const auto block = label->Layout();
    ASSERT_EQ(block->lines.size(), 1u);
    ASSERT_EQ(block->lines[0].runs.size(), 2u);
    EXPECT_EQ(block->lines[0].runs[0].fontSize, 40);
    EXPECT_EQ(block->lines[0].runs[1].fontSize, 56);
    EXPECT_GT(label->preferredHeight(), 1.5f * height);
}

TEST_F(TextScaling, TheFactorIsClampedToOneToTwo) {
    const struct {
        float asked, kept;
    } cases[] = {{0.5f, 1}, {1.25f, 1.25f}, {3, 2}, {std::numeric_limits<float>::quiet_NaN(), 1}};
    for (const auto& c : cases) {
        scale().SetFactor(c.asked);
        EXPECT_EQ(scale().factor(), c.kept) << c.asked;
    }
    EXPECT_EQ(TextScale::Of(nullptr), 1);
}

TEST_F(TextScaling, ATextInAFixedRectStepsDownToStayInside) {
    // 5 letters of 28: 140 wide at scale 1, so a 200-wide rect holds scale 1.4 at most.
    Text* fixed = Label("一二三四五", At(0, 0, 200, 60), HorizontalWrapMode::Overflow);
    // Already wider than its rect at scale 1: it stays at scale 1, not smaller.
    Text* spilling =
        Label("一二三四五六七八九十", At(0, 100, 200, 60), HorizontalWrapMode::Overflow);
    scale().SetFactor(2);
    const auto block = fixed->Layout();
    EXPECT_LE(block->width, 200.5f);
    EXPECT_GT(FirstRunSize(*block), 28);
    EXPECT_LT(FirstRunSize(*block), 56);
    EXPECT_EQ(FirstRunSize(*spilling->Layout()), 28);
    // A rect that grows (as a bubble fitted to its text) gets the full factor.
    fixed->rectTransform()->SetSizeDelta({400, 120});
    EXPECT_EQ(FirstRunSize(*fixed->Layout()), 56);
}

}  // namespace
}  // namespace UiTest
