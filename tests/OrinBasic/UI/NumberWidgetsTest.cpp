// Digit widgets, the number roller and the fill bar.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrinBasic/UI/NumFont.h"
#include "OrinBasic/UI/ProgressBar.h"
#include "OrinBasic/UI/UINumGun.h"
#include "OrinBasic/UI/UINumber.h"
#include "OrinBasic/UI/UINumberX.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "tests/support/LogCapture.h"

using namespace OrinBasic::UI;
using Engine::GameObject;
using Engine::Image;

namespace {

// The log capture is declared before the world, so it is built first and destroyed last and also
// covers messages logged while the world is torn down.
class NumberWidgetsTest : public ::testing::Test {
protected:
    NumberWidgetsTest() {
        canvas = Engine::Canvas::CreateRoot(world);
        font = world.CreateGameObject("Font")->AddComponent<NumFont>();
        for (int d = 0; d < 10; ++d)
            font->SetSprite(std::to_string(d), "Digits/" + std::to_string(d));
    }
    // The row of slots as text: a digit per shown slot, "_" per hidden one.
    static std::string Row(const UINumber& n) {
        // Slots are read in the order of the numbers list, so the text shows left or right
        // alignment directly.
        std::string row;
        for (auto& slot : n.numbers) {
            Image* image = slot.Get();
            // Dropping the 7 characters of "Digits/" turns "Digits/7" into "7". A shown slot must
            // have a sprite at least that long, since substr throws when the start is past the
            // end.
            row += image->gameObject()->activeSelf() ? image->sprite().substr(7) : "_";
        }
        return row;
    }
    // Sets the font, alignment, padding and slots but no value, so the caller's SetValue is the
    // first one the widget sees.
    UINumber* MakeNumber(size_t slots, AlignType align, bool showZero) {
        GameObject* o = world.CreateGameObject("Number", canvas->gameObject());
        auto* n = o->AddComponent<UINumber>();
        n->font = font;
        n->align = align;
        n->showZreo = showZero;
        for (size_t i = 0; i < slots; ++i)
            n->numbers.emplace_back(world.CreateGameObject("Slot", o)->AddComponent<Image>());
        return n;
    }

