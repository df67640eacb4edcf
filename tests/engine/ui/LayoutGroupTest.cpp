// Vertical layout groups and content size fitters: where the children land, what the group asks
// for, and a bubble that grows with its text.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "UiFixture.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace Engine;
using namespace UiTest;

namespace {

// Builds small hierarchies, runs layout either directly through LayoutRebuilder or by stepping a
// frame, and compares the resulting canvas rectangles with hand-computed ones. y grows upwards, so
// a stack starts at the group's yMax and works down. Where a fitter is present, the group adds
// insets and spacings to the sizes of its children, the fitter gives that total to the rect, and
// the group places the children inside it. The last tests check how a layout group is recognised
// through its trait and its enabled state.
void ExpectRect(const Rect& r, const Rect& e, const std::string& what) {
    EXPECT_NEAR(r.x, e.x, 1e-3) << what;
    EXPECT_NEAR(r.y, e.y, 1e-3) << what;
    EXPECT_NEAR(r.width, e.width, 1e-3) << what;
    EXPECT_NEAR(r.height, e.height, 1e-3) << what;
}

// Three children of 100 x 50, 80 x 60 and 120 x 40 in a group whose rect is (100, 200, 300, 600)
// in canvas space, so its top edge is y 800; insets left 10, right 20, top 30, bottom 40.
struct StackCase {
    const char* name;
    // Negative values are allowed and pull neighbours over each other.
    float spacing;
    TextAnchor alignment;
    bool controlWidth;   // with force-expand: every child gets the inner width (270)
    bool controlHeight;  // preferred heights from LayoutElements, free space shared out
    // Canvas-space rects in child order; x and y are the bottom-left corner.
    std::array<Rect, 3> expected;
};

// UiTestBase is already a gtest fixture, so the parameter comes in through WithParamInterface,
// which adds GetParam without a second Test base.
class StackCases : public UiTestBase, public ::testing::WithParamInterface<StackCase> {};

TEST_P(StackCases, ChildrenAreStackedInsideTheInsetsFromTheTop) {
    const StackCase& c = GetParam();
    GameObject* group = Add("Group", nullptr, At(100, 200, 300, 600));
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    // The order is left, right, top, bottom. In the 300 x 600 rect this leaves an inner area of
    // 270 x 530, from x 110 to 380 and y 240 to 770.
    layout->SetPadding({10, 20, 30, 40});
    layout->SetSpacing(c.spacing);
    layout->SetChildAlignment(c.alignment);
    layout->SetChildControlWidth(c.controlWidth);
    // Expansion is switched together with control on each axis, so the table covers both on or
    // both off, not the mixed settings.
    layout->SetChildForceExpandWidth(c.controlWidth);
    layout->SetChildControlHeight(c.controlHeight);
    layout->SetChildForceExpandHeight(c.controlHeight);
    const Vector2 sizes[3] = {{100, 50}, {80, 60}, {120, 40}};
    GameObject* children[3];
    for (int i = 0; i < 3; ++i) {
        // Children start with assorted anchors and pivots: the group re-anchors them.
        RectSetup setup{{0.2f, 0.3f}, {0.2f, 0.3f}, {0.25f * i, 0.5f}, {7, 9}, sizes[i]};
        children[i] = Add("Child" + std::to_string(i), group, setup);
        // Repeats the height of the rect as the preferred height, so the controlled case starts
        // from the same 50, 60 and 40 as the others.
        children[i]->AddComponent<LayoutElement>()->SetPreferredHeight(sizes[i].y);
    }
    // Lays out at once, without a frame, so the rects can be read in the next lines.
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->rectTransform());
    for (int i = 0; i < 3; ++i)
        ExpectRect(children[i]->rectTransform()->WorldRect(), c.expected[i],
                   "child " + std::to_string(i));
}

