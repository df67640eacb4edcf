// Scroll views: drags move the content along the enabled axes, stop at the ends, keep moving
// with inertia after release on the virtual clock, and the viewport's mask clips the content.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"

using namespace Engine;
using namespace UiTest;

namespace {

// A 400 x 600 viewport at (100, 200) with a 2000-tall content list pinned to its top: the
// content's anchored y runs from 0 (top end in view) to 1400 (bottom end in view).
class ScrollViews : public UiTestBase {
protected:
    ScrollViews() {
        view = Add("Scroll", nullptr, At(100, 200, 400, 600));
        view->AddComponent<Image>()->SetColor(Color::FromRGBA8(0xEE, 0xEE, 0xEE));
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        content =
            Add("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 2000}})->rectTransform();
        for (int i = 0; i < 20; ++i)
            Add("Item" + std::to_string(i), content->gameObject(),
                {{0, 1}, {1, 1}, {0.5f, 1}, {0, -100.0f * i}, {0, 90}})
                ->AddComponent<Image>();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(MovementType::Clamped);
        Frame();
    }
    float Y() const { return content->anchoredPosition().y; }
    // A finger drag from `from` by `dy` canvas units, one move per frame.
    void DragFrames(Vector2 from, float dy, int frames, bool release = true) {
        events().InjectPointerDown(from);
        Frame();
        for (int i = 1; i <= frames; ++i) {
            events().InjectPointerMove({from.x, from.y + dy * i / frames});
            Frame();
        }
        if (release) {
            events().InjectPointerUp({from.x, from.y + dy});
            Frame();
        }
    }

    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollViews, ClampedDragsStopAtBothEnds) {
    scroll->SetInertia(false);
    // Pulling down at the top end does nothing.
    events().InjectDrag({300, 500}, {300, 300});
    Frame();
    EXPECT_FLOAT_EQ(Y(), 0);
    // Up by 300, diagonally, in moves of 10: only the vertical axis moves, following the finger
    // from where the drag was recognised (the first move, at the 10-pixel threshold).
    events().InjectDrag({300, 300}, {330, 600}, 30);
    Frame();
    EXPECT_NEAR(Y(), 290, 0.01f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1 - 290.0f / 1400, 1e-4);
    // Far past the bottom end: it stops there.
    for (int i = 0; i < 6; ++i) {
        events().InjectDrag({300, 250}, {300, 750});
        Frame();
    }
    EXPECT_FLOAT_EQ(Y(), 1400);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0, 1e-5);
}

TEST_F(ScrollViews, AReleasedFlingKeepsMovingSlowsDownAndStops) {
    DragFrames({300, 250}, 120, 6);  // 20 units a frame: 1200 units a second
    const float released = Y();
    EXPECT_NEAR(released, 120, 20);
    ASSERT_GT(scroll->velocity().y, 100) << "the drag's speed is carried on";
    world.Advance(0.25);
    const float later = Y();
    EXPECT_GT(later, released + 20) << "the content coasts after the finger lifts";
    const float speedLater = scroll->velocity().y;
    EXPECT_LT(speedLater, 1200);
    world.Advance(5);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0) << "inertia runs out";
    const float rest = Y();
    EXPECT_GT(rest, later);
    EXPECT_LT(rest, 1400);
    world.Advance(1);
    EXPECT_FLOAT_EQ(Y(), rest) << "and then nothing moves";
}

TEST_F(ScrollViews, AFlingIntoAnEndStopsExactlyThere) {
    scroll->SetNormalizedPosition({0, 0.1f});  // near the bottom end
    ASSERT_NEAR(Y(), 1260, 0.01f);
    DragFrames({300, 250}, 90, 3);  // 30 units a frame, upwards
    world.Advance(2);
    EXPECT_FLOAT_EQ(Y(), 1400);
    EXPECT_FLOAT_EQ(scroll->velocity().y, 0);

    // And the other way, into the top end.
    scroll->SetNormalizedPosition({0, 0.95f});
    DragFrames({300, 700}, -90, 3);
    world.Advance(2);
    EXPECT_NEAR(Y(), 0, 1e-3);
}

