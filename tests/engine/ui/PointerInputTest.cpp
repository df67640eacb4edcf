// Hit-testing (which graphic a pointer ray stops at) and pointer routing (down, up, click, drag,
// the GUI event stream), driven through the event system's injection calls.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/InvisibleGraphic.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "tests/engine/render/PixelTestSupport.h"

using namespace Engine;
using namespace UiTest;

namespace {

// Writes every pointer event it gets into a shared journal as "<event>:<object>".
class Recorder : public UIBehaviour,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler,
                 public IDropHandler {
public:
    // The journal is borrowed, not owned, and must outlive the component. Several recorders can
    // share one, so entries from different objects keep their order relative to each other.
    // Passing false for drags mutes only OnDrag; begin, end and drop are still noted.
    explicit Recorder(std::vector<std::string>* journal, bool drags = true)
        : journal_(journal), drags_(drags) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }
    void OnBeginDrag(PointerEventData&) override { Note("begin"); }
    // Each noted drag overwrites lastDragCanvas, so after a gesture it holds the canvas point of
    // the last move.
    void OnDrag(PointerEventData& e) override {
        if (drags_) {
            Note("drag");
            lastDragCanvas = e.canvasPosition;
        }
    }
    void OnEndDrag(PointerEventData&) override { Note("end"); }
    void OnDrop(PointerEventData&) override { Note("drop"); }
    Vector2 lastDragCanvas;

private:
    // The name is read when the event arrives, and it is all that tells two recorders apart in the
    // journal, so targets in one test need distinct names.
    void Note(const char* what) {
        journal_->push_back(std::string(what) + ":" + gameObject()->name());
    }
    std::vector<std::string>* journal_;
    bool drags_;
};

// Only takes presses and clicks (a button-like target without dragging).
class TapRecorder : public UIBehaviour,
                    public IPointerDownHandler,
                    public IPointerUpHandler,
                    public IPointerClickHandler {
public:
    // Having no drag interfaces at all, unlike a muted Recorder, lets a drag that starts here be
    // taken by a parent that does have them.
    explicit TapRecorder(std::vector<std::string>* journal) : journal_(journal) {}
    void OnPointerDown(PointerEventData&) override { Note("down"); }
    void OnPointerUp(PointerEventData&) override { Note("up"); }
    void OnPointerClick(PointerEventData&) override { Note("click"); }

private:
    void Note(const char* what) {
        journal_->push_back(std::string(what) + ":" + gameObject()->name());
    }
    std::vector<std::string>* journal_;
};

// Keeps a copy of each event in order of arrival, so a test can look at the whole sequence after
// the frame has ended.
class GuiListener : public UIBehaviour, public IGuiEventHandler {
public:
    void OnGUI(const GuiEvent& e) override { events.push_back(e); }
    std::vector<GuiEvent> events;
};

class HitTesting : public UiTestBase {
protected:
    // x and y place the lower-left corner, measured from the parent's lower-left corner with y up.
    // The Image is what gives the object something for a ray to hit.
    GameObject* Panel(const std::string& name, GameObject* parent, float x, float y, float w,
                      float h) {
        GameObject* o = Add(name, parent, At(x, y, w, h));
        o->AddComponent<Image>()->SetColor(Color::White());
        return o;
    }
    // A frame runs before each ray, so changes to order, flags or components made just before the
    // call have had a frame to take effect.
    GameObject* HitAt(Vector2 p) {
        Frame();
        return events().RaycastCanvas(p);
    }
};

