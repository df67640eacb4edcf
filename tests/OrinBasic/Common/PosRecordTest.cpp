#include "OrinBasic/Common/PosRecord.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

namespace OrinBasic::Common {
namespace {

TEST(PosRecord, MarkersUnderTheRootAreFoundByNameAndLeaveWhenDestroyed) {
    Engine::World world;
    Engine::GameObject* root = world.CreateGameObject("Root");
    Engine::GameObject* a = world.CreateGameObject("Spot", root);
    a->AddComponent<PosRecord>();
    a->rectTransform()->SetAnchoredPosition3D({10, 20, 3});
    Engine::GameObject* b = world.CreateGameObject("Spot", world.CreateGameObject("Deep", root));
    b->AddComponent<PosRecord>();
    b->rectTransform()->SetAnchoredPosition3D({30, 40, 0});
    world.CreateGameObject("Plain", root);
    PosRecord::Init(root);
    EXPECT_EQ(PosRecord::Transform("Spot"), b->rectTransform()) << "the later marker wins";
    EXPECT_EQ(PosRecord::LocalPos("Spot"), b->rectTransform()->localPosition());
    EXPECT_EQ(PosRecord::Transform("Plain"), nullptr);
    {
        Engine::test::LogCapture log;
        EXPECT_EQ(PosRecord::Pos("Nowhere"), Engine::Vector3{});
        EXPECT_EQ(log.Count("no marker is named 'Nowhere'"), 1);
    }
    world.DestroyImmediate(b);
    EXPECT_EQ(PosRecord::Transform("Spot"), nullptr);
    PosRecord::Init(root);
    EXPECT_EQ(PosRecord::Transform("Spot"), a->rectTransform());
    EXPECT_EQ(PosRecord::Pos("Spot").z, 3);
    PosRecord::Clear();
    EXPECT_TRUE(PosRecord::recordDic.empty());
}

}  // namespace
}  // namespace OrinBasic::Common
