// The tween engine's instant switch: every tween that ends by itself lands on its end value and
// runs its completion in the first tween phase, delays and shakes included, while endless loops
// keep moving; switching back leaves later tweens their time.
#include <gtest/gtest.h>

#include "engine/anim/LoopType.h"
#include "tests/engine/anim/TweenFixture.h"

using namespace Engine;

namespace {

class InstantTween : public TweenFixture {};

TEST_F(InstantTween, EndingTweensLandAtOnceAndEndlessLoopsKeepRunning) {
    manager().SetInstant(true);
    int completed = 0;
    Tweens::LocalMove(rect, {100, 0, 0}, 5).SetDelay(2).OnComplete([&] { ++completed; });
    Tweens::ShakeScale(rect, 1.0f, 0.5f);
    Engine::GameObject* other = world.CreateGameObject("Other", root);
    Tweens::LocalMoveY(other->rectTransform(), -35, 0.8f).SetLoops(-1, LoopType::Restart);
    Frames(1);
    EXPECT_FLOAT_EQ(rect->localPosition().x, 100);
    EXPECT_FLOAT_EQ(rect->localScale().x, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(manager().activeCount(), 1u) << "the endless loop";
    EXPECT_EQ(manager().NextEventIn(), std::nullopt);

    manager().SetInstant(false);
    Tweens::LocalMoveX(rect, 0, 1);
    Frames(1);
    EXPECT_GT(rect->localPosition().x, 0);
    EXPECT_LT(rect->localPosition().x, 100) << "a tween after the switch goes back takes its time";
}

}  // namespace