TEST_F(HitTesting, TheLaterSiblingAndChildrenAreOnTop) {
    // On both axes Back spans 100..400, Child 100..200 and Front 200..500. Back and Front
    // therefore overlap in 200..400, which is where (250, 250) falls.
    GameObject* back = Panel("Back", nullptr, 100, 100, 300, 300);
    GameObject* child = Panel("Child", back, 0, 0, 100, 100);
    GameObject* front = Panel("Front", nullptr, 200, 200, 300, 300);
    EXPECT_EQ(HitAt({150, 150}), child);
    EXPECT_EQ(HitAt({120, 350}), back);
    EXPECT_EQ(HitAt({250, 250}), front);
    // x = 600 is past the right edge of everything, and a miss gives null, not the canvas root.
    EXPECT_EQ(HitAt({600, 150}), nullptr);
    // Moving the back panel to the end of its siblings brings it (and its child) to the top.
    back->SetAsLastSibling();
    // The point is outside Child's 100..200 square, so Back itself is expected here even though
    // its child moved up with it.
    EXPECT_EQ(HitAt({250, 250}), back);
    // The list under a point, top-most first.
    Frame();
    // RaycastAll takes pixels while RaycastCanvas takes canvas units, hence the conversion. Child
    // is missing from the expected list because its square ends at 200.
    std::vector<GameObject*> all = events().RaycastAll(events().CanvasToPixel({250, 250}));
    EXPECT_EQ(all, (std::vector<GameObject*>{back, front}));
}

TEST_F(HitTesting, ACanvasOrderOverrideLiftsALayerAboveLaterSiblings) {
    GameObject* layer = Panel("Layer", nullptr, 0, 0, 400, 400);
    Panel("Later", nullptr, 0, 0, 400, 400);
    // Both panels cover the same square, so nothing but draw order can decide the hit. Without the
    // override, Later would win as the later sibling.
    auto* order = layer->AddComponent<Canvas>();
    order->SetOverrideSorting(true);
    order->SetSortingOrder(5);
    EXPECT_EQ(HitAt({50, 50}), layer);
    // The sorting order of 5 stays set, but it counts only while the override is on, so sibling
    // order decides again.
    order->SetOverrideSorting(false);
    EXPECT_EQ(HitAt({50, 50})->name(), "Later");
}

TEST_F(HitTesting, RaysPassThroughNonTargetsDisabledGraphicsAndInactiveObjects) {
    GameObject* below = Panel("Below", nullptr, 0, 0, 400, 400);
    GameObject* glass = Panel("Glass", nullptr, 0, 0, 400, 400);
    // Each way of letting the ray through is undone before the next one is tried, so every hit on
    // Below has a single cause.
    glass->GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(HitAt({50, 50}), below);
    glass->GetComponent<Image>()->SetRaycastTarget(true);
    EXPECT_EQ(HitAt({50, 50}), glass);
    glass->GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(HitAt({50, 50}), below);
    glass->GetComponent<Image>()->SetEnabled(true);
    glass->SetActive(false);
    EXPECT_EQ(HitAt({50, 50}), below);
}

TEST_F(HitTesting, AnInvisibleGraphicCatchesRaysAndDrawsNothing) {
    Panel("Below", nullptr, 0, 0, 400, 400);
    // The catcher covers the whole 750 x 1334 canvas, so the probe at (700, 1300), far outside the
    // 400-unit panel, can only be answered by it.
    GameObject* catcher = Add("Catcher", nullptr, At(0, 0, 750, 1334));
    catcher->AddComponent<InvisibleGraphic>();
    RecordingRenderer renderer;
    canvases().SetRenderer(&renderer);
    EXPECT_EQ(HitAt({50, 50}), catcher);
    EXPECT_EQ(HitAt({700, 1300}), catcher);
    ASSERT_EQ(renderer.ops.size(), 1u) << "only the panel below is drawn";
    // The width tells the two apart: 400 is the panel, while the catcher would have shown 750.
    EXPECT_FLOAT_EQ(renderer.ops[0].rect.w, 400);
    canvases().SetRenderer(nullptr);
}

