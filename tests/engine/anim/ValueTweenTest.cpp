/*
 * Checks that tweens can drive values kept on a component through a getter and a setter, and that
 * the tween manager lists what is still running. The tests use the box, rect and root of the
 * fixture, start tweens, step frames and compare the fields or the list with the numbers due at
 * that time.
 */
#include <string>

#include "tests/engine/anim/TweenFixture.h"

using namespace Engine;

namespace {

class ValueTween : public TweenFixture {};

// Values of every supported type live on a component, as a widget's colour or volume would.
class Values : public Component {
public:
    float volume = 1;
    Vector2 offset{0, 0};
    Vector3 point{0, 0, 0};
    Color tint = Color::White();
};

TEST_F(ValueTween, DrivesEveryValueTypeThroughGetterAndSetter) {
    Values* v = box->AddComponent<Values>();
    int completions = 0;
    auto done = [&] { ++completions; };
    Tweens::To<float>(
        v, [v] { return v->volume; }, [v](float x) { v->volume = x; }, 0.0f, 1)
        .SetEase(Ease::Linear)
        .OnComplete(done);
    Tweens::To(
        v, [v] { return v->offset; }, [v](Vector2 x) { v->offset = x; }, Vector2{10, -10}, 1)
        .SetEase(Ease::Linear)
        .OnComplete(done);
    Tweens::To(
        v, [v] { return v->point; }, [v](Vector3 x) { v->point = x; }, Vector3{1, 2, 3}, 1)
        .SetEase(Ease::Linear)
        .OnComplete(done);
    Tweens::To(
        v, [v] { return v->tint; }, [v](Color x) { v->tint = x; }, Color::Clear(), 1)
        .SetEase(Ease::Linear)
        .OnComplete(done);
    // A fixture frame lasts 0.1 s, so four frames are 0.4 of each linear second: volume falls from
    // 1 to 0.6, offset.y reaches -4 and point.z reaches 0.4 * 3 = 1.2.
    Frames(4);
    EXPECT_NEAR(v->volume, 0.6f, 1e-5f);
    EXPECT_NEAR(v->offset.y, -4.0f, 1e-5f);
    EXPECT_NEAR(v->point.z, 1.2f, 1e-5f);
    EXPECT_NEAR(v->tint.a, 0.6f, 1e-5f);
    EXPECT_NEAR(v->tint.g, 0.6f, 1e-5f);
    Frames(6);
    // At the end no tolerance is allowed: the last write has to be the target value itself.
    EXPECT_EQ(v->volume, 0.0f);
    EXPECT_EQ(v->offset, (Vector2{10, -10}));
    EXPECT_EQ(v->point, (Vector3{1, 2, 3}));
    EXPECT_EQ(v->tint, Color::Clear());
    EXPECT_EQ(completions, 4);
    // Finished tweens no longer count for their target, so there is nothing to kill.
    EXPECT_EQ(Tweens::KillAll(v), 0);
}

TEST_F(ValueTween, InspectorListsRunningTweens) {
    Values* v = box->AddComponent<Values>();
    Tweens::AnchorMove(rect, {0, 300}, 0.5f).SetDelay(0.1f);
    // The target is root although the lambdas change v on the box; the list shows the target
    // passed in, hence "Root" below.
    Tweens::To<float>(
        root, [v] { return v->volume; }, [v](float x) { v->volume = x; }, 0.0f, 2)
        .SetLoops(-1)
        .SetEase(Ease::InOutSine);
    TweenHandle gone = Tweens::ScaleY(rect, 2, 1);
    gone.Kill();
    Frames(3);

    std::vector<TweenInfo> running = manager().Running();
    ASSERT_EQ(running.size(), 2u);
    EXPECT_EQ(running[0].target, "Root/Box:RectTransform");
    EXPECT_EQ(running[0].kind, "AnchorMove");
    EXPECT_EQ(running[0].ease, "OutQuad");
    EXPECT_FLOAT_EQ(running[0].delay, 0.1f);
    // Elapsed leaves out the delay: 0.3 s have passed, 0.1 s of them waiting.
    EXPECT_NEAR(running[0].elapsed, 0.2f, 1e-5f);
    EXPECT_FLOAT_EQ(running[0].duration, 0.5f);
    EXPECT_EQ(running[0].loops, 1);
    EXPECT_EQ(running[1].target, "Root");
    EXPECT_EQ(running[1].kind, "Value");
    EXPECT_EQ(running[1].ease, "InOutSine");
    EXPECT_EQ(running[1].loops, -1);

    Frames(40);  // 4.3 s into a 2 s endless loop
    running = manager().Running();
    // The 0.5 s move has ended and left the list; 4.3 s hold two whole rounds of the 2 s loop.
    ASSERT_EQ(running.size(), 1u);
    EXPECT_EQ(running[0].completedLoops, 2);
}

}  // namespace