TEST_F(ScrollViews, ElasticContentPulledPastAnEndSpringsBack) {
    scroll->SetMovementType(MovementType::Elastic);
    DragFrames({300, 300}, -200, 4, false);
    EXPECT_LT(Y(), -10) << "a pull past the top end follows, with resistance";
    EXPECT_GT(Y(), -200);
    events().InjectPointerUp({300, 100});
    world.Advance(1);
    EXPECT_NEAR(Y(), 0, 0.5f);
}

TEST_F(ScrollViews, AShortListStaysAtTheTopWhateverTheDrag) {
    content->SetSizeDelta({0, 300});
    Frame();
    events().InjectDrag({300, 300}, {300, 600});
    world.Advance(1);
    EXPECT_FLOAT_EQ(Y(), 0);
    EXPECT_FLOAT_EQ(scroll->verticalNormalizedPosition(), 0);
}

TEST_F(ScrollViews, TheWheelScrollsClampedContent) {
    events().InjectScroll({300, 500}, {0, -2});  // towards the user: further down the list
    Frame();
    EXPECT_NEAR(Y(), 2 * scroll->scrollSensitivity(), 0.01f);
    events().InjectScroll({300, 500}, {0, 100});
    Frame();
    EXPECT_FLOAT_EQ(Y(), 0);
}

// A page is the viewport's height; the last page stops at the content's end, and a page up from
// the top, or any page of a view that scrolls neither way, moves nothing.
TEST_F(ScrollViews, PagesMoveByTheViewportsHeightAndStopAtTheEnds) {
    scroll->ScrollPages(1);
    EXPECT_FLOAT_EQ(Y(), 0);
    scroll->ScrollPages(-1);
    EXPECT_FLOAT_EQ(Y(), 600);
    scroll->ScrollPages(-2);
    EXPECT_FLOAT_EQ(Y(), 1400);
    scroll->ScrollPages(1);
    EXPECT_FLOAT_EQ(Y(), 800);
    scroll->SetVertical(false);
    scroll->ScrollPages(1);
    EXPECT_FLOAT_EQ(Y(), 800);
}

TEST_F(ScrollViews, TheViewportClipsTheContentAndSkipsItemsOutsideIt) {
    RecordingRenderer renderer;
    canvases().SetRenderer(&renderer);
    scroll->SetVerticalNormalizedPosition(0.5f);  // anchored y 700: items 7 to 12 show
    Frame();
    // The viewport's background plus the items at least partly inside it.
    std::vector<RecordingRenderer::Op> fills = renderer.Of("fill");
    ASSERT_GE(fills.size(), 2u);
    const PixelRect viewPixels{100, 1334 - 800, 400, 600};
    int items = 0;
    for (size_t i = 1; i < fills.size(); ++i) {
        const auto& op = fills[i];
        EXPECT_FLOAT_EQ(op.clip.y, viewPixels.y);
        EXPECT_FLOAT_EQ(op.clip.h, viewPixels.h);
        EXPECT_GT(op.rect.y + op.rect.h, viewPixels.y) << "nothing drawn wholly above";
        EXPECT_LT(op.rect.y, viewPixels.y + viewPixels.h) << "nothing drawn wholly below";
        ++items;
    }
    EXPECT_EQ(items, 6) << "items 7 to 12 of 20";
    canvases().SetRenderer(nullptr);
}

TEST_F(ScrollViews, AHorizontalOnlyViewMovesAcrossAndStopsAtBothEnds) {
    // Turned sideways: a 1000-wide content row pinned to the viewport's left edge.
    scroll->SetHorizontal(true);
    scroll->SetVertical(false);
    scroll->SetInertia(false);
    content->SetAnchors({0, 0}, {0, 1});
    content->SetPivot({0, 0.5f});
    content->SetAnchoredPosition({0, 0});
    content->SetSizeDelta({1000, 0});
    Frame();
    const float y = content->anchoredPosition().y;
    // A diagonal drag to the left by 250: only x follows the finger (from the threshold move).
    events().InjectDrag({400, 500}, {150, 300}, 25);
    Frame();
    EXPECT_NEAR(content->anchoredPosition().x, -240, 0.01f);
    EXPECT_FLOAT_EQ(content->anchoredPosition().y, y);
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 240.0f / 600, 1e-4);
    // Far past the right end, and back past the left end: it stops at each.
    events().InjectDrag({450, 500}, {-800, 500});
    Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, -600);
    events().InjectDrag({150, 500}, {1400, 500});
    Frame();
    EXPECT_FLOAT_EQ(content->anchoredPosition().x, 0);
    // The wheel turns scroll the only axis there is.
    events().InjectScroll({300, 500}, {0, -2});
    Frame();
    EXPECT_NEAR(content->anchoredPosition().x, -2 * scroll->scrollSensitivity(), 0.01f);
}

