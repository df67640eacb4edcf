/*
 * Steps scale shakes frame by frame and checks that they stay within their strength, repeat
 * exactly, and give the starting scale back whether they run out or are killed with completion.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "tests/engine/anim/TweenFixture.h"

using namespace Engine;

namespace {

class Shake : public TweenFixture {};

// The scales a one-second shake (strength 0.05, 5 turns, randomness 30) goes through, per frame.
std::vector<Vector3> Record(World& world, RectTransform* r) {
    std::vector<Vector3> samples;
    Tweens::ShakeScale(r, 1.0f, 0.05f, 5, 30);
    for (int i = 0; i < 60; ++i) {
        world.Step(1.0f / 60);
        samples.push_back(r->localScale());
    }
    return samples;
}

TEST_F(Shake, StaysWithinStrengthAndEndsExactlyWhereItStarted) {
    // Unequal start scales show that the offset is taken around the start, not around 1.
    rect->SetLocalScale({0.5f, 2, 1});
    int completions = 0;
    Tweens::ShakeScale(rect, 1.0f, 0.05f, 5, 30).OnComplete([&] { ++completions; });
    float widest = 0;
    for (int i = 0; i < 59; ++i) {
        world.Step(1.0f / 60);
        Vector3 s = rect->localScale();
        // The strength bounds the length of the x and y offset together, not each axis alone.
        widest = std::max(widest, std::hypot(s.x - 0.5f, s.y - 2));
        EXPECT_EQ(s.z, 1.0f);
    }
    EXPECT_GT(widest, 0.02f);
    EXPECT_LE(widest, 0.05f + 1e-5f);
    // 59 of 60 frames are done, so the exact end and the callback belong to the next step.
    EXPECT_EQ(completions, 0);
    world.Step(1.0f / 60);
    EXPECT_EQ(rect->localScale(), (Vector3{0.5f, 2, 1}));
    EXPECT_EQ(completions, 1);
}

TEST_F(Shake, IsTheSameInEveryRun) {
    std::vector<Vector3> first = Record(world, rect);
    World other;
    // A second world shows that the samples do not depend on random state left over from the first
    // run.
    std::vector<Vector3> second = Record(other, other.CreateGameObject("Box")->rectTransform());
    EXPECT_EQ(first, second);
}

TEST_F(Shake, KilledWithCompletionSnapsBack) {
    TweenHandle t = Tweens::ShakeScale(rect, 1.0f, 0.3f, 10, 90);
    Frames(3);
    EXPECT_NE(rect->localScale(), (Vector3{1, 1, 1}));
    t.Kill(true);
    EXPECT_EQ(rect->localScale(), (Vector3{1, 1, 1}));
}

}  // namespace