// PositiveSpacing: the inner top is 770, so the first child sits at 770 - 50 = 720, the second at
// 720 - 10 - 60 = 650 and the third at 650 - 10 - 40 = 600. MiddleLeft: the stack is 150 - 40 =
// 110 tall, half of the 420 left over puts its top at 770 - 210 = 560, and the first child lands
// at 510. Case names become part of the test names, so they must be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Table, StackCases,
    ::testing::Values(
        StackCase{"PositiveSpacing",
                  10,
                  TextAnchor::UpperLeft,
                  false,
                  false,
                  {Rect{110, 720, 100, 50}, Rect{110, 650, 80, 60}, Rect{110, 600, 120, 40}}},
        // Negative spacing overlaps neighbours by that much (chat lists use it).
        StackCase{"NegativeSpacingOverlaps",
                  -14,
                  TextAnchor::UpperLeft,
                  false,
                  false,
                  {Rect{110, 720, 100, 50}, Rect{110, 674, 80, 60}, Rect{110, 648, 120, 40}}},
        StackCase{"UpperCenterCentresAcross",
                  0,
                  TextAnchor::UpperCenter,
                  false,
                  false,
                  {Rect{195, 720, 100, 50}, Rect{205, 660, 80, 60}, Rect{185, 620, 120, 40}}},
        // The stack as a whole sits on the bottom inset; each child on the right inset.
        StackCase{"LowerRightPutsTheStackOnTheBottomInset",
                  10,
                  TextAnchor::LowerRight,
                  false,
                  false,
                  {Rect{280, 360, 100, 50}, Rect{300, 290, 80, 60}, Rect{260, 240, 120, 40}}},
        StackCase{"MiddleLeftWithNegativeSpacing",
                  -20,
                  TextAnchor::MiddleLeft,
                  false,
                  false,
                  {Rect{110, 510, 100, 50}, Rect{110, 470, 80, 60}, Rect{110, 450, 120, 40}}},
        // 360 units of free height shared equally: 170, 180 and 160 tall.
        StackCase{"ControlledSizesExpandToFillTheInsets",
                  10,
                  TextAnchor::UpperLeft,
                  true,
                  true,
                  {Rect{110, 600, 270, 170}, Rect{110, 410, 270, 180}, Rect{110, 240, 270, 160}}}),
    [](const auto& info) { return std::string(info.param.name); });

class LayoutGroups : public UiTestBase {};

// B follows directly under A at 600 - 50 = 550. Counting the hidden child would push it down by
// another 70, and the ignored one by 80.
TEST_F(LayoutGroups, InactiveAndIgnoredChildrenTakeNoPlace) {
    GameObject* group = Add("Group", nullptr, At(0, 0, 300, 600));
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    // The two counted children use 80 of 600 units; without this the spare 520 could be shared out
    // and B would not sit right below A.
    layout->SetChildForceExpandHeight(false);
    GameObject* a = Add("A", group, At(0, 0, 100, 50));
    GameObject* hidden = Add("Hidden", group, At(0, 0, 100, 70));
    hidden->SetActive(false);
    GameObject* ignored = Add("Ignored", group, At(5, 6, 100, 80));
    ignored->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
    GameObject* b = Add("B", group, At(0, 0, 100, 30));
    LayoutRebuilder::ForceRebuildLayoutImmediate(group->rectTransform());
    EXPECT_FLOAT_EQ(a->rectTransform()->WorldRect().yMax(), 600);
    EXPECT_FLOAT_EQ(b->rectTransform()->WorldRect().yMax(), 550);
    ExpectRect(ignored->rectTransform()->WorldRect(), Rect{5, 6, 100, 80},
               "ignored keeps its rect");
}

// Insets add 30 + 40 = 70 and four items add 200. Three gaps of 12 make 306 in all, three of -14
// make 228. The group's own height of 100 plays no part.
TEST_F(LayoutGroups, ThePreferredHeightCountsInsetsChildrenAndSpacingsOfEitherSign) {
    GameObject* group = Add("Group", nullptr, At(0, 0, 300, 100));
    auto* layout = group->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({10, 20, 30, 40});
    for (int i = 0; i < 4; ++i)
        Add("Item" + std::to_string(i), group, At(0, 0, 120 + 10 * i, 50));
    for (float spacing : {12.0f, -14.0f}) {
        layout->SetSpacing(spacing);
        // Preferred sizes come from these passes, so they are run again after each change of
        // spacing.
        layout->CalculateLayoutInputHorizontal();
        layout->CalculateLayoutInputVertical();
        EXPECT_FLOAT_EQ(layout->preferredHeight(), 70 + 200 + 3 * spacing) << spacing;
        // Across the stack only the widest child counts: 120 + 10 * 3 = 150, plus the insets 10
        // and 20.
        EXPECT_FLOAT_EQ(layout->preferredWidth(), 30 + 150) << spacing;
    }
}

