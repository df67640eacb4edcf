#pragma once
// A world with one UI box under a root, stepped in frames of 0.1 s (or 1/60 s where the frame of
// completion matters).
#include <gtest/gtest.h>

#include "engine/anim/TweenManager.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

class TweenFixture : public ::testing::Test {
protected:
    void Frames(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i)
            world.Step(dt);
    }
    Engine::TweenManager& manager() { return world.Service<Engine::TweenManager>(); }

    Engine::World world;
    Engine::GameObject* root = world.CreateGameObject("Root");
    Engine::GameObject* box = world.CreateGameObject("Box", root);
    Engine::RectTransform* rect = box->rectTransform();
};
