/*
 * Checks a label's preferred sizes and layout height against layouts made directly from its
 * current text and style. The fixture builds one label under the root canvas, and its helper
 * compares the two sides. One test runs a table of edits through that helper, asking for sizes
 * before each edit so that an outdated answer would show up. Another covers empty text.
 */
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Reflection.h"
#include "tests/engine/ui/UiFixture.h"

namespace UiTest {
namespace {

class TextSizes : public UiTestBase {
protected:
    Text* label = nullptr;
    void SetUp() override {
        label = Add("Label", nullptr, At(0, 0, 200, 100))->AddComponent<Text>();
        label->SetText("一段会换行的文字 with words");
    }
    float WrapWidth() const {
        // Zero asks LayoutText for unwrapped lines; otherwise lines break at the rect's width, 200
        // at the start.
        return label->horizontalOverflow() == HorizontalWrapMode::Overflow
                   ? 0
                   : label->rectTransform()->rectSize().x;
    }
    // What a layout made now, with nothing kept, measures.
    void ExpectFreshSizes(const std::string& what) {
        ClearTextLayoutCache();
        const TextStyle style = label->Style();
        // Preferred width is compared with an unwrapped layout even when the label wraps; only the
        // heights depend on the wrap width.
        EXPECT_EQ(label->preferredWidth(), LayoutText(label->text(), style, 0)->width) << what;
        EXPECT_EQ(label->preferredHeight(), LayoutText(label->text(), style, WrapWidth())->height)
            << what;
        EXPECT_EQ(label->Layout()->height, LayoutText(label->text(), style, WrapWidth())->height)
            << what;
    }
};

// A Text keeps its sizes and its layout between asks; every change they depend on makes it
// measure again, including a text written through its field table (as templates do).
TEST_F(TextSizes, KeptSizesFollowEveryChangeTheyDependOn) {
    struct Change {
        std::string what;
        std::function<void()> apply;
    };
    // Edits pile up on one label, so order matters: the markup text precedes the switch that turns
    // rich text off, and wrapping is back on before the width changes.
    const std::vector<Change> changes = {
        {"text", [&] { label->SetText("另一段更长的文字，会在两百的宽度里换成好几行"); }},
        {"font size", [&] { label->SetFontSize(40); }},
        {"bold", [&] { label->SetFontStyle(FontStyle::Bold); }},
        {"line spacing", [&] { label->SetLineSpacing(1.5f); }},
        {"rich text", [&] { label->SetText("<size=50>大</size>字"); }},
        {"no rich text", [&] { label->SetSupportRichText(false); }},
        {"overflow", [&] { label->SetHorizontalOverflow(HorizontalWrapMode::Overflow); }},
        {"wrap", [&] { label->SetHorizontalOverflow(HorizontalWrapMode::Wrap); }},
        {"rect width",
         [&] {
             // The anchors coincide, so the size delta is the size itself: the wrap width drops
             // from 200 to 90.
             label->rectTransform()->SetSizeDelta({90, 100});
         }},
        {"colour", [&] { label->SetColor(Color::White()); }},
        {"field table",
         [&] {
             // Writes straight into the string's memory, so no setter runs to announce the change.
             for (const FieldInfo& f : TypeOf<Text>().fields)
                 if (f.name == "text")
                     *static_cast<std::string*>(f.address(label)) = "写进字段的文字 text";
         }},
    };
    ExpectFreshSizes("start");
    for (const Change& c : changes) {
        label->preferredWidth();  // kept before the change
        label->preferredHeight();
        c.apply();
        ExpectFreshSizes(c.what);
    }
}

// Height must be zero too, not that of one blank line.
TEST_F(TextSizes, EmptyTextHasNoSize) {
    label->SetText("");
    EXPECT_EQ(label->preferredWidth(), 0);
    EXPECT_EQ(label->preferredHeight(), 0);
}

}  // namespace
}  // namespace UiTest