// With anchor and pivot both on the top edge, a change of height moves only the bottom edge, so
// yMax stays at 1234 for any number of items.
TEST_F(LayoutGroups, AFittedListGrowsDownwardsFromItsTopAsItemsAreAdded) {
    // A message list: anchored to the top, pivot at the top, height fitted to the items.
    GameObject* list = Add("List", nullptr, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100}, {0, 10}});
    auto* layout = list->AddComponent<VerticalLayoutGroup>();
    layout->SetSpacing(-14);
    layout->SetPadding({0, 0, 20, 20});
    layout->SetChildForceExpandHeight(false);
    list->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
    for (int n = 1; n <= 3; ++n) {
        Add("Item" + std::to_string(n), list, At(0, 0, 700, 80));
        Frame();  // the layout phase notices the new child without being asked
        Rect r = list->rectTransform()->WorldRect();
        EXPECT_FLOAT_EQ(r.yMax(), 1334 - 100) << n << " items";
        // Insets of 40, 80 per item and -14 per gap give 120, 186 and 252.
        EXPECT_FLOAT_EQ(r.height, 40 + 80 * n - 14 * (n - 1)) << n << " items";
        Rect last = list->GetChild(n - 1)->rectTransform()->WorldRect();
        EXPECT_FLOAT_EQ(last.y, r.y + 20) << "the last item sits on the bottom inset";
    }
}

// A chat bubble: a background image whose vertical layout group controls its label, fitted to
// the label's preferred size; pivot at the top-left so it grows right and down.
struct Bubble {
    GameObject* root;
    Text* label;
};

// The label's preferred size passes up through the group, which adds its insets, to the fitter,
// which sizes the bubble; the group then sizes the label to fit inside. The bubble's own size can
// therefore start at zero.
Bubble MakeBubble(GameObject* parent) {
    World& world = *parent->world();
    GameObject* bubble =
        Make(world, "Bubble", parent, {{0, 1}, {0, 1}, {0, 1}, {40, -200}, {0, 0}});
    bubble->AddComponent<Image>()->SetColor(Color::White());
    auto* layout = bubble->AddComponent<VerticalLayoutGroup>();
    layout->SetPadding({20, 20, 15, 15});
    // Control on both axes lets the group take the label's preferred size and write the final size
    // back to it.
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    auto* fitter = bubble->AddComponent<ContentSizeFitter>();
    fitter->SetHorizontalFit(FitMode::PreferredSize);
    fitter->SetVerticalFit(FitMode::PreferredSize);
    GameObject* labelObject = Make(world, "Label", bubble);
    Text* label = labelObject->AddComponent<Text>();
    label->SetFontSize(28);
    return {bubble, label};
}

TEST_F(LayoutGroups, ABubbleFitsItsTextAndGrowsDownWithEveryLine) {
    Bubble bubble = MakeBubble(root());
    bubble.label->SetText("你好");
    Frame();
    Rect one = bubble.root->rectTransform()->WorldRect();
    // Measured while the text has a single line, so it can serve as the unit for the three-line
    // check below.
    const float lineHeight = bubble.label->Layout()->height;
    // Stops the test if the font gave no real height, since the height checks below would then say
    // little.
    ASSERT_GT(lineHeight, 20);
    EXPECT_NEAR(one.width, bubble.label->preferredWidth() + 40, 0.5f);
    EXPECT_NEAR(one.height, lineHeight + 30, 0.5f);
    EXPECT_FLOAT_EQ(one.yMax(), 1334 - 200) << "the top edge stays put";
    EXPECT_FLOAT_EQ(one.x, 40);

    bubble.label->SetText("你好\n第二行\n第三行，稍微长一点");
    Frame();
    Rect three = bubble.root->rectTransform()->WorldRect();
    // The tolerance is wider than for one line because rounding of the line height can add up over
    // three.
    EXPECT_NEAR(three.height, 3 * lineHeight + 30, 1.0f);
    EXPECT_GT(three.width, one.width) << "the longest line sets the width";
    EXPECT_FLOAT_EQ(three.yMax(), 1334 - 200);
    // The label fills the bubble inside the insets.
    Rect label = bubble.label->rectTransform()->WorldRect();
    // The y offset is the bottom inset of 15; 40 and 30 are the left plus right and the top plus
    // bottom insets.
    ExpectRect(label, Rect{three.x + 20, three.y + 15, three.width - 40, three.height - 30},
               "label inside the insets");
}