    Engine::test::ProblemLogCapture log;  // the digit pictures do not exist
    Engine::World world;
    Engine::Canvas* canvas = nullptr;
    NumFont* font = nullptr;
};

TEST_F(NumberWidgetsTest, NumFontAcceptsOnlyTheTenDigitNames) {
    EXPECT_EQ(font->NumSprite(7), "Digits/7");
    for (int bad : {-1, 10})
        EXPECT_EQ(font->NumSprite(bad), "") << bad;
    // None of these is exactly one digit: empty, two digits, a letter, and a digit after a space.
    // SetSprite must drop them without touching the ten stored sprites.
    for (const char* bad : {"", "10", "a", " 1"})
        font->SetSprite(bad, "X");
    for (int d = 0; d < 10; ++d)
        EXPECT_NE(font->NumSprite(d), "X");
}

TEST_F(NumberWidgetsTest, UINumberAlignsPadsCutsAndClampsNegatives) {
    struct Case {
        AlignType align;
        bool showZero;
        int64_t value;
        std::string row;
    };
    // With three slots, 7 aligned right gives "007" or "__7" depending on padding. 12345 keeps its
    // leading digits, "123". Left alignment leaves the tail hidden even with padding on, so 42
    // gives "42_". A negative draws as zero, while Value still returns -5.
    const Case cases[] = {
        {AlignType::rihgt, true, 7, "007"},      {AlignType::rihgt, false, 7, "__7"},
        {AlignType::rihgt, false, 12345, "123"}, {AlignType::left, false, 7, "7__"},
        {AlignType::left, true, 42, "42_"},      {AlignType::rihgt, true, -5, "000"},
        {AlignType::left, false, 0, "0__"},
    };
    // A new widget for each case keeps the previous row from hiding a slot that was not redrawn.
    for (const Case& c : cases) {
        UINumber* n = MakeNumber(3, c.align, c.showZero);
        n->SetValue(c.value);
        EXPECT_EQ(Row(*n), c.row) << c.value;
        EXPECT_EQ(n->Value(), c.value);
    }
    UINumber* n = MakeNumber(3, AlignType::rihgt, false);
    n->SetValue(0);
    EXPECT_EQ(Row(*n), "__0") << "the first value draws even when it is 0";
}

TEST_F(NumberWidgetsTest, UINumberXPlacesDigitsBySpacingAndGrowsAndShrinks) {
    GameObject* o = world.CreateGameObject("Score", canvas->gameObject());
    o->SetLayer(5);
    auto* n = o->AddComponent<UINumberX>();
    n->font = font;
    n->space = 20;
    struct Case {
        AlignTypeX align;
        std::vector<float> xs;
    };
    // Three digits 20 apart span 40: centred they start at -20, aligned right the last one sits at
    // 0, aligned left the first one does.
    const Case cases[] = {{AlignTypeX::center, {-20, 0, 20}},
                          {AlignTypeX::rihgt, {-40, -20, 0}},
                          {AlignTypeX::left, {0, 20, 40}}};
    // The rounds show 121, 122 and 123: always three digits, and always a changed value, so the
    // new alignment is checked without relying on what SetValue does with a repeated one.
    int64_t value = 120;
    for (const Case& c : cases) {
        n->align = c.align;
        n->SetValue(++value);
        // Still three after every round, because the digit objects are reused rather than added
        // again.
        ASSERT_EQ(o->childCount(), 3u);
        for (size_t k = 0; k < 3; ++k) {
            GameObject* digit = o->GetChild(k);
            EXPECT_EQ(digit->name(), std::to_string(k));
            EXPECT_EQ(digit->layer(), 5);
            EXPECT_FLOAT_EQ(digit->rectTransform()->localPosition().x, c.xs[k]) << k;
        }
    }
    // A shorter number keeps the spare children and only disables their images, so 9 uses child 0
    // and leaves 1 and 2 in place.
    n->SetValue(9);
    EXPECT_TRUE(o->GetChild(0)->GetComponent<Image>()->enabled());
    EXPECT_EQ(o->GetChild(0)->GetComponent<Image>()->sprite(), "Digits/9");
    EXPECT_FALSE(o->GetChild(1)->GetComponent<Image>()->enabled());
    EXPECT_FALSE(o->GetChild(2)->GetComponent<Image>()->enabled());
    n->SetValue(12345);
    EXPECT_EQ(o->childCount(), 5u) << "the existing images are reused, two more are made";
}

TEST_F(NumberWidgetsTest, UINumGunRollsOnTheGameClock) {
    UINumber* n = MakeNumber(3, AlignType::rihgt, false);
    auto* gun = n->gameObject()->AddComponent<UINumGun>();
    gun->num = n;
    gun->SetData(0, 100, 2);
    // SetData shows the start value at once, before the roll is started.
    EXPECT_EQ(n->Value(), 0);
    world.Step(0);
    gun->GunDong();
    // One second of two is half the way from 0 to 100, so 50. The next 1.5 seconds pass the end,
    // where the value must stop at 100 and the roll switch itself off.
    world.Advance(1.0);
    EXPECT_EQ(n->Value(), 50);
    world.Advance(1.5);
    EXPECT_EQ(n->Value(), 100);
    EXPECT_FALSE(gun->open);
    gun->SetData(10, 20);  // -1 keeps the time
    EXPECT_EQ(gun->time, 2);
}

TEST_F(NumberWidgetsTest, UINumGunWithNoTimeEndsAtOnceOnTheEndValue) {
    UINumber* n = MakeNumber(3, AlignType::rihgt, false);
    auto* gun = n->gameObject()->AddComponent<UINumGun>();
    gun->num = n;
    // Both rounds use the same gun, so the second also shows that a finished roll can be started
    // again. Zero and negative times must reach 80 within one step, not divide by the time or run
    // backwards.
    for (float time : {0.0f, -3.0f}) {
        gun->SetData(5, 80, time);
        gun->GunDong();
        world.Step();
        EXPECT_EQ(n->Value(), 80) << time;
        EXPECT_FALSE(gun->open) << time;
    }
}

TEST_F(NumberWidgetsTest, ProgressBarFillsOnChangeAndClearsItsPictureWhenDestroyed) {
    GameObject* o = world.CreateGameObject("Bar", canvas->gameObject());
    auto* bar = o->AddComponent<ProgressBar>();
    auto* fill = world.CreateGameObject("Fill", o)->AddComponent<Image>();
    fill->SetType(Engine::ImageType::Filled);
    fill->SetSprite("Art/Gallery/Avatar");
    bar->_value = fill;
    // Before the first SetProgress the value is -1, which no real fill fraction can equal.
    EXPECT_EQ(bar->Progress(), -1);
    bar->SetProgress(0.25f);
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.25f);
    bar->SetText("no text: nothing happens");
    // Only the bar component is destroyed, not its object, so the fill image is still alive to be
    // read after the step.
    world.Destroy(bar);
    world.Step();
    EXPECT_EQ(fill->sprite(), "");
}

}  // namespace
