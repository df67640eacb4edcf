// Widgets given bad content keep working: a missing picture draws nothing and is reported once
// per path, a malformed rich-text tag is drawn as written, bad numbers are clamped.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

using namespace Engine;
using namespace UiTest;

namespace {

// Feeds images and texts content they cannot use, then checks what reaches a recording renderer
// and what reaches the captured log. The fixture hooks its renderer into the canvases before a
// test body runs. Each test adds widgets, changes one through its setters, runs a frame and reads
// the recorded operations. A change must be followed by Frame() before it is read, since the
// recorder shows what the last frame drew.
class BadContent : public UiTestBase {
protected:
    BadContent() { canvases().SetRenderer(&renderer); }
    // This body runs before the renderer member is destroyed and before the base class goes, so
    // the canvases are still there and are not left with a pointer to a dead renderer.
    ~BadContent() override { canvases().SetRenderer(nullptr); }
    RecordingRenderer renderer;
    LogCapture log;
};

TEST_F(BadContent, AMissingPictureDrawsNothingAndIsReportedOncePerPath) {
    // Paths of this test only: reports are once per run.
    const std::string first = "Art/Gallery/MissingForBadContentA";
    const std::string second = "Art/Gallery/MissingForBadContentB";
    for (int i = 0; i < 3; ++i)
        Add("A" + std::to_string(i), nullptr, At(10.0f + 100 * i, 10, 80, 80))
            ->AddComponent<Image>()
            ->SetSprite(first);
    Image* b = Add("B", nullptr, At(10, 200, 80, 80))->AddComponent<Image>();
    b->SetSprite(second);
    Add("Plain", nullptr, At(10, 400, 80, 80))->AddComponent<Image>();
    for (int i = 0; i < 3; ++i)
        Frame();
    // Three frames were run, yet one operation is expected: the recorder holds a single frame's
    // drawing.
    ASSERT_EQ(renderer.ops.size(), 1u) << "only the image without a picture (a plain rect)";
    EXPECT_EQ(renderer.ops[0].kind, "fill");
    EXPECT_EQ(log.Count("MissingForBadContentA"), 1);
    EXPECT_EQ(log.Count("MissingForBadContentB"), 1);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(b->picture(), nullptr);
    b->SetNativeSize();
    EXPECT_FLOAT_EQ(b->rectTransform()->rect().width, 80) << "no picture, no size change";
}

TEST_F(BadContent, MalformedColourTagsAreDrawnAsWrittenAndGoodOnesAreNot) {
    struct Case {
        const char* text;
        const char* shown;  // the first line as drawn
    };
    const Case cases[] = {
        {"<color=12>短</color>", "<color=12>短</color>"},
        {"<colr=FF0000>x</colr>", "<colr=FF0000>x</colr>"},
        {"<color=GG0000>y", "<color=GG0000>y"},
        {"<color=FF0000>红", "<color=FF0000>红"},  // never closed
        {"<color=FF0000>红</color>色", "红色"},
        {"<size=40>大</size>字", "大字"},
    };
    Text* text = Add("Label", nullptr, At(0, 0, 700, 200))->AddComponent<Text>();
    for (const Case& c : cases) {
        text->SetText(c.text);
        Frame();
        std::vector<RecordingRenderer::Op> ops = renderer.Of("text");
        ASSERT_EQ(ops.size(), 1u) << c.text;
        EXPECT_EQ(ops[0].text, c.shown) << c.text;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(BadContent, NonFiniteAndOutOfRangeFillAmountsAreClamped) {
    Image* bar = Add("Bar", nullptr, At(0, 0, 400, 40))->AddComponent<Image>();
    bar->SetType(ImageType::Filled);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A drawnWidth of -1 means that no fill at all is expected. The bar is 400 wide, so 0.5 draws
    // 200, 7 is held to the full 400, and -2 and NaN both end as an empty bar.
    const struct {
        float amount;
        float drawnWidth;
    } cases[] = {{nan, -1}, {-2, -1}, {0.5f, 200}, {7, 400}};
    for (auto c : cases) {
        bar->SetFillAmount(c.amount);
        Frame();
        std::vector<RecordingRenderer::Op> fills = renderer.Of("fill");
        if (c.drawnWidth < 0) {
            EXPECT_TRUE(fills.empty()) << c.amount;
        } else {
            ASSERT_EQ(fills.size(), 1u) << c.amount;
            EXPECT_FLOAT_EQ(fills[0].rect.w, c.drawnWidth) << c.amount;
        }
    }
}

}  // namespace