// Unlike the bubble, this column has no fitter: its width stays at 480, so extra text has to turn
// into height.
TEST_F(LayoutGroups, AWidthLimitedBubbleWrapsLongTextAndGrowsTaller) {
    GameObject* column = Add("Column", nullptr, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {480, 1334}});
    auto* layout = column->AddComponent<VerticalLayoutGroup>();
    layout->SetChildControlWidth(true);
    layout->SetChildControlHeight(true);
    // With a single label, expansion would stretch it towards the column's 1334 and hide its real
    // text height.
    layout->SetChildForceExpandHeight(false);
    GameObject* labelObject = Add("Label", column);
    Text* label = labelObject->AddComponent<Text>();
    label->SetFontSize(28);

    label->SetText("短句");
    Frame();
    const float oneLine = labelObject->rectTransform()->rect().height;
    // Makes two runs of 30 letters with a space between them, followed by Chinese text without
    // spaces, so wrapping has to cope with both kinds.
    label->SetText(std::string(60, 'x').insert(30, " ") + " 这是一段在四百八十宽度内会换行的中文");
    Frame();
    Rect r = labelObject->rectTransform()->WorldRect();
    EXPECT_FLOAT_EQ(r.width, 480) << "the group gives the label the column's width";
    // The exact number of lines depends on the font, so the test asks only for at least two, with
    // half a unit of slack.
    EXPECT_GE(r.height, 2 * oneLine - 0.5f) << "the text wrapped onto more lines";
    EXPECT_NEAR(r.height, label->preferredHeight(), 0.5f);
}

}  // namespace

namespace {

// EnabledGroup passes over objects without the group trait, so every layout group class must
// carry it.
TEST(LayoutUtility, EveryRegisteredLayoutGroupClassCarriesTheGroupTrait) {
    // Fills the registry before its names are read; the loop would not cover the UI classes
    // otherwise.
    RegisterUiComponents();
    World world;
    GameObject* o = world.CreateGameObject("Probe");
    for (const std::string& name : ComponentRegistry::Names()) {
        const ComponentClass* type = ComponentRegistry::Find(name);
        ASSERT_NE(type, nullptr) << name;
        Component* c = o->AddComponent(type->create());
        const UIBehaviour* ui = AsUi(c);
        // Components that are not UI behaviours give null here and are skipped, as are those
        // without the group interface.
        if (ui && ui->interfaces().group) {
            EXPECT_TRUE(c->traits() & kLayoutGroupTrait) << name;
        }
        // Each component is removed and the world stepped before the next class goes on the same
        // object, so classes are tried one at a time.
        world.Destroy(c);
        world.Step();
    }
}

// Null is expected with no group, with a disabled group and with an inactive object. The group is
// enabled again before the object is switched off, so the last null can come only from the
// inactive object.
TEST(LayoutUtility, EnabledGroupFollowsTheGroupsEnabledFlag) {
    World world;
    GameObject* o = world.CreateGameObject("Column");
    EXPECT_EQ(LayoutUtility::EnabledGroup(o), nullptr);
    auto* group = o->AddComponent<VerticalLayoutGroup>();
    EXPECT_NE(LayoutUtility::EnabledGroup(o), nullptr);
    group->SetEnabled(false);
    EXPECT_EQ(LayoutUtility::EnabledGroup(o), nullptr);
    group->SetEnabled(true);
    o->SetActive(false);
    EXPECT_EQ(LayoutUtility::EnabledGroup(o), nullptr);
}

}  // namespace
