/*
 * Pins down which frame a tween starts, moves and completes in, and the value it has at each
 * point. Most tests use a linear ease and frames of 0.1 s, so the expected value is the start plus
 * the elapsed fraction of the distance; where the exact frame counts, they use 1/60 s. A tween
 * made between frames moves in the next step, while one made during Update spends that frame at
 * time zero. The start value is read when the tween begins to run, after any delay, and not when
 * it is made.
 */
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/engine/anim/TweenFixture.h"

using namespace Engine;

namespace {

class TweenTiming : public TweenFixture {};

// One field of a box, read back while a linear one-second tween moves it.
struct MoveCase {
    const char* name;
    // Returns the handle so that the test can set the ease for all cases in one place.
    std::function<TweenHandle(RectTransform*)> start;
    std::function<float(RectTransform&)> read;
    float to;
    std::function<float(RectTransform&)> untouched;  // a neighbouring field that must stay
};

TEST_F(TweenTiming, MovesPassThroughIntermediatePointsAndLandOnTheEnd) {
    using R = RectTransform&;
    // Whole-vector moves drive every axis, so they have no neighbouring field to watch and pass
    // nullptr.
    const std::vector<MoveCase> cases = {
        {"LocalMove",
         [](RectTransform* r) {
             return Tweens::LocalMove(r, {10, 20, 0}, 1);
         },
         [](R r) { return r.localPosition().y; }, 20, nullptr},
        {"LocalMoveX", [](RectTransform* r) { return Tweens::LocalMoveX(r, 10, 1); },
         [](R r) { return r.localPosition().x; }, 10, [](R r) { return r.localPosition().y; }},
        {"LocalMoveY", [](RectTransform* r) { return Tweens::LocalMoveY(r, 300, 1); },
         [](R r) { return r.localPosition().y; }, 300, [](R r) { return r.localPosition().x; }},
        {"AnchorMove",
         [](RectTransform* r) {
             return Tweens::AnchorMove(r, {0, -30}, 1);
         },
         [](R r) { return r.anchoredPosition().y; }, -30, nullptr},
        {"AnchorMoveX", [](RectTransform* r) { return Tweens::AnchorMoveX(r, 40, 1); },
         [](R r) { return r.anchoredPosition().x; }, 40,
         [](R r) { return r.anchoredPosition().y; }},
        {"AnchorMoveY", [](RectTransform* r) { return Tweens::AnchorMoveY(r, -30, 1); },
         [](R r) { return r.anchoredPosition().y; }, -30,
         [](R r) { return r.anchoredPosition().x; }},
        {"Scale",
         [](RectTransform* r) {
             return Tweens::Scale(r, {2, 2, 2}, 1);
         },
         [](R r) { return r.localScale().x; }, 2, nullptr},
        {"ScaleX", [](RectTransform* r) { return Tweens::ScaleX(r, 3, 1); },
         [](R r) { return r.localScale().x; }, 3, [](R r) { return r.localScale().y; }},
        {"ScaleY", [](RectTransform* r) { return Tweens::ScaleY(r, 0.8f, 1); },
         [](R r) { return r.localScale().y; }, 0.8f, [](R r) { return r.localScale().x; }},
        {"SizeDelta",
         [](RectTransform* r) {
             return Tweens::SizeDelta(r, {200, 50}, 1);
         },
         [](R r) { return r.sizeDelta().y; }, 50, nullptr},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = world.CreateGameObject(c.name, root);
        RectTransform& r = *o->rectTransform();
        // Offset the neighbouring field so a setter that overwrote it would show.
        r.SetAnchoredPosition({7, 9});
        float untouchedBefore = c.untouched ? c.untouched(r) : 0;
        TweenHandle t = c.start(&r).SetEase(Ease::Linear);
        // Read before the first frame, as the cases start from different values. AnchorMoveX goes
        // from 7 to 40, so it is at 7 + 33 * 0.3 = 16.9 after three frames and at 30.1 after
        // seven.
        float from = c.read(r);
        Frames(3);
        EXPECT_NEAR(c.read(r), from + (c.to - from) * 0.3f, 1e-4f);
        Frames(4);
        EXPECT_NEAR(c.read(r), from + (c.to - from) * 0.7f, 1e-4f);
        EXPECT_TRUE(t.IsActive());
        Frames(3);
        // Exact, unlike the points on the way: the last frame must give the target itself, not a
        // rounded interpolation.
        EXPECT_EQ(c.read(r), c.to);
        EXPECT_FALSE(t.IsActive());
        if (c.untouched) {
            EXPECT_FLOAT_EQ(c.untouched(r), untouchedBefore);
        }
    }
}

TEST_F(TweenTiming, DefaultEaseIsOutQuad) {
    Tweens::AnchorMoveY(rect, 100, 1);
    Frames(5);
    // Half way, OutQuad gives 1 - 0.5^2 = 0.75 of the distance.
    EXPECT_NEAR(rect->anchoredPosition().y, 75.0f, 1e-3f);
}

TEST_F(TweenTiming, CompletesOnceOnTheFrameItsDurationIsReached) {
    int completions = 0;
    uint64_t completedOn = 0;
    // Taken between frames, so the first step already counts as frame one of the thirty.
    uint64_t startFrame = Time::frameCount();
    Tweens::LocalMoveY(rect, 300, 0.5f).OnComplete([&] {
        ++completions;
        completedOn = Time::frameCount();
    });
    world.Advance(0.5);  // 30 frames of 1/60 s
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(completedOn, startFrame + 30);
    EXPECT_EQ(rect->localPosition().y, 300.0f);
    // Runs on past the end to show that the callback does not fire a second time.
    world.Advance(1.0);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(manager().activeCount(), 0u);
}

// Starts a tween from its first Update, as game screens do.
class StartsTweenInUpdate : public Component {
public:
    void Update() override {
        // Update runs every frame, and without this guard each one would start another tween.
        if (started) return;
        started = true;
        createdOn = Time::frameCount();
        Tweens::AnchorMoveX(rectTransform(), 100, 0.5f).SetEase(Ease::Linear).OnComplete([this] {
            completedOn = Time::frameCount();
        });
        // Set after the tween was made, in the same frame: the tween starts from here.
        rectTransform()->SetAnchoredPosition({50, 0});
    }
    bool started = false;
    // Frame numbers of the tween's creation and completion; their difference is the length the
    // test checks.
    uint64_t createdOn = 0, completedOn = 0;
};

TEST_F(TweenTiming, TweenMadeInAFrameCountsFromThatFramesTweenPhase) {
    auto* c = box->AddComponent<StartsTweenInUpdate>();
    world.Step(1.0f / 60);
    ASSERT_TRUE(c->started);
    EXPECT_EQ(rect->anchoredPosition().x, 50.0f);  // time zero: read, not yet moved
    // Fifteen frames are half of the 0.5 s, so x is half way from 50 to 100. Had the start been
    // read when the tween was made, before the box was set to 50, x would be 50 here.
    world.Advance(0.25);
    EXPECT_NEAR(rect->anchoredPosition().x, 75.0f, 1e-3f);
    world.Advance(0.25);
    // Thirty frames after the one it was made in, which makes 31 steps in all because the first
    // only read the start.
    EXPECT_EQ(c->completedOn, c->createdOn + 30);
    EXPECT_EQ(rect->anchoredPosition().x, 100.0f);
}

TEST_F(TweenTiming, DelayWaitsAndReadsTheStartValueWhenItEnds) {
    int completions = 0;
    Tweens::AnchorMoveX(rect, 10, 0.5f).SetEase(Ease::Linear).SetDelay(0.3f).OnComplete([&] {
        ++completions;
    });
    Frames(2);
    // 0.2 s of the 0.3 s delay have passed and nothing has been written yet.
    EXPECT_EQ(rect->anchoredPosition().x, 0.0f);
    rect->SetAnchoredPosition({4, 0});  // moved by someone else during the delay
    Frames(1);
    // The third frame ends the delay and reads 4 as the start, leaving a distance of 6 to the
    // target.
    EXPECT_EQ(rect->anchoredPosition().x, 4.0f);
    Frames(2);
    // At 0.5 s the move itself has run for 0.2 of its 0.5 s, which is 0.4 of the distance.
    EXPECT_NEAR(rect->anchoredPosition().x, 4 + 6 * 0.4f, 1e-4f);
    Frames(2);
    EXPECT_NEAR(rect->anchoredPosition().x, 4 + 6 * 0.8f, 1e-4f);
    EXPECT_EQ(completions, 0);
    Frames(1);  // 0.8 s: delay and duration are over
    EXPECT_EQ(rect->anchoredPosition().x, 10.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTiming, LoopsRestartFromTheStartValue) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // x after 0.2 s, 0.6 s, 0.9 s of a 0.5 s move from 0 to 10.
        float at02, at06, at09;
    };
    // At 0.6 s the second loop is 0.1 s old, a fifth of its length: a restart is at 2 again, while
    // a yoyo on its way back is at 8. At 0.9 s the same loop is four fifths through, at 8 or 2.
    const Case cases[] = {
        {"counted restart", 3, LoopType::Restart, 4, 2, 8},
        {"endless restart", -1, LoopType::Restart, 4, 2, 8},
        {"yoyo", 2, LoopType::Yoyo, 4, 8, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject* o = world.CreateGameObject(c.name, root);
        RectTransform* r = o->rectTransform();
        int completions = 0;
        TweenHandle t = Tweens::AnchorMoveX(r, 10, 0.5f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnComplete([&] { ++completions; });
        Frames(2);
        EXPECT_NEAR(r->anchoredPosition().x, c.at02, 1e-3f);
        Frames(4);
        EXPECT_NEAR(r->anchoredPosition().x, c.at06, 1e-3f);
        Frames(3);
        EXPECT_NEAR(r->anchoredPosition().x, c.at09, 1e-3f);
        Frames(1);
        // At 1.0 s two loops are over. The count includes the first run, so the yoyo with 2 has
        // gone there and back and is done, while the restart with 3 has one loop left. The
        // callback runs after the last loop, not after each.
        EXPECT_EQ(completions, c.type == LoopType::Yoyo ? 1 : 0);
        if (c.type == LoopType::Yoyo) {
            EXPECT_EQ(r->anchoredPosition().x, 0.0f);  // back at the start value
        }
        // Now at 1.5 s, the end of the third loop.
        Frames(5);
        if (c.loops == 3) {
            EXPECT_EQ(completions, 1);
            EXPECT_EQ(r->anchoredPosition().x, 10.0f);
            EXPECT_FALSE(t.IsActive());
        }
        if (c.loops < 0) {
            // 100 s are 200 whole loops, so the position within the loop does not change, and any
            // drift in the start value would add up.
            Frames(1000);
            EXPECT_TRUE(t.IsActive());
            EXPECT_EQ(completions, 0);
            Frames(2);  // 100.2 s: 0.2 s into a loop, from the same start value
            EXPECT_NEAR(r->anchoredPosition().x, 4.0f, 1e-2f);
            // An endless tween has no last loop, yet completing it still lands on the target and
            // runs the callback once.
            t.Kill(true);
            EXPECT_EQ(r->anchoredPosition().x, 10.0f);
            EXPECT_EQ(completions, 1);
        }
    }
}

// With no duration there is no loop length to repeat, so even an endless loop count ends after one
// frame with a single completion.
TEST_F(TweenTiming, ZeroDurationLandsInItsFirstFrameEvenWhenLooping) {
    int completions = 0;
    TweenHandle t =
        Tweens::SizeDelta(rect, {10, 10}, 0).SetLoops(-1).OnComplete([&] { ++completions; });
    Frames(1);
    EXPECT_EQ(rect->sizeDelta(), (Vector2{10, 10}));
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTiming, OneAxisLocalMovesPlaceTheBoxExactlyAsSetLocalPositionDoes) {
    // Two levels below a root off the origin, with a depth and a negative zero on the axis that
    // stays: the anchored position must come out bit for bit as SetLocalPosition makes it.
    GameObject* parent = world.CreateGameObject("Parent", root);
    parent->rectTransform()->SetAnchoredPosition({13.3f, -7.1f});
    parent->rectTransform()->SetSizeDelta({333.3f, 121.7f});
    root->rectTransform()->SetAnchoredPosition({0.37f, 1001.9f});
    // Comparing floats with == would take -0.0 and 0.0 as equal, so the bit patterns are compared
    // instead.
    auto bits = [](Vector3 v) {
        return std::vector<uint32_t>{std::bit_cast<uint32_t>(v.x), std::bit_cast<uint32_t>(v.y),
                                     std::bit_cast<uint32_t>(v.z)};
    };
    for (int axis : {0, 1}) {
        SCOPED_TRACE(axis);
        RectTransform* tweened = world.CreateGameObject("Tweened", parent)->rectTransform();
        RectTransform* set = world.CreateGameObject("Set", parent)->rectTransform();
        // Both boxes get the same pivot and start position, so a difference at the end can come
        // only from the way they were moved.
        for (RectTransform* r : {tweened, set}) {
            r->SetPivot({0.3f, 0.7f});
            r->SetAnchoredPosition3D(axis == 0 ? Vector3{17.9f, -0.0f, 4.5f}
                                               : Vector3{-0.0f, 17.9f, 4.5f});
        }
        // The duration of 0.01 s is shorter than a frame, so one step of 0.1 s finishes the move.
        const float to = 123.456f;
        if (axis == 0)
            Tweens::LocalMoveX(tweened, to, 0.01f);
        else
            Tweens::LocalMoveY(tweened, to, 0.01f);
        // The reference way to move one axis: read the whole local position, replace one component
        // and set it back.
        Vector3 p = set->localPosition();
        (axis == 0 ? p.x : p.y) = to;
        set->SetLocalPosition(p);
        Frames(1);
        // Includes the depth and the axis that stays, which the one-axis tween has to leave as
        // SetLocalPosition would.
        EXPECT_EQ(bits(tweened->anchoredPosition3D()), bits(set->anchoredPosition3D()));
    }
}

}  // namespace
