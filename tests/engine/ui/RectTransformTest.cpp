/*
 * Builds small object trees on a 750 x 1334 canvas and checks the rectangles, offsets, resize
 * notices and screen mappings that result. Two tables drive the pure geometry: one goes from a
 * setup to a world rectangle, the other writes offsets and reads them back through the corners and
 * the local position. The remaining tests change a parent or an object directly. Resize notices
 * are counted by a small component and read only after a frame has run, whereas rectangles are
 * read straight after a change.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIBehaviour.h"

using namespace Engine;
using namespace UiTest;

namespace {

void ExpectRect(const Rect& r, float x, float y, float w, float h) {
    EXPECT_NEAR(r.x, x, 1e-3);
    EXPECT_NEAR(r.y, y, 1e-3);
    EXPECT_NEAR(r.width, w, 1e-3);
    EXPECT_NEAR(r.height, h, 1e-3);
}

struct RectCase {
    // Becomes part of the generated test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    bool nested;  // under a parent at (100, 200) sized 300 x 400 instead of the 750 x 1334 canvas
    // The five pairs are anchor min, anchor max, pivot, anchored position and size delta.
    RectSetup setup;
    Rect expected;
};

class RectCases : public UiTestBase, public ::testing::WithParamInterface<RectCase> {};

TEST_P(RectCases, WorldRectFollowsAnchorsPivotAndOffsets) {
    const RectCase& c = GetParam();
    // Un-nested cases hang directly on the canvas root, so their anchors are fractions of 750 x
    // 1334.
    GameObject* parent = c.nested ? Add("Parent", nullptr, At(100, 200, 300, 400)) : root();
    GameObject* node = Add("Node", parent, c.setup);
    ExpectRect(node->rectTransform()->WorldRect(), c.expected.x, c.expected.y, c.expected.width,
               c.expected.height);
}

// Size is the anchor span times the parent's size plus the size delta; the pivot then sits at its
// place within the anchor span plus the anchored position. For NestedStretchedInset, the height is
// 400 - 30 = 370 and the pivot's y is 200 + 200 - 5 = 395, so the bottom is 395 - 185 = 210. For
// TopLeftAnchorAndPivot, the top is 1334 - 30 = 1304 and the bottom 1204.
INSTANTIATE_TEST_SUITE_P(
    Table, RectCases,
    ::testing::Values(RectCase{"CentredAnchorsAndPivot",
                               false,
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}},
                               {335, 662, 100, 50}},
                      RectCase{"TopLeftAnchorAndPivot",
                               false,
                               {{0, 1}, {0, 1}, {0, 1}, {20, -30}, {200, 100}},
                               {20, 1204, 200, 100}},
                      RectCase{"LowerRightPivot",
                               false,
                               {{1, 0}, {1, 0}, {1, 0}, {-10, 10}, {50, 50}},
                               {690, 10, 50, 50}},
                      RectCase{"StretchedBothWithInset",
                               false,
                               {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -60}},
                               {20, 30, 710, 1274}},
                      RectCase{"StretchedAcrossTheTop",
                               false,
                               {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 120}},
                               {0, 1214, 750, 120}},
                      RectCase{"StretchedWithShiftedPivot",
                               false,
                               {{0, 0}, {1, 0}, {0, 0}, {5, 0}, {-10, 80}},
                               {5, 0, 740, 80}},
                      RectCase{"NestedCentred",
                               true,
                               {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}},
                               {200, 350, 100, 100}},
                      RectCase{"NestedStretchedInset",
                               true,
                               {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, -5}, {-20, -30}},
                               {110, 210, 280, 370}},
                      RectCase{"NestedPartialAnchors",
                               true,
                               {{0.25f, 0}, {0.75f, 0.5f}, {0, 0}, {0, 0}, {0, 0}},
                               {175, 200, 150, 200}}),
    [](const ::testing::TestParamInfo<RectCase>& info) { return std::string(info.param.name); });

struct OffsetCase {
    Vector2 anchorMin, anchorMax, pivot;
};

class OffsetRoundTrip : public UiTestBase, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(OffsetRoundTrip, OffsetsSetAreReadBackAndPlaceTheCorners) {
    const OffsetCase& c = GetParam();
    GameObject* parent = Add("Parent", nullptr, At(100, 200, 300, 400));
    // The position (7, -3) and size (50, 60) are only a starting state; the two offset calls must
    // replace them completely.
    GameObject* node = Add("Node", parent, {c.anchorMin, c.anchorMax, c.pivot, {7, -3}, {50, 60}});
    RectTransform* rt = node->rectTransform();
    rt->SetOffsetMin({12, 8});
    // Setting the upper corner must leave the lower one alone, which is why offsetMin is read back
    // only after both calls.
    rt->SetOffsetMax({-16, 24});
    EXPECT_NEAR(rt->offsetMin().x, 12, 1e-3);
    EXPECT_NEAR(rt->offsetMin().y, 8, 1e-3);
    EXPECT_NEAR(rt->offsetMax().x, -16, 1e-3);
    EXPECT_NEAR(rt->offsetMax().y, 24, 1e-3);
    // The corners sit at the anchor corners of the parent plus the offsets.
    Rect r = rt->WorldRect();
    // With both anchors in the middle, the left edge is 100 + 150 + 12 = 262 and the right edge
    // 250 - 16 = 234. The width is then -28: the rectangle is not normalised, so code using it
    // must cope with negative sizes. Stretched over the parent, the edges are 112 and 384.
    EXPECT_NEAR(r.x, 100 + 300 * c.anchorMin.x + 12, 1e-3);
    EXPECT_NEAR(r.y, 200 + 400 * c.anchorMin.y + 8, 1e-3);
    EXPECT_NEAR(r.xMax(), 100 + 300 * c.anchorMax.x - 16, 1e-3);
    EXPECT_NEAR(r.yMax(), 200 + 400 * c.anchorMax.y + 24, 1e-3);
    // Moving by localPosition moves the pivot by the same amount.
    // The local position is the pivot point less the parent's pivot point.
    Vector3 before = rt->localPosition();
    Rect pr = parent->rectTransform()->WorldRect();
    Vector2 pp = parent->rectTransform()->pivot();
    EXPECT_NEAR(before.x, r.x + r.width * c.pivot.x - (pr.x + pr.width * pp.x), 1e-3);
    EXPECT_NEAR(before.y, r.y + r.height * c.pivot.y - (pr.y + pr.height * pp.y), 1e-3);
    // The change is a plain shift, so it must move the rectangle by (30, -10) whatever the anchors
    // are.
    rt->SetLocalPosition({before.x + 30, before.y - 10, 0});
    Rect moved = rt->WorldRect();
    EXPECT_NEAR(moved.x, r.x + 30, 1e-3);
    EXPECT_NEAR(moved.y, r.y - 10, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Table, OffsetRoundTrip,
                         ::testing::Values(OffsetCase{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}},
                                           OffsetCase{{0, 0}, {1, 1}, {0.5f, 0.5f}},
                                           OffsetCase{{0, 1}, {1, 1}, {0.5f, 1}},
                                           OffsetCase{{0.2f, 0.1f}, {0.6f, 0.9f}, {0, 1}},
                                           OffsetCase{{1, 0}, {1, 0}, {1, 0}}));

// Counts the notices given to its own object only, so parent and child each need one.
class SizeCounter : public UIBehaviour {
public:
    int notices = 0;

protected:
    void OnRectTransformDimensionsChange() override { ++notices; }
};

using RectNotices = UiTestBase;

TEST_F(RectNotices, ResizedNoticeOnlyWhenTheSizeReallyChanges) {
    GameObject* panel = Add("Panel", nullptr, At(0, 0, 200, 100));
    GameObject* fill = Add("Fill", panel, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* panelCounter = panel->AddComponent<SizeCounter>();
    auto* fillCounter = fill->AddComponent<SizeCounter>();
    // The counters are attached before the first frame, so getting an initial size already counts
    // as one notice; later expectations build on that 1.
    Frame();
    EXPECT_EQ(panelCounter->notices, 1);  // the first size it has
    EXPECT_EQ(fillCounter->notices, 1);

    panel->rectTransform()->SetAnchoredPosition({40, 40});  // a move is not a resize
    Frame();
    Frame();
    EXPECT_EQ(panelCounter->notices, 1);
    EXPECT_EQ(fillCounter->notices, 1);

    panel->rectTransform()->SetSizeDelta({200, 100});  // written, but the same size
    Frame();
    EXPECT_EQ(panelCounter->notices, 1);

    panel->rectTransform()->SetSizeDelta({260, 100});
    Frame();
    EXPECT_EQ(panelCounter->notices, 2);
    EXPECT_EQ(fillCounter->notices, 2);  // stretched with its parent
    // One more frame without a change shows that a notice is given once per resize and not
    // repeated.
    Frame();
    EXPECT_EQ(panelCounter->notices, 2);
}

TEST_F(RectNotices, AParentsResizeReachesChildrenStretchedAlongEitherAxisOnly) {
    GameObject* panel = Add("Panel", nullptr, At(0, 0, 200, 100));
    struct Child {
        const char* name;
        RectSetup setup;
        // Point has both anchors together and keeps its size. Wide spans the parent in x and Tall
        // in y, so each gets a second notice when that axis changes.
        int noticesAfterResize;  // the first size counts as one
    } children[] = {
        {"Point", {{0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 20}}, 1},
        {"Wide", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {-10, 20}}, 2},
        {"Tall", {{0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {30, -10}}, 2},
    };
    std::vector<SizeCounter*> counters;
    // Children are added in table order, so the index into counters, the table and GetChild() all
    // mean the same child.
    for (const Child& c : children)
        counters.push_back(Add(c.name, panel, c.setup)->AddComponent<SizeCounter>());
    // Stretched over Point, which stays 50 x 20, so the panel's resize must not travel through it.
    GameObject* grandchild =
        Add("Fill", panel->GetChild(0), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}});
    auto* grandCounter = grandchild->AddComponent<SizeCounter>();
    Frame();
    // Both axes change at once: Wide becomes 260 - 10 = 250 wide and Tall 140 - 10 = 130 high.
    panel->rectTransform()->SetSizeDelta({260, 140});
    Frame();
    for (size_t i = 0; i < counters.size(); ++i)
        EXPECT_EQ(counters[i]->notices, children[i].noticesAfterResize) << children[i].name;
    EXPECT_EQ(grandCounter->notices, 1) << "under a child that kept its size";
    EXPECT_FLOAT_EQ(panel->GetChild(1)->rectTransform()->rect().width, 250);
    EXPECT_FLOAT_EQ(panel->GetChild(2)->rectTransform()->rect().height, 130);
}

// rectSize() is the size of rect() without its position, for any anchors, nested stretches
// included.
using RectSize = UiTestBase;

TEST_F(RectSize, EqualsTheSizeOfTheFullRect) {
    GameObject* root = Add("Root", nullptr, At(0, 0, 400, 300));
    const RectSetup setups[] = {
        {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {3, 4}, {40, 30}},
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}},
        {{0.2f, 0.5f}, {0.7f, 0.5f}, {0, 1}, {0, 0}, {6, 12}},
        {{0.5f, 0.1f}, {0.5f, 0.9f}, {1, 0}, {2, 2}, {8, -4}},
    };
    GameObject* parent = root;
    for (size_t i = 0; i < std::size(setups); ++i) {
        // Each node becomes the parent of the next, so a wrong size carries down. The sizes run 40
        // x 30, 20 x 20, 16 x 12 and 8 x 5.6; the last height is 0.8 * 12 - 4.
        parent = Add("N" + std::to_string(i), parent, setups[i]);
        Rect full = parent->rectTransform()->rect();
        Vector2 size = parent->rectTransform()->rectSize();
        EXPECT_FLOAT_EQ(size.x, full.width) << "depth " << i;
        EXPECT_FLOAT_EQ(size.y, full.height) << "depth " << i;
    }
}

TEST_F(RectNotices, SetSizeWithCurrentAnchorsKeepsStretchedAnchors) {
    GameObject* parent = Add("Parent", nullptr, At(0, 0, 400, 300));
    GameObject* bar = Add("Bar", parent, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 40}});
    // Axis 0 is the width and axis 1 the height. The anchors span all 400 units, so a width of 300
    // is stored as a size delta of -100, and the centred pivot leaves 50 on each side. The
    // vertical anchors coincide, so 55 is stored as it is.
    RectTransformUtility::SetSizeWithCurrentAnchors(bar->rectTransform(), 0, 300);
    RectTransformUtility::SetSizeWithCurrentAnchors(bar->rectTransform(), 1, 55);
    ExpectRect(bar->rectTransform()->WorldRect(), 50, 0, 300, 55);
    EXPECT_EQ(bar->rectTransform()->anchorMax(), Vector2(1, 0));
    EXPECT_NEAR(bar->rectTransform()->sizeDelta().x, -100, 1e-3);
}

TEST_F(RectNotices, LocalScaleAppliesAroundThePivotForScreenPoints) {
    // A 200 x 100 panel centred at (375, 667), scaled 2x around its centre, and a child at its
    // lower-left quarter.
    GameObject* panel = Add("Panel", nullptr, {});
    panel->rectTransform()->SetSizeDelta({200, 100});
    panel->rectTransform()->SetLocalScale({2, 2, 1});
    GameObject* child = Add("Child", panel, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {100, 50}});
    // WorldRect() leaves local scale out; the scale and its offset come from this transform, so
    // the two must be used together to get what is shown.
    ScaleOffset px = RectTransformUtility::PixelTransform(child->rectTransform());
    PixelRect shown = px.MapToPixels(child->rectTransform()->WorldRect());
    // Unscaled the child spans x 275..375, y 617..667 in canvas space; scaled around (375, 667)
    // it spans x 175..375 and canvas y 567..667, i.e. pixel y 1334-667 .. 1334-567.
    EXPECT_NEAR(shown.x, 175, 1e-3);
    EXPECT_NEAR(shown.w, 200, 1e-3);
    EXPECT_NEAR(shown.y, 667, 1e-3);
    EXPECT_NEAR(shown.h, 100, 1e-3);

    Vector2 local;
    // Screen points have the origin at the lower-left: canvas (275, 617) is the child's middle.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(child->rectTransform(),
                                                                         {275, 617}, local));
    // Undoing the scale around (375, 667) turns (275, 617) into (325, 642). The child's pivot is
    // its lower-left corner at (275, 617), so the local point is (50, 25).
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 25, 1e-3);
    // Inside only because of the scale: the unscaled child starts at x = 275, the scaled one at
    // 175.
    EXPECT_TRUE(
        RectTransformUtility::RectangleContainsScreenPoint(child->rectTransform(), {180, 570}));
    // Only 5 units past the right edge at 375, which the scaling leaves in place because it lies
    // on the panel's pivot.
    EXPECT_FALSE(
        RectTransformUtility::RectangleContainsScreenPoint(child->rectTransform(), {380, 570}));
}

}  // namespace
