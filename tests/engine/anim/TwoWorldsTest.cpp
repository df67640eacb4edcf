// Tweens of two worlds stepped in turn: each runs on its own world's frames and time.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

TEST(TwoWorlds, TweensOfInterleavedWorldsCompleteOnTheirOwnTime) {
    World a;
    RectTransform* inA = a.CreateGameObject("A")->rectTransform();
    a.Advance(5.0, 0.5f);
    World b;
    RectTransform* inB = b.CreateGameObject("B")->rectTransform();

    std::vector<std::string> log;
    // Started while b is current: the tween belongs to its target's world.
    Tweens::AnchorMoveX(inA, 100, 1.0f).OnComplete([&] {
        log.push_back("A@" + std::to_string(a.frameTime().frames));
    });
    Tweens::AnchorMoveX(inB, 100, 0.5f).OnComplete([&] {
        log.push_back("B@" + std::to_string(b.frameTime().frames));
    });
    for (int i = 0; i < 8; ++i) {
        a.Step(0.25f);  // four frames to the end
        b.Step(0.1f);   // five frames to the end
    }
    EXPECT_EQ(log, (std::vector<std::string>{"A@14", "B@5"}));
    EXPECT_FLOAT_EQ(inA->anchoredPosition().x, 100);
    EXPECT_FLOAT_EQ(inB->anchoredPosition().x, 100);
}

// The scales of a one-second shake, per frame, in a fresh world with `seed`.
std::vector<Vector3> ShakeWithSeed(const char* seed) {
    World world;
    world.Service<Settings>().Override(Random::kSeedSetting, seed);
    RectTransform* r = world.CreateGameObject("Box")->rectTransform();
    std::vector<Vector3> samples;
    Tweens::ShakeScale(r, 1.0f, 0.05f, 5, 60);
    for (int i = 0; i < 30; ++i) {
        world.Step(1.0f / 30);
        samples.push_back(r->localScale());
    }
    return samples;
}

TEST(TwoWorlds, ShakesFollowTheWorldsRandomSeed) {
    EXPECT_EQ(ShakeWithSeed("3"), ShakeWithSeed("3"));
    EXPECT_NE(ShakeWithSeed("3"), ShakeWithSeed("4"));
}

}  // namespace
