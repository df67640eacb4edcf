// Trigger events from the physics libraries, stepped in the frame: 2-D sensors (Box2D) and 3-D
// ghost objects (Bullet), as objects are moved by the scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerHandler.h"

using namespace Engine;

namespace {

// Writes "<event>:<other object>" into a journal shared by the objects of a test.
class Journal : public Component, public ITriggerHandler {
public:
    explicit Journal(std::vector<std::string>* lines) : lines_(lines) {}
    void OnTriggerEnter2D(Collider2D& o) override { Note("enter2d", o); }
    void OnTriggerExit2D(Collider2D& o) override { Note("exit2d", o); }
    void OnTriggerEnter(Collider& o) override { Note("enter", o); }
    void OnTriggerStay(Collider& o) override { Note("stay", o); }
    void OnTriggerExit(Collider& o) override { Note("exit", o); }

private:
    // The line starts with the receiver and ends with the other object, so one overlap seen from
    // both sides gives two different lines, such as "Wall enter2d:Coin" and "Coin enter2d:Wall".
    void Note(const char* what, Component& other) {
        lines_->push_back(gameObject()->name() + " " + what + ":" + other.gameObject()->name());
    }
    // Borrowed from the fixture. All journals of a test append to the same vector, so the order of
    // calls across objects can be compared as well.
    std::vector<std::string>* lines_;
};

// Gives each test its own world and journal. Tests place objects, add colliders, move them and
// compare what one frame reported; the comparison includes order, and in every expected pair the
// object placed first is told first.
class TriggerEventsTest : public ::testing::Test {
protected:
    GameObject* Place(const std::string& name, Vector3 at) {
        GameObject* o = world.CreateGameObject(name);
        o->rectTransform()->SetLocalPosition(at);
        o->AddComponent<Journal>(&lines);
        return o;
    }
    static void MoveTo(GameObject* o, Vector3 at) { o->rectTransform()->SetLocalPosition(at); }
    // Clears before stepping, so the result holds the events of this step alone. Whatever a
    // journal notes between two calls, for example during SetEnabled, is dropped here; an expected
    // event must therefore come from the step itself.
    std::vector<std::string> Frame() {
        lines.clear();
        world.Step();
        return lines;
    }
    using Lines = std::vector<std::string>;
    World world;
    std::vector<std::string> lines;
};

TEST_F(TriggerEventsTest, SensorEnteringAndLeavingABoxTellsBothObjectsOnce) {
    GameObject* wall = Place("Wall", {0, 0, 0});
    wall->AddComponent<BoxCollider2D>()->size = {100, 100};
    GameObject* coin = Place("Coin", {300, 0, 0});
    auto* sensor = coin->AddComponent<CircleCollider2D>();
    sensor->radius = 20;
    sensor->isTrigger = true;

    EXPECT_EQ(Frame(), Lines{});
    MoveTo(coin, {65, 0, 0});  // the circle's edge crosses the box's right side at 50
    EXPECT_EQ(Frame(), (Lines{"Wall enter2d:Coin", "Coin enter2d:Wall"}));
    // The circle's centre is now within the box, whose half size is 50, so the pair has moved
    // without ever separating.
    MoveTo(coin, {0, 30, 0});
    EXPECT_EQ(Frame(), Lines{}) << "still inside: no second enter";
    MoveTo(coin, {0, 75, 0});  // just clear of the top at 50
    EXPECT_EQ(Frame(), (Lines{"Wall exit2d:Coin", "Coin exit2d:Wall"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(TriggerEventsTest, SolidPairsAndTurnedShapesFollowTheRealGeometry) {
    GameObject* a = Place("A", {0, 0, 0});
    a->AddComponent<BoxCollider2D>()->size = {100, 100};
    // Centres 80 apart with half widths of 50 leave a band 20 wide, from x = 30 to 50, where the
    // two boxes overlap.
    GameObject* b = Place("B", {80, 0, 0});
    b->AddComponent<BoxCollider2D>()->size = {100, 100};
    EXPECT_EQ(Frame(), Lines{}) << "two solid colliders overlap without a trigger event";
    EXPECT_EQ(b->rectTransform()->localPosition(), (Vector3{80, 0, 0})) << "nothing is pushed";

    // A trigger square whose corner, turned 45 degrees, reaches 70.7 along x.
    GameObject* diamond = Place("Diamond", {0, 200, 0});
    auto* box = diamond->AddComponent<BoxCollider2D>();
    box->size = {100, 100};
    box->isTrigger = true;
    GameObject* dot = Place("Dot", {65, 200, 0});
    // The dot spans x = 63 to 67 at the square's own height: beyond the upright edge at 50, but
    // inside the corner at 70.7 once the square is turned. Only the rotation changes between the
    // two frames, so a shape that ignored it would report nothing.
    dot->AddComponent<CircleCollider2D>()->radius = 2;
    EXPECT_EQ(Frame(), Lines{}) << "upright, the square ends at 50";
    diamond->rectTransform()->SetLocalEulerAngles({0, 0, 45});
    EXPECT_EQ(Frame(), (Lines{"Diamond enter2d:Dot", "Dot enter2d:Diamond"}));
}

TEST_F(TriggerEventsTest, ColliderGoingAwayWhileInsideEndsTheOverlap) {
    GameObject* zone = Place("Zone", {0, 0, 0});
    // No size is set on either collider, so the test relies on the default boxes overlapping with
    // their centres 10 apart.
    auto* sensor = zone->AddComponent<BoxCollider2D>();
    sensor->isTrigger = true;
    GameObject* player = Place("Player", {10, 0, 0});
    auto* body = player->AddComponent<BoxCollider2D>();
    // The enter events of this frame are only setup and are not checked; the overlap must exist
    // before it can end.
    Frame();
    // Nothing moves here. Disabling the collider has to end the overlap by itself, and enabling it
    // again has to count as a new enter, not as a continued one.
    body->SetEnabled(false);
    EXPECT_EQ(Frame(), (Lines{"Zone exit2d:Player", "Player exit2d:Zone"}));
    body->SetEnabled(true);
    EXPECT_EQ(Frame(), (Lines{"Zone enter2d:Player", "Player enter2d:Zone"}));
    world.Destroy(player);
    Frame();  // the end of the frame destroys it
    EXPECT_EQ(Frame(), Lines{}) << "the exit of a destroyed collider goes to nobody";
    // Only the zone's collider is still registered; the player's has left the system together with
    // its object.
    EXPECT_EQ(world.Service<PhysicsSystem>().colliders2D(), 1u);
}

TEST_F(TriggerEventsTest, GhostTriggerEntersStaysAndExitsInThreeDimensions) {
    GameObject* crate = Place("Crate", {0, 0, 0});
    crate->AddComponent<BoxCollider>()->size = {100, 100, 100};
    GameObject* probe = Place("Probe", {0, 0, 300});
    auto* ball = probe->AddComponent<SphereCollider>();
    ball->radius = 30;
    ball->isTrigger = true;

    EXPECT_EQ(Frame(), Lines{});
    // The ball reaches down to z = 40, which is 10 inside the crate's face at 50. The frame of
    // entry reports enter without stay; stay begins with the next frame.
    MoveTo(probe, {0, 0, 70});
    EXPECT_EQ(Frame(), (Lines{"Crate enter:Probe", "Probe enter:Crate"}));
    EXPECT_EQ(Frame(), (Lines{"Crate stay:Probe", "Probe stay:Crate"}));
    // Off a corner: the bounds overlap, the solids do not (the corner is 43 away, radius 30).
    MoveTo(probe, {75, 75, 75});
    EXPECT_EQ(Frame(), (Lines{"Crate exit:Probe", "Probe exit:Crate"}));
    EXPECT_EQ(Frame(), Lines{});
}

TEST_F(TriggerEventsTest, TwoOverlappingTriggersAreOnePair) {
    GameObject* a = Place("A", {0, 0, 0});
    auto* sa = a->AddComponent<SphereCollider>();
    sa->isTrigger = true;
    GameObject* b = Place("B", {20, 0, 0});
    auto* sb = b->AddComponent<SphereCollider>();
    sb->isTrigger = true;
    // Each object hears of the other once, although both sides are triggers and either one alone
    // could have raised the event.
    EXPECT_EQ(Frame(), (Lines{"A enter:B", "B enter:A"}));
    sb->SetEnabled(false);
    EXPECT_EQ(Frame(), (Lines{"A exit:B", "B exit:A"}));
}

}  // namespace
