// The forwarders of trigger and pointer events to callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrinBasic/UI/Event_OnPointerEvent.h"
#include "OrinBasic/UI/Event_OnTriggerEnter.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"

using namespace Engine;

namespace {

using Lines = std::vector<std::string>;

TEST(Event_OnTriggerEnter, Box2DSensorEnteringAndLeavingFiresTheCallbacks) {
    World world;
    GameObject* gate = world.CreateGameObject("Gate");
    auto* sensor = gate->AddComponent<BoxCollider2D>();
    sensor->isTrigger = true;
    GameObject* runner = world.CreateGameObject("Runner");
    // Starts far from the gate, so the first step sees no overlap and the later enter comes from
    // the move.
    runner->rectTransform()->SetLocalPosition({500, 0, 0});
    runner->AddComponent<BoxCollider2D>()->size = {20, 20};

    Lines lines;
    // Add returns the forwarder already on the object, so all callers share one set of callbacks.
    Event_OnTriggerEnter* forwarder = Event_OnTriggerEnter::Add(gate);
    EXPECT_EQ(Event_OnTriggerEnter::Add(gate), forwarder) << "one forwarder per object";
    forwarder->OnTriggerEnter2DAction = Delegate<void(Collider2D*)>(
        [&](Collider2D* other) { lines.push_back("enter:" + other->gameObject()->name()); });
    forwarder->OnTriggerExit2DAction = Delegate<void(Collider2D*)>(
        [&](Collider2D* other) { lines.push_back("exit:" + other->gameObject()->name()); });

    world.Step();
    runner->rectTransform()->SetLocalPosition({40, 0, 0});
    // Two steps inside the sensor yield one enter only: it marks the start of the overlap, not
    // each step of it.
    world.Step();
    world.Step();
    // The jump to the far side ends the overlap, and the exit is reported in the step that
    // follows.
    runner->rectTransform()->SetLocalPosition({-500, 0, 0});
    world.Step();
    EXPECT_EQ(lines, (Lines{"enter:Runner", "exit:Runner"}));
}

// Zone and visitor both keep their default position, so they overlap from the first step. The
// three steps bring enter, stay and exit in turn; only stay has a callback, and the other two
// events must pass without calling an empty one.
TEST(Event_OnTriggerEnter, ThreeDimensionalCallbacksAndUnsetOnesAreSkipped) {
    World world;
    GameObject* zone = world.CreateGameObject("Zone");
    auto* ball = zone->AddComponent<SphereCollider>();
    ball->isTrigger = true;
    Event_OnTriggerEnter* forwarder = Event_OnTriggerEnter::Add(zone);
    Lines lines;
    forwarder->OnTriggerStayAction =
        Delegate<void(Collider*)>([&](Collider*) { lines.push_back("stay"); });
    GameObject* visitor = world.CreateGameObject("Visitor");
    auto* box = visitor->AddComponent<BoxCollider>();
    world.Step();  // enter: no callback set
    world.Step();
    // Disabling the collider ends the overlap without moving anything.
    box->SetEnabled(false);
    world.Step();  // exit: no callback set
    EXPECT_EQ(lines, (Lines{"stay"}));
    // Null is accepted and gives null back, so a caller must check the result before setting
    // callbacks.
    EXPECT_EQ(Event_OnTriggerEnter::Add(nullptr), nullptr);
}

TEST(Event_OnPointerEvent, ForwardsPressClickAndDragEvents) {
    World world;
    Canvas* canvas = Canvas::CreateRoot(world);
    GameObject* card = world.CreateGameObject("Card", canvas->gameObject());
    RectTransform* rt = card->rectTransform();
    // With anchors and pivot at the corner and a size of 200, the card spans 0 to 200 on both
    // axes. The click at (100, 100) and the whole drag up to (100, 180) therefore stay on it.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetPivot({0, 0});
    rt->SetSizeDelta({200, 200});
    card->AddComponent<Image>();
    Event_OnPointerEvent* forwarder = Event_OnPointerEvent::Add(card);
    EXPECT_EQ(Event_OnPointerEvent::Add(card), forwarder);
    Lines lines;
    // The callback keeps the bare pointer to the text, so note must be given string literals or
    // other text that outlives the forwarder.
    auto note = [&](const char* what) {
        return Event_OnPointerEvent::Callback(
            [&lines, what](PointerEventData&) { lines.push_back(what); });
    };
    forwarder->OnPointerEventUpEvent = note("up");
    forwarder->OnPointerClickEvent = note("click");
    forwarder->OnBeginDragEvent = note("begin");
    forwarder->OnDragEvent = note("drag");
    forwarder->OnEndDragEvent = note("end");
    world.Step();
    auto& events = world.Service<EventSystem>();
    events.InjectClick({100, 100});
    world.Step();
    // The release is reported before the click it completes.
    EXPECT_EQ(lines, (Lines{"up", "click"}));
    lines.clear();
    events.InjectDrag({100, 100}, {100, 180}, 2);
    world.Step();
    // The number of drag events is left open; begin, at least one drag, up and end make the
    // minimum of 4.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines.front(), "begin");
    EXPECT_EQ(lines.back(), "end");
    // The release comes directly before the end of the drag, so a click reported between the two
    // would fail here.
    EXPECT_EQ(lines[lines.size() - 2], "up");
}

}  // namespace