// Content at rest at the bottom end (anchored y 1400) meets a change that does not touch the
// content itself but moves its bounds, or a change of the content or the settings.
class ScrollViewsAtRest;
struct RestCase {
    const char* name;
    std::function<void(ScrollViewsAtRest&)> prepare;
    std::function<void(ScrollViewsAtRest&)> change;
    float y;  // the anchored y after the next frame
    friend void PrintTo(const RestCase& c, std::ostream* os) { *os << c.name; }
};

class ScrollViewsAtRest : public ScrollViews, public ::testing::WithParamInterface<RestCase> {
public:
    using ScrollViews::Add;
    using ScrollViews::content;
    using ScrollViews::scroll;
    using ScrollViews::view;
};

TEST_P(ScrollViewsAtRest, ContentAtRestFollowsChangesToItsBounds) {
    const RestCase& c = GetParam();
    scroll->SetVerticalNormalizedPosition(0);
    if (c.prepare) c.prepare(*this);
    int notified = 0;
    scroll->onValueChanged().AddListener(Delegate<void(Vector2)>([&](Vector2) { ++notified; }));
    Frame();
    Frame();
    const float before = Y();
    notified = 0;
    c.change(*this);
    Frame();
    EXPECT_NEAR(Y(), c.y, 0.01f);
    EXPECT_NE(Y(), before);
    EXPECT_GE(notified, 1) << "the move is told";
    world.Advance(0.5);
    EXPECT_NEAR(Y(), c.y, 0.01f) << "and it is at rest again";
}

// A viewport of its own, the same size as the scroll view, two levels under a frame at
// (100, 200).
void SeparateViewport(ScrollViewsAtRest& t) {
    const RectSetup stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    GameObject* frame = t.Add("Frame", nullptr, At(100, 200, 400, 600));
    GameObject* middle = t.Add("Middle", frame, stretch);
    t.scroll->SetViewport(t.Add("Window", middle, stretch)->rectTransform());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ScrollViewsAtRest,
    ::testing::Values(
        RestCase{"TheViewportAboveTheContentGrows", nullptr,
                 [](ScrollViewsAtRest& t) {
                     t.view->rectTransform()->SetSizeDelta({400, 1000});
                 },
                 1000},
        RestCase{"TheContentShrinks", nullptr,
                 [](ScrollViewsAtRest& t) {
                     t.content->SetSizeDelta({0, 1800});
                 },
                 1200},
        RestCase{"AnAncestorOfASeparateViewportMoves", SeparateViewport,
                 [](ScrollViewsAtRest& t) {
                     t.scroll->viewport()
                         ->gameObject()
                         ->parent()
                         ->parent()
                         ->rectTransform()
                         ->SetAnchoredPosition({100, 100});
                 },
                 1300},
        RestCase{"AnotherViewportIsSet", nullptr,
                 [](ScrollViewsAtRest& t) {
                     t.scroll->SetViewport(
                         t.Add("Window", nullptr, At(100, 100, 400, 600))->rectTransform());
                 },
                 1300},
        RestCase{"ClampingIsTurnedOn",
                 [](ScrollViewsAtRest& t) {
                     t.scroll->SetMovementType(MovementType::Unrestricted);
                     t.content->SetAnchoredPosition({0, 1600});
                 },
                 [](ScrollViewsAtRest& t) { t.scroll->SetMovementType(MovementType::Clamped); },
                 1400}),
    [](const ::testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

}  // namespace
