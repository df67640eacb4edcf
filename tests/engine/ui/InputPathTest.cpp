// One input path: events injected in canvas space, events fed as InputEvents and events pumped
// from a renderer's queue all enter through EventSystem::Feed and behave the same; interceptors
// (the inspector among them) see every event first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/render/RendererFactory.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputInterceptor.h"
#include "engine/ui/Inspector.h"

using namespace Engine;
using namespace UiTest;

namespace {

using Journal = std::vector<std::string>;

// Replays one scripted session by direct injection, by feeding InputEvents and by pumping a
// headless renderer, then compares the text journals of the runs. Play builds a fresh world for
// each run; a Listener on the target and a summary line after each step write to the same journal,
// so a difference in order, position, id or click count shows up as a mismatch. The remaining
// tests cover quit requests and interceptors, where the order of registration decides who gets a
// key first. Point truncates, so 329.9 prints as 329.
std::string Point(Vector2 p) {
    return "(" + std::to_string(static_cast<int>(p.x)) + "," +
           std::to_string(static_cast<int>(p.y)) + ")";
}

// Notes every pointer event it gets and every GUI event it hears, in one journal.
class Listener : public UIBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IScrollHandler,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IGuiEventHandler {
public:
    explicit Listener(Journal* journal) : journal_(journal) {}
    void OnPointerDown(PointerEventData& e) override { Note("down", e); }
    void OnPointerUp(PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(PointerEventData& e) override { Note("click", e); }
    void OnBeginDrag(PointerEventData& e) override { Note("begin", e); }
    void OnDrag(PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(PointerEventData& e) override { Note("end", e); }
    void OnScroll(PointerEventData& e) override {
        // The wheel delta gets a line of its own because Note writes only the fields that the
        // pointer events share.
        Note("scroll", e);
        journal_->push_back("  wheel " + Point(e.scrollDelta));
    }
    void OnPointerEnter(PointerEventData& e) override { Note("enter", e); }
    void OnPointerExit(PointerEventData& e) override { Note("exit", e); }
    void OnGUI(const GuiEvent& e) override {
        // Type and key code are written as their enum numbers, which is enough to compare runs
        // with each other.
        journal_->push_back("gui " + std::to_string(static_cast<int>(e.type)) + " " +
                            Point(e.mousePosition) + " d" + Point(e.delta) + " key " +
                            std::to_string(static_cast<int>(e.keyCode)) + " id " +
                            std::to_string(e.pointerId));
    }

private:
    // Records both the pixel and the canvas position, so a path that converts between the two
    // differently gives a different journal.
    void Note(const char* what, const PointerEventData& e) {
        journal_->push_back(std::string(what) + " id " + std::to_string(e.pointerId) + " at " +
                            Point(e.position) + " canvas " + Point(e.canvasPosition) + " clicks " +
                            std::to_string(e.clickCount));
    }
    // Borrowed from the test that adds the component; the listener only appends to it.
    Journal* journal_;
};

enum class Act { Click, Drag, Hover, Scroll, Key };
struct Action {
    Act act;
    // For a drag these are the two ends. A scroll uses `from` as the pointer position and `to` as
    // the wheel delta, and the other actions leave `to` unused.
    Vector2 from, to;
    int pointerId = kMouseLeft;
};

// A player's session: taps, a drag, a hover, a wheel turn, a touch tap and a key press.
const std::vector<Action> kSession = {
    {Act::Click, {150, 150}, {}},    {Act::Drag, {150, 150}, {150, 420}},
    {Act::Hover, {600, 1200}, {}},   {Act::Scroll, {150, 200}, {0, 2}},
    {Act::Click, {250, 250}, {}, 0}, {Act::Key, {}, {}},
};
// Shared by WindowEvents and Inject: both must cut a drag into the same number of moves, or the
// journals would differ in length.
constexpr int kDragSteps = 3;

// The InputEvents a window delivers for `a`, at the pixels of the canvas points.
std::vector<InputEvent> WindowEvents(EventSystem& events, const Action& a) {
    auto pointer = [&](InputEventType type, Vector2 canvasPoint, bool pressed) {
        // Window events carry pixels while the session is written in canvas points, so the point
        // is converted here and the event system has to convert it back.
        Vector2 px = events.CanvasToPixel(canvasPoint);
        InputEvent e = InputEvent::Pointer(type, px.x, px.y, a.pointerId);
        e.pressed = pressed;
        return e;
    };
    std::vector<InputEvent> out;
    switch (a.act) {
        case Act::Click:
            out.push_back(pointer(InputEventType::PointerDown, a.from, true));
            out.push_back(pointer(InputEventType::PointerUp, a.from, false));
            break;
        case Act::Drag:
            out.push_back(pointer(InputEventType::PointerDown, a.from, true));
            // Starts at 1 because the press already covers the starting point. From y 150 to 420
            // the moves land on 240, 330 and 420; the float cast keeps the division from
            // truncating to 0.
            for (int i = 1; i <= kDragSteps; ++i)
                out.push_back(pointer(InputEventType::PointerMove,
                                      Vector2::Lerp(a.from, a.to, float(i) / kDragSteps), true));
            out.push_back(pointer(InputEventType::PointerUp, a.to, false));
            break;
        case Act::Hover:
            out.push_back(pointer(InputEventType::PointerMove, a.from, false));
            break;
        case Act::Scroll: {
            InputEvent e = pointer(InputEventType::Scroll, a.from, false);
            e.scrollX = a.to.x;
            e.scrollY = a.to.y;
            out.push_back(e);
            break;
        }
        case Act::Key:
            out.push_back(InputEvent::Key(InputEventType::KeyDown, int(KeyCode::Space)));
            out.push_back(InputEvent::Key(InputEventType::KeyUp, int(KeyCode::Space)));
            break;
    }
    return out;
}

// The counterpart of WindowEvents: each case must describe the same gesture as the case of that
// name there, or the comparison in the first test loses its meaning.
void Inject(EventSystem& events, const Action& a) {
    switch (a.act) {
        case Act::Click:
            events.InjectClick(a.from, a.pointerId);
            break;
        case Act::Drag:
            events.InjectDrag(a.from, a.to, kDragSteps, a.pointerId);
            break;
        case Act::Hover:
            events.InjectPointerMove(a.from, a.pointerId);
            break;
        case Act::Scroll:
            // No pointer id is passed on, so a scroll action has to keep the default id for the
            // paths to agree.
            events.InjectScroll(a.from, a.to);
            break;
        case Act::Key:
            events.InjectKey(KeyCode::Space, true);
            events.InjectKey(KeyCode::Space, false);
            break;
    }
}

enum class Path { Inject, Feed, PumpRenderer };

// The session through one path, one action per frame; what the UI saw, frame by frame.
Journal Play(Path path) {
    World world;
    Canvas* canvas = Canvas::CreateRoot(world);
    Journal journal;
    // The target spans x 100 to 300 and y 100 to 500. Both clicks and the whole drag stay on it,
    // while the hover at (600, 1200) leaves it and brings the exit line.
    GameObject* target = Make(world, "Target", canvas->gameObject(), At(100, 100, 200, 400));
    target->AddComponent<Image>()->SetColor(Color::White());
    target->AddComponent<Listener>(&journal);
    EventSystem& events = world.Service<EventSystem>();
    std::unique_ptr<Renderer> renderer;
    if (path == Path::PumpRenderer) {
        renderer = CreateRenderer(RendererKind::Headless, 750, 1334, "input");
        // A one-line journal cannot equal the injected one, which has more than 30 lines, so the
        // comparison fails and prints this text.
        if (!renderer) return {"no headless renderer"};
    }
    // Gives the new objects one frame before the first action arrives.
    world.Step();
    for (const Action& a : kSession) {
        switch (path) {
            case Path::Inject:
                Inject(events, a);
                break;
            case Path::Feed:
                for (const InputEvent& e : WindowEvents(events, a))
                    events.Feed(e);
                break;
            case Path::PumpRenderer:
                for (const InputEvent& e : WindowEvents(events, a))
                    renderer->InjectEvent(e);
                // Injected events wait in the renderer's queue until this call moves them into the
                // event system, so it has to come before the step.
                events.PumpRenderer(*renderer);
                break;
        }
        world.Step();
        // Read after the step, so the flags describe the frame that handled the action. Press and
        // release of Space share one frame, hence "space down 1 up 1".
        journal.push_back("frame: mouse " + Point(events.mousePosition()) + " space down " +
                          std::to_string(events.GetKeyDown(KeyCode::Space)) + " up " +
                          std::to_string(events.GetKeyUp(KeyCode::Space)) + " button0 up " +
                          std::to_string(events.GetMouseButtonUp(0)));
    }
    return journal;
}

TEST(InputPath, InjectedFedAndPumpedEventsBehaveTheSame) {
    Journal injected = Play(Path::Inject);
    // Guards the comparisons below: three empty or nearly empty journals would also be equal. The
    // list of parts then makes sure that each kind of event really got through.
    ASSERT_GT(injected.size(), 30u);
    for (const char* part : {"click id -1", "begin id -1", "end id -1", "scroll id -1",
                             "click id 0", "exit id -1", "space down 1 up 1"}) {
        bool found = false;
        for (const std::string& line : injected)
            found = found || line.find(part) != std::string::npos;
        EXPECT_TRUE(found) << part;
    }
    EXPECT_EQ(Play(Path::Feed), injected);
    EXPECT_EQ(Play(Path::PumpRenderer), injected);
}

TEST(InputPath, AQuitRequestFedOrPumpedEndsTheRunAndReachesNoHandler) {
    for (Path path : {Path::Feed, Path::PumpRenderer}) {
        World world;
        EventSystem& events = world.Service<EventSystem>();
        auto renderer = CreateRenderer(RendererKind::Headless, 750, 1334, "input");
        ASSERT_TRUE(renderer);
        // With nothing queued the pump returns true; once a quit request has gone through it, it
        // returns false. That return value is how a main loop learns to stop.
        EXPECT_TRUE(events.PumpRenderer(*renderer));
        if (path == Path::Feed) {
            events.Feed(InputEvent::QuitRequest());
        } else {
            renderer->InjectEvent(InputEvent::QuitRequest());
            EXPECT_FALSE(events.PumpRenderer(*renderer));
        }
        EXPECT_TRUE(events.quitRequested());
        world.Step();
    }
}

// Takes every key event while it holds `taking`; counts what it saw.
class KeyTaker final : public InputInterceptor {
public:
    bool taking = true;
    int seen = 0;
    bool InterceptInput(const InputEvent& event) override {
        // Other events are neither counted nor taken, so they go on to whoever comes next.
        if (event.type != InputEventType::KeyDown && event.type != InputEventType::KeyUp)
            return false;
        // Counts before deciding, so `seen` also includes keys that are let through.
        ++seen;
        return taking;
    }
};

class InspectorKey : public UiTestBase {
protected:
    // Feeds only the key down and runs a frame; a test that needs the key up calls Release itself.
    void Press(KeyCode key, bool repeat = false) {
        InputEvent down = InputEvent::Key(InputEventType::KeyDown, int(key));
        down.repeat = repeat;
        events().Feed(down);
        Frame();
    }
    void Release(KeyCode key) {
        events().Feed(InputEvent::Key(InputEventType::KeyUp, int(key)));
        Frame();
    }
};

// The inspector is requested before the first key, since it must exist to intercept. The press
// shows it, the repeat and the release leave it alone, and the injected press hides it again.
TEST_F(InspectorKey, F12TogglesTheInspectorThroughItsInterceptorAndNeverReachesTheGame) {
    Journal journal;
    Add("Watcher", nullptr, At(0, 0, 10, 10))->AddComponent<Listener>(&journal);
    Inspector& inspector = world.Service<Inspector>();
    Press(KeyCode::F12);
    EXPECT_TRUE(inspector.visible());
    EXPECT_FALSE(events().GetKeyDown(KeyCode::F12));
    Press(KeyCode::F12, true);
    EXPECT_TRUE(inspector.visible()) << "a held key's repeats do not toggle it again";
    Release(KeyCode::F12);
    EXPECT_FALSE(events().GetKeyUp(KeyCode::F12));
    // The message is evaluated only when the check fails, and then the journal has a first entry
    // to show.
    EXPECT_TRUE(journal.empty()) << journal.front();

    events().InjectKey(KeyCode::F12, true);
    events().InjectKey(KeyCode::F12, false);
    Frame();
    EXPECT_FALSE(inspector.visible()) << "an injected F12 is the same key";

    Press(KeyCode::Space);
    EXPECT_TRUE(events().GetKeyDown(KeyCode::Space)) << "other keys pass the inspector";
    // Shows that the watcher does hear keys, so the empty journal above means that F12 was held
    // back.
    EXPECT_FALSE(journal.empty());
}

TEST_F(InspectorKey, WithoutAnInspectorF12IsAnOrdinaryKey) {
    Press(KeyCode::F12);
    EXPECT_TRUE(events().GetKeyDown(KeyCode::F12));
    // FindService only looks the service up, so asking does not create the inspector whose absence
    // is being checked.
    EXPECT_EQ(world.FindService<Inspector>(), nullptr) << "a key makes no inspector";
}

// The taker is registered first and swallows the first press, so the inspector stays hidden. Once
// `taking` is false the same key passes through and toggles it.
TEST_F(InspectorKey, AnInterceptorAddedBeforeTheInspectorMayTakeF12First) {
    KeyTaker taker;
    events().AddInterceptor(&taker);
    Inspector& inspector = world.Service<Inspector>();
    Press(KeyCode::F12);
    EXPECT_FALSE(inspector.visible());
    EXPECT_EQ(taker.seen, 1);
    taker.taking = false;
    Press(KeyCode::F12);
    EXPECT_TRUE(inspector.visible());
    // The taker lives on the stack while the event system belongs to the fixture, so it must be
    // removed before this scope ends.
    events().RemoveInterceptor(&taker);
}

}  // namespace
