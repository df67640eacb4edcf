// The follower that keeps screen elements over world objects.
#include "OrinBasic/UI/HUDMgr.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/core/WorldTransform.h"
#include "engine/ui/Canvas.h"

using namespace OrinBasic::UI;
using Engine::Vector3;

namespace {

// Each test gets its own world with both cameras, one target and one label. The world is declared
// before the pointers and owns what they refer to, so they are valid only while the fixture lives.
class HUDMgrTest : public ::testing::Test {
protected:
    HUDMgrTest() {
        canvas = Engine::Canvas::CreateRoot(world);
        // A perspective camera over a 3-D scene and the UI's camera, fitted to the canvas.
        auto* worldCamObject = world.CreateGameObject("World Camera");
        // Set back along z, so the targets at z 0, 500 and 2000 lie 1000, 1500 and 3000 away in
        // depth and the perspective scale differs for each.
        worldCamObject->rectTransform()->SetLocalPosition({0, 0, -1000});
        worldCam = worldCamObject->AddComponent<Engine::Camera>();
        worldCam->orthographic = false;
        uiCam = world.CreateGameObject("UI Camera")->AddComponent<Engine::Camera>();
        uiCam->fitCanvas = true;
        target = world.CreateGameObject("Character");
        label = world.CreateGameObject("NameTag", canvas->gameObject());
        // Anchored to the canvas corner, so a follower that assumed centred anchors would show up
        // as an offset.
        label->rectTransform()->SetAnchors({0, 0}, {0, 0});
    }
    Engine::World world;
    Engine::Canvas* canvas = nullptr;
    Engine::Camera* worldCam = nullptr;
    Engine::Camera* uiCam = nullptr;
    Engine::GameObject* target = nullptr;
    Engine::GameObject* label = nullptr;
};

TEST_F(HUDMgrTest, FollowerStaysOverAMovingTargetAtItsOwnDepth) {
    label->rectTransform()->SetAnchoredPosition3D({0, 0, 0});
    HUDMgr* hud = HUDMgr::Instance();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(HUDMgr::Instance(), hud);
    hud->Add("tag", worldCam, target, uiCam, label);
    // Off-centre points at different depths: a follower that copied x and y without projecting
    // them would pass only for the first.
    for (Vector3 at : {Vector3{0, 0, 0}, Vector3{150, -80, 500}, Vector3{-300, 200, 2000}}) {
        target->rectTransform()->SetLocalPosition(at);
        world.Step();
        // The expected point comes from the raw position, which is also the world position because
        // the target has no parent.
        Vector3 shown = worldCam->WorldToScreenPoint(at);
        Vector3 labelOnScreen = uiCam->WorldToScreenPoint(Engine::WorldTransform::Position(label));
        EXPECT_NEAR(labelOnScreen.x, shown.x, 1e-2f);
        EXPECT_NEAR(labelOnScreen.y, shown.y, 1e-2f);
        // The label began at z 0 and must stay there even when the target is at 2000.
        EXPECT_NEAR(Engine::WorldTransform::Position(label).z, 0, 1e-3f) << "its own depth";
    }
}

TEST_F(HUDMgrTest, KeysAreAddedOnceRetargetedAndRemoved) {
    HUDMgr* hud = HUDMgr::Instance();
    Engine::GameObject* other = world.CreateGameObject("Other");
    other->rectTransform()->SetLocalPosition({200, 0, 0});
    hud->Add("tag", worldCam, target, uiCam, label);
    hud->Add("tag", worldCam, other, uiCam, label);  // ignored: the key exists
    world.Step();
    // Had the second Add replaced the first, the label would now stand over x 200 instead of the
    // origin.
    float overTarget = uiCam->WorldToScreenPoint(Engine::WorldTransform::Position(label)).x;
    EXPECT_NEAR(overTarget, worldCam->WorldToScreenPoint({0, 0, 0}).x, 1e-2f);
    hud->SetTarget("tag", other);
    world.Step();
    float overOther = uiCam->WorldToScreenPoint(Engine::WorldTransform::Position(label)).x;
    EXPECT_NEAR(overOther, worldCam->WorldToScreenPoint({200, 0, 0}).x, 1e-2f);
    // Destroyed while the item still refers to it, so the next step has to cope with a target that
    // is gone, and Remove must still find the key.
    world.DestroyImmediate(other);
    world.Step();  // a missing target: the item waits
    hud->Remove("tag");
    EXPECT_TRUE(hud->itemDic.empty());
    hud->Add("a", worldCam, target, uiCam, label);
    hud->Clear();
    EXPECT_TRUE(hud->itemDic.empty());
}

}  // namespace
