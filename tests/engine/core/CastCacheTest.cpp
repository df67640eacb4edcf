#include "engine/core/CastCache.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"

namespace {

struct Base {
    virtual ~Base() = default;
    int base = 1;
};
struct Other {
    virtual ~Other() = default;
    int other = 2;
};
// Other lies behind Base inside Both, so a cast to it moves the pointer.
struct Both : Base, Other {
    int both = 3;
};
struct OnlyBase : Base {};
struct Shared : virtual Base {};
struct Diamond : Shared, Other {
    int diamond = 4;
};

// The offset remembered for a type is the one dynamic_cast gives, for every object of the type,
// including subobjects that sit at another offset and casts that fail; a type learned first
// does not leak into the answer for another.
TEST(CachedCast, GivesWhatDynamicCastGivesForEveryType) {
    Both a, b;
    OnlyBase plain;
    Diamond d;
    for (int round = 0; round < 2; ++round) {  // the second round reads the remembered offsets
        for (Base* p : {static_cast<Base*>(&a), static_cast<Base*>(&b), static_cast<Base*>(&plain),
                        static_cast<Base*>(&d)}) {
            EXPECT_EQ(Engine::CachedCast<Other>(p), dynamic_cast<Other*>(p));
            EXPECT_EQ(Engine::CachedCast<Both>(p), dynamic_cast<Both*>(p));
            EXPECT_EQ(Engine::CachedCast<Diamond>(p), dynamic_cast<Diamond*>(p));
            const Base* c = p;
            EXPECT_EQ(Engine::CachedCast<const Other>(c), dynamic_cast<const Other*>(c));
        }
    }
    EXPECT_EQ(Engine::CachedCast<Other>(static_cast<Base*>(&b))->other, 2);
    EXPECT_EQ(Engine::CachedCast<Diamond>(static_cast<Base*>(&d))->diamond, 4);
    EXPECT_EQ(Engine::CachedCast<Other>(static_cast<Base*>(nullptr)), nullptr);
}

// A world remembers which service answers each type; a service that comes later is found, and
// one that went is not found by the services that go after it.
struct Early : Engine::WorldService {
    explicit Early(Engine::World&) {}
};
struct Late : Engine::WorldService {
    explicit Late(Engine::World& w) : world(w) {}
    ~Late() override { earlyAtTheEnd = world.FindService<Early>() != nullptr; }
    Engine::World& world;
    static inline bool earlyAtTheEnd = true;
};

TEST(WorldServices, LookupsFollowServicesComingAndGoing) {
    {
        Engine::World world;
        EXPECT_EQ(world.FindService<Late>(), nullptr);
        Early& early = world.Service<Early>();
        EXPECT_EQ(world.FindService<Early>(), &early);
        EXPECT_EQ(world.FindService<Late>(), nullptr);  // asked again: still none
        Late& late = world.Service<Late>();
        EXPECT_EQ(world.FindService<Late>(), &late);
        EXPECT_EQ(&world.Service<Early>(), &early);
        Late::earlyAtTheEnd = true;
        // Services go newest first: Late goes before Early and still finds it.
    }
    EXPECT_TRUE(Late::earlyAtTheEnd);
    {
        // Early made after Late goes first: Late's destructor no longer finds it.
        Engine::World world;
        world.Service<Late>();
        world.Service<Early>();
        EXPECT_NE(world.FindService<Early>(), nullptr);
    }
    EXPECT_FALSE(Late::earlyAtTheEnd);
}

}  // namespace