TEST_F(HitTesting, TheAlphaThresholdLetsRaysThroughTransparentPixels) {
    GameObject* below = Panel("Below", nullptr, 0, 0, 400, 400);
    // A 4 x 2 picture: left half transparent, right half opaque, drawn at 400 x 200.
    test::Rgba clear{255, 0, 0, 40}, solid{255, 0, 0, 255};
    Picture pic = test::SolidPicture(4, 2, solid);
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 2; ++x)
            test::SetPixel(pic, x, y, clear);
    // The four columns are stretched to 100 units each, so x = 50 samples column 0 (transparent)
    // and x = 350 column 3 (opaque). Both rows are alike, so y does not matter inside the rect.
    GameObject* shape = Add("Shape", nullptr, At(0, 0, 400, 200));
    auto* image = shape->AddComponent<Image>();
    image->SetPicture(std::make_shared<Picture>(pic));

    struct Case {
        float threshold;
        Vector2 point;
        bool hitsShape;
    };
    // The faint pixels have alpha 40/255, about 0.157, which lies between the two non-zero
    // thresholds. The last point has y = 300, above the shape's top at 200 but still inside Below,
    // so a miss shows up as Below and not as null.
    const Case cases[] = {
        {0, {50, 100}, true},      // no threshold: the whole rect
        {0.5f, {50, 100}, false},  // alpha 40/255 is below 0.5
        {0.5f, {350, 100}, true},
        {0.1f, {50, 100}, true},   // 40/255 is above 0.1
        {0.5f, {350, 300}, false}  // outside the rect altogether
    };
    for (const Case& c : cases) {
        // One image serves all the cases, so the threshold has to be set again for each.
        image->SetAlphaHitTestMinimumThreshold(c.threshold);
        EXPECT_EQ(HitAt(c.point), c.hitsShape ? shape : below)
            << "threshold " << c.threshold << " at " << c.point.x << "," << c.point.y;
    }
}

TEST_F(HitTesting, AFilledImageIsOnlyHitWhereItIsFilledWhenItHasAThreshold) {
    GameObject* below = Panel("Below", nullptr, 0, 0, 400, 400);
    GameObject* bar = Add("Bar", nullptr, At(0, 0, 400, 100));
    auto* image = bar->AddComponent<Image>();
    // The picture is opaque everywhere, so alpha alone would accept both points. Only the fill
    // amount can turn away the ray at (300, 50).
    image->SetPicture(std::make_shared<Picture>(test::SolidPicture(8, 2, {0, 200, 0, 255})));
    image->SetType(ImageType::Filled);
    image->SetFillAmount(0.25f);
    image->SetAlphaHitTestMinimumThreshold(0.5f);
    EXPECT_EQ(HitAt({50, 50}), bar);
    EXPECT_EQ(HitAt({300, 50}), below);
}

TEST_F(HitTesting, APictureWithTooFewPixelsForItsSizeIsHitTestedAsItsRect) {
    Panel("Below", nullptr, 0, 0, 400, 400);
    GameObject* shape = Add("Shape", nullptr, At(0, 0, 400, 200));
    auto* image = shape->AddComponent<Image>();
    // Every pixel is fully transparent, so if the picture were sampled, the 0.5 threshold would
    // let the ray through to Below. A hit on the shape shows that the test fell back to the plain
    // rect. Sampling by the claimed size would look near column 3500, far beyond the pixels held.
    Picture pic = test::SolidPicture(4, 2, {255, 0, 0, 0});
    pic.width = 4000;  // claims far more pixels than it holds
    pic.height = 2000;
    image->SetPicture(std::make_shared<Picture>(pic));
    image->SetAlphaHitTestMinimumThreshold(0.5f);
    EXPECT_EQ(HitAt({350, 150}), shape);
}

TEST_F(HitTesting, AMaskClipsRaysToItsRect) {
    GameObject* below = Panel("Below", nullptr, 0, 0, 750, 1334);
    GameObject* viewport = Add("Viewport", nullptr, At(100, 100, 200, 200));
    viewport->AddComponent<RectMask>();
    // The offset of -50 puts the content at 50..550 on the canvas, while the mask leaves only
    // 100..300. Both (80, 80) and (350, 350) are inside the content but outside the mask. The
    // viewport has no graphic of its own, so it cannot catch a ray itself.
    GameObject* content = Panel("Content", viewport, -50, -50, 500, 500);
    EXPECT_EQ(HitAt({150, 150}), content);
    EXPECT_EQ(HitAt({80, 80}), below) << "the content reaches here but the mask cuts it";
    EXPECT_EQ(HitAt({350, 350}), below);
}

