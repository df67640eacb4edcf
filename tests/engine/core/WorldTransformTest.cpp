// World positions follow the UI's drawing: a child's local position is scaled by its parent's
// scales; setting a world position under a scaled parent lands where asked; turns compose.
#include "engine/core/WorldTransform.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

using namespace Engine;

namespace {

TEST(WorldTransform, PositionFollowsParentScalesAndSetPositionInvertsIt) {
    World world;
    GameObject* parent = world.CreateGameObject("Parent");
    parent->rectTransform()->SetAnchoredPosition3D({100, 50, 10});
    parent->rectTransform()->SetLocalScale({2, 0.5f, 1});
    GameObject* child = world.CreateGameObject("Child", parent);
    child->rectTransform()->SetLocalPosition({10, 20, 5});
    Vector3 at = WorldTransform::Position(child);
    EXPECT_EQ(at, (Vector3{120, 60, 15}));

    WorldTransform::SetPosition(child, {0, 0, 0});
    at = WorldTransform::Position(child);
    EXPECT_NEAR(at.x, 0, 1e-4f);
    EXPECT_NEAR(at.y, 0, 1e-4f);
    EXPECT_NEAR(at.z, 0, 1e-4f);

    parent->rectTransform()->SetLocalScale({0, 1, 1});
    WorldTransform::SetPosition(child, {7, 7, 7});  // no place under a flattened parent
    EXPECT_EQ(child->rectTransform()->localPosition(), (Vector3{-50, -100, -10}));
}

TEST(WorldTransform, TurnsComposeDownTheTree) {
    World world;
    GameObject* parent = world.CreateGameObject("Parent");
    parent->rectTransform()->SetLocalEulerAngles({0, 90, 0});
    GameObject* child = world.CreateGameObject("Child", parent);
    child->rectTransform()->SetLocalEulerAngles({0, 90, 0});
    Vector3 forward = WorldTransform::Forward(child);  // turned 180 degrees about y
    EXPECT_NEAR(forward.x, 0, 1e-5f);
    EXPECT_NEAR(forward.z, -1, 1e-5f);
    Vector3 right = WorldTransform::Right(parent);  // +x turned 90 degrees about y
    EXPECT_NEAR(right.z, -1, 1e-5f);
    child->rectTransform()->SetLocalEulerAngles({0, 0, 90});
    Vector3 up = WorldTransform::Up(child);  // z turn of +y towards -x, then the parent's
    EXPECT_NEAR(up.x, 0, 1e-5f);
    EXPECT_NEAR(up.z, 1, 1e-5f);
}

}  // namespace
