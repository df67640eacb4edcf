// Camera helpers: screen scale at a place, the spinning component on the virtual clock, and the
// authoring-tool marker that the game never adds.
#include "OrinBasic/Common/GTransform.h"

#include <gtest/gtest.h>

#include "OrinBasic/Common/FixShader.h"
#include "OrinBasic/Common/Rotate.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"

using namespace OrinBasic::Common;
using Engine::Vector3;

namespace {

TEST(GTransform, ScreenScaleIsPixelsPerWorldUnitAndItsInverse) {
    Engine::World world;
    auto* cam = world.CreateGameObject("Cam")->AddComponent<Engine::Camera>();
    cam->orthographicSize = 667 / 2.0f;  // 2 pixels per unit on a 1334-pixel-high output
    EXPECT_NEAR(GTransform::World2ScreenScale({10, 10, 50}, cam), 2, 1e-4f);
    EXPECT_NEAR(GTransform::Screen2WorldScale({100, 100, 50}, cam), 0.5f, 1e-4f);
    cam->orthographic = false;
    cam->fieldOfView = 90;  // 667 pixels per unit at depth 1
    EXPECT_NEAR(GTransform::World2ScreenScale({0, 0, 667}, cam), 1, 1e-4f);
    EXPECT_NEAR(GTransform::Screen2WorldScale({100, 100, 0}, cam), 0, 1e-6f) << "camera plane";
    Vector3 p{3, 4, 5};
    EXPECT_EQ(GTransform::World2ScreenPos(p, nullptr), p);
    Vector3 screen = GTransform::World2ScreenPos({30, -20, 400}, cam);
    Vector3 back = GTransform::Screen2WorldPos(screen, cam);
    EXPECT_NEAR(back.x, 30, 1e-3f);
    EXPECT_NEAR(back.y, -20, 1e-3f);
}

TEST(Rotate, SpinsAHundredDegreesPerSecondFromItsStartingTurn) {
    Engine::World world;
    Engine::GameObject* sign = world.CreateGameObject("Sign");
    sign->rectTransform()->SetLocalEulerAngles({10, 30, 0});
    sign->AddComponent<Rotate>();
    world.Step(0.0f);  // starts and takes the turn it has
    world.Advance(0.5);
    Vector3 turn = sign->rectTransform()->localEulerAngles();
    EXPECT_NEAR(turn.y, 80, 1e-2f);
    EXPECT_EQ(turn.x, 10);
}

TEST(FixShader, RegisterAddsOnlyInAnAuthoringToolAndOnlyOnce) {
    Engine::World world;
    Engine::GameObject* go = world.CreateGameObject("Go");
    FixShader::Register(go);
    EXPECT_EQ(go->GetComponent<FixShader>(), nullptr);
    FixShader::InEditor = true;
    FixShader::Register(go);
    FixShader::Register(go);
    FixShader::InEditor = false;
    size_t count = 0;
    for (auto& c : go->components())
        if (dynamic_cast<FixShader*>(c.get())) ++count;
    EXPECT_EQ(count, 1u);
}

}  // namespace