class PointerRouting : public UiTestBase {
protected:
    // All targets of a test write here, so comparing the whole vector checks the order of events
    // between objects as well as the absence of extra ones.
    std::vector<std::string> journal;
    // The Image makes the object hittable and the recorder makes it a handler; both are needed for
    // an event to arrive. With drags false it gets a TapRecorder, which cannot be the target of a
    // drag.
    GameObject* Target(const std::string& name, GameObject* parent, float x, float y, float w,
                       float h, bool drags = true) {
        GameObject* o = Add(name, parent, At(x, y, w, h));
        o->AddComponent<Image>();
        if (drags)
            o->AddComponent<Recorder>(&journal);
        else
            o->AddComponent<TapRecorder>(&journal);
        return o;
    }
    using Journal = std::vector<std::string>;
};

TEST_F(PointerRouting, DownAndUpOnOneTargetClickIt) {
    Target("A", nullptr, 0, 0, 200, 200);
    Frame();
    events().InjectClick({100, 100});
    Frame();
    EXPECT_EQ(journal, (Journal{"down:A", "up:A", "click:A"}));
}

TEST_F(PointerRouting, ReleasingOverAnotherTargetIsNoClick) {
    Target("A", nullptr, 0, 0, 200, 200, false);
    Target("B", nullptr, 300, 0, 200, 200, false);
    Frame();
    // The release is told to A, which took the press, and not to B under the pointer. A click
    // needs press and release to resolve to the same handler, so neither object gets one.
    events().InjectPointerDown({100, 100});
    events().InjectPointerUp({400, 100});
    Frame();
    EXPECT_EQ(journal, (Journal{"down:A", "up:A"}));
}

TEST_F(PointerRouting, APressOnAChildWithoutHandlersReachesTheNearestParentThatHasThem) {
    GameObject* a = Target("A", nullptr, 0, 0, 300, 300, false);
    GameObject* label = Add("Label", a, At(10, 10, 100, 40));
    label->AddComponent<Text>()->SetText("确定");
    Frame();
    // The ray stops at the label itself, which shows that the events reach A by a search up the
    // parents and not because the label was skipped.
    EXPECT_EQ(events().RaycastCanvas({50, 30}), label);
    events().InjectClick({50, 30});
    Frame();
    EXPECT_EQ(journal, (Journal{"down:A", "up:A", "click:A"}));
}

TEST_F(PointerRouting, MovesPastTheThresholdDragAndEndWithoutAClick) {
    GameObject* list = Target("List", nullptr, 0, 0, 400, 800);
    Frame();
    // The first move is 5 away from the press, under the threshold of 10, and leaves no entry. The
    // next is 30 away and gives both begin and the first drag; the last gives the second drag.
    events().SetPixelDragThreshold(10);
    events().InjectPointerDown({100, 100});
    events().InjectPointerMove({100, 105});  // below the threshold: no drag yet
    events().InjectPointerMove({100, 130});
    events().InjectPointerMove({100, 160});
    events().InjectPointerUp({100, 160});
    Frame();
    // On release the order is up, drop, end. The drop goes to List because it is also what lies
    // under the pointer, and having been dragged rules out a click.
    EXPECT_EQ(journal, (Journal{"down:List", "begin:List", "drag:List", "drag:List", "up:List",
                                "drop:List", "end:List"}));
    EXPECT_FLOAT_EQ(list->GetComponent<Recorder>()->lastDragCanvas.y, 160);
}

TEST_F(PointerRouting, DraggingFromATapTargetInsideAListMovesTheListAndCancelsTheTap) {
    GameObject* list = Target("List", nullptr, 0, 0, 400, 800);
    Target("Item", list, 0, 0, 400, 100, false);
    Frame();
    // Four steps of 50 units give four drag entries. Item has no drag handler, so the drag goes to
    // List. As the pressed and the dragged object now differ, Item gets its up as soon as the drag
    // begins, not at the release, and no click follows.
    events().InjectDrag({100, 50}, {100, 250}, 4);
    Frame();
    EXPECT_EQ(journal, (Journal{"down:Item", "begin:List", "up:Item", "drag:List", "drag:List",
                                "drag:List", "drag:List", "drop:List", "end:List"}));
}

