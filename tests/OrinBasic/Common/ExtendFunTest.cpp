#include "OrinBasic/Common/ExtendFun.h"

#include <gtest/gtest.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"

using namespace OrinBasic::Common;

namespace {

class Marker final : public Engine::Component {
public:
    int value = 0;
    static void Reflect(Engine::TypeBuilder<Marker>& t) {
        t.Name("ExtendFunMarker").Field("value", &Marker::value);
    }
};

TEST(ExtendFun, ExtendFunDelayedCallsWaitTheirTimeAndDieWithTheirObject) {
    Engine::World world;
    Engine::GameObject* go = world.CreateGameObject("owner");
    Marker* owner = go->AddComponent<Marker>();
    int seconds = 0, frames = 0, now = 0, orphaned = 0;
    ExtendFun::DelayDoSecond(owner, 0.5f, [&seconds] { ++seconds; });
    ExtendFun::DelayDoFrame(owner, 2, [&frames] { ++frames; });
    ExtendFun::DelayDoFrame(owner, 0, [&now] { ++now; });
    EXPECT_EQ(now, 1);
    world.Step(0.25f);
    EXPECT_EQ(frames + seconds, 0);
    world.Step(0.25f);
    EXPECT_EQ(frames, 1);
    EXPECT_EQ(seconds, 1);

    ExtendFun::DelayDoSecond(owner, 1, [&orphaned] { ++orphaned; });
    world.DestroyImmediate(go);
    world.Advance(2);
    EXPECT_EQ(orphaned, 0);
}

TEST(ExtendFun, ExtendFunGet2AddCompontAddsOnlyWhenMissing) {
    Engine::World world;
    Engine::GameObject* go = world.CreateGameObject("go");
    Marker* first = ExtendFun::Get2AddCompont<Marker>(go);
    EXPECT_EQ(ExtendFun::Get2AddCompont<Marker>(go), first);
    EXPECT_EQ(ExtendFun::Get2AddCompont<Marker>(nullptr), nullptr);
}

TEST(ExtendFun, ExtendFunSetParentResetsScaleAndPositionOnlyWhenAsked) {
    Engine::World world;
    Engine::GameObject* parent = world.CreateGameObject("parent");
    Engine::GameObject* child = world.CreateGameObject("child");
    for (bool init : {false, true}) {
        child->rectTransform()->SetLocalScale({2, 2, 2});
        child->rectTransform()->SetLocalPosition({5, 6, 0});
        ExtendFun::SetParent(child->rectTransform(), parent->rectTransform(), init);
        EXPECT_EQ(child->parent(), parent);
        EXPECT_FLOAT_EQ(child->rectTransform()->localScale().x, init ? 1.0f : 2.0f);
        EXPECT_FLOAT_EQ(child->rectTransform()->localPosition().x, init ? 0.0f : 5.0f);
    }
}

TEST(ExtendFun, ExtendFunCloneCopiesUnderTheSameParent) {
    Engine::World world;
    Engine::ComponentRegistry::Register<Marker>("ExtendFunMarker");
    Engine::GameObject* parent = world.CreateGameObject("parent");
    Engine::GameObject* go = world.CreateGameObject("go", parent);
    go->AddComponent<Marker>()->value = 7;
    Marker* copy = ExtendFun::Clone<Marker>(go);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, go->GetComponent<Marker>());
    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(copy->gameObject()->parent(), parent);
    EXPECT_EQ(ExtendFun::Clone(nullptr), nullptr);
    Engine::ComponentRegistry::Unregister("ExtendFunMarker");
}

}  // namespace
