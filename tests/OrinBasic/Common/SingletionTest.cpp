/*
 * Checks two ways of reaching a lone instance: a component looked up in the current world and an
 * object independent of worlds. Music and Scores count their own Init calls, so a test can tell an
 * instance that was found from one that was created.
 */
#include "OrinBasic/Common/MonoSingletion.h"

#include <gtest/gtest.h>

#include "OrinBasic/Common/Singletion.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"

using namespace OrinBasic::Common;

namespace {

class Music final : public MonoSingletion<Music> {
public:
    std::string_view TypeName() const override { return "Music"; }
    void Init() override { ++inits; }
    int inits = 0;
};

class Scores final : public Singletion<Scores> {
public:
    int inits = 0;

protected:
    void Init() override { ++inits; }
};

// Init runs only for an object that Instance() creates itself, so a component placed by hand is
// returned with inits still 0.
TEST(MonoSingletion, MonoSingletionTakesTheOneInTheSceneWithoutInit) {
    Engine::World world;
    Engine::GameObject* go = world.CreateGameObject("Player");
    Music* placed = go->AddComponent<Music>();
    EXPECT_EQ(Music::Instance(), placed);
    EXPECT_EQ(placed->inits, 0);
}

TEST(MonoSingletion, MonoSingletionCreatesANamedObjectOncePerWorld) {
    Music* first = nullptr;
    {
        Engine::World world;
        first = Music::Instance();
        EXPECT_EQ(first->inits, 1);
        EXPECT_EQ(Music::Instance(), first);
        EXPECT_EQ(world.Find("Music"), first->gameObject());
        // Destroyed, it is created again.
        world.DestroyImmediate(first->gameObject());
        // The new object may reuse the freed address, so the count is compared here and not the
        // pointers.
        Music* again = Music::Instance();
        EXPECT_EQ(again->inits, 1);
    }
    // The first world has destroyed its Music, so a pointer cached across worlds would dangle
    // here.
    Engine::World second;
    EXPECT_EQ(Music::Instance()->gameObject()->world(), &second);
}

TEST(Singletion, SingletionCreatesOnceAndInitsOnce) {
    Scores& first = Scores::Instance();
    EXPECT_EQ(&Scores::Instance(), &first);
    EXPECT_EQ(first.inits, 1);
}

}  // namespace