TEST_F(PointerRouting, TouchesAreRoutedLikeTheMouse) {
    Target("A", nullptr, 0, 0, 200, 200, false);
    Target("B", nullptr, 300, 0, 200, 200, false);
    Frame();
    // The last argument is the pointer id. Each finger presses and lifts separately, so the second
    // tap must not be affected by what the first one pressed.
    events().InjectClick({100, 100}, 0);
    events().InjectClick({400, 100}, 1);
    Frame();
    EXPECT_EQ(journal, (Journal{"down:A", "up:A", "click:A", "down:B", "up:B", "click:B"}));
    EXPECT_EQ(events().PointerData(0), nullptr) << "a lifted finger is forgotten";
}

TEST_F(PointerRouting, TheGuiStreamSeesPressDragAndReleaseAnywhere) {
    // The watcher has no graphic and sits in a 10-unit corner, so no hit test could lead these
    // events to it.
    GameObject* watcher = Add("Watcher", nullptr, At(0, 0, 10, 10));
    auto* gui = watcher->AddComponent<GuiListener>();
    Frame();
    // Nothing is under the pointer: the stream still sees every step, in pixels (y down).
    events().InjectDrag({300, 1000}, {340, 900}, 2);
    Frame();
    // Two drag steps between one press and one release make four events. The check is an ASSERT
    // because the lines below index into the vector.
    ASSERT_EQ(gui->events.size(), 4u);
    EXPECT_EQ(gui->events[0].type, GuiEventType::MouseDown);
    EXPECT_FLOAT_EQ(gui->events[0].mousePosition.x, 300);
    EXPECT_FLOAT_EQ(gui->events[0].mousePosition.y, 1334 - 1000);
    EXPECT_EQ(gui->events[1].type, GuiEventType::MouseDrag);
    // The path of (40, -100) canvas units is split in two, so each step is (20, -50). The y sign
    // flips in the pixel delta, while canvasPosition keeps y up.
    EXPECT_FLOAT_EQ(gui->events[1].delta.x, 20);
    EXPECT_FLOAT_EQ(gui->events[1].delta.y, 50) << "down the screen is positive";
    EXPECT_FLOAT_EQ(gui->events[2].canvasPosition.y, 900);
    EXPECT_EQ(gui->events[3].type, GuiEventType::MouseUp);
    watcher->GetComponent<GuiListener>()->SetEnabled(false);
    events().InjectClick({10, 10});
    Frame();
    EXPECT_EQ(gui->events.size(), 4u) << "a disabled listener hears nothing";
}

TEST_F(PointerRouting, KeysAreHeldAndGoDownAndUpForOneFrame) {
    auto* gui = Add("Watcher", nullptr, At(0, 0, 10, 10))->AddComponent<GuiListener>();
    Frame();
    events().InjectKey(KeyCode::Escape, true);
    Frame();
    // The down flag holds only for the frame that took in the press, while GetKey stays true until
    // the release. In the release frame GetKeyUp is true and GetKey is already false.
    EXPECT_TRUE(events().GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(events().GetKey(KeyCode::Escape));
    EXPECT_FALSE(events().GetKey(KeyCode::Space));
    Frame();
    EXPECT_FALSE(events().GetKeyDown(KeyCode::Escape)) << "down for one frame only";
    EXPECT_TRUE(events().GetKey(KeyCode::Escape));
    events().InjectKey(KeyCode::Escape, false);
    Frame();
    EXPECT_TRUE(events().GetKeyUp(KeyCode::Escape));
    EXPECT_FALSE(events().GetKey(KeyCode::Escape));
    // The frame in between, with the key merely held, adds no event: the stream carries the two
    // changes and no repeats.
    ASSERT_EQ(gui->events.size(), 2u);
    EXPECT_EQ(gui->events[0].type, GuiEventType::KeyDown);
    EXPECT_EQ(gui->events[0].keyCode, KeyCode::Escape);
    EXPECT_EQ(gui->events[1].type, GuiEventType::KeyUp);
}

class Buttons : public UiTestBase {
protected:
    // The button covers x 100..300 and y 100..180, so the tests tap its centre at (200, 140). No
    // target is set, so it tints the Image on its own object. Green starts at 0.5 because a darker
    // tint must have room to show in that channel.
    Button* MakeButton() {
        GameObject* o = Add("Button", nullptr, At(100, 100, 200, 80));
        image = o->AddComponent<Image>();
        image->SetColor(Color{0.2f, 0.5f, 0.3f, 1});
        Button* b = o->AddComponent<Button>();
        b->onClick().AddListener([this] { ++clicks; });
        return b;
    }
    Image* image = nullptr;
    int clicks = 0;
};

TEST_F(Buttons, ClicksRunTheListenersOnlyWhileInteractable) {
    Button* button = MakeButton();
    Frame();
    events().InjectClick({200, 140});
    Frame();
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    events().InjectClick({200, 140});
    Frame();
    // Press() runs the listeners directly, without pointer or frame, yet it obeys the interactable
    // flag just as a tap does.
    button->Press();
    EXPECT_EQ(clicks, 1) << "neither a tap nor automation presses a disabled button";

    button->SetInteractable(true);
    button->Press();
    EXPECT_EQ(clicks, 2);
    // The button is still interactable here, so a count that stays at 2 comes from the missing
    // listeners alone.
    button->onClick().RemoveAllListeners();
    events().InjectClick({200, 140});
    Frame();
    EXPECT_EQ(clicks, 2);
}

TEST_F(Buttons, TheDisabledStateIsVisibleAndTheColourReadsBackUnchanged) {
    Button* button = MakeButton();
    Frame();
    // DrawColor() includes the tint of the current state, while color() is what was assigned. The
    // value is read after a frame so that it is the settled normal look.
    const Color normal = image->DrawColor();
    button->SetInteractable(false);
    Frame();
    const Color disabled = image->DrawColor();
    EXPECT_LT(disabled.a, normal.a);
    EXPECT_LT(disabled.g, normal.g);
    EXPECT_FLOAT_EQ(image->color().g, 0.5f) << "the colour the game set is kept";
    button->SetInteractable(true);
    Frame();
    EXPECT_FLOAT_EQ(image->DrawColor().a, normal.a);

    // While held down it shows pressed, and goes back on release.
    events().InjectPointerDown({200, 140});
    // Press and release are put in separate frames, since the pressed look can only be observed
    // between them.
    Frame();
    EXPECT_TRUE(button->isPressed());
    EXPECT_LT(image->DrawColor().g, normal.g);
    events().InjectPointerUp({200, 140});
    Frame();
    EXPECT_FALSE(button->isPressed());
}

// Without a target set, the button tints whatever Graphic its object has now: one added after
// it, and the next one when that is destroyed.
TEST_F(Buttons, TheDefaultTargetFollowsTheGraphicsOfItsObject) {
    GameObject* o = Add("Bare", nullptr, At(0, 0, 100, 40));
    Button* button = o->AddComponent<Button>();
    // Set once, before any graphic exists; both images added later must still come up tinted, so
    // the state is held by the button and not by the graphic.
    button->SetInteractable(false);
    Frame();
    EXPECT_EQ(button->targetGraphic(), nullptr);

    Image* first = o->AddComponent<Image>();
    Frame();
    EXPECT_EQ(button->targetGraphic(), first);
    EXPECT_LT(first->DrawColor().a, 1.0f) << "tinted disabled";

    world.Destroy(first);
    // Checked before the next frame: the target must be dropped as soon as destruction is
    // requested, not when it is carried out.
    EXPECT_EQ(button->targetGraphic(), nullptr) << "a graphic on its way out is not a target";
    Frame();
    Image* second = o->AddComponent<Image>();
    Frame();
    EXPECT_EQ(button->targetGraphic(), second);
    EXPECT_LT(second->DrawColor().a, 1.0f);
}

}  // namespace
