/*
 * Turns the controls that components describe during a Repaint into pooled scene objects, and
 * answers presses and releases by testing the same layout again. GuiLayout computes the rects and,
 * on Repaint, records them with ImmediateGui, which then brings each owner's objects in line.
 * Clicks never consult those objects: a press stores the owner and the control's index, and the
 * release compares against them. A handler therefore has to lay out the same controls in the same
 * order from press to release.
 */
#include "engine/ui/ImmediateGui.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GuiControl.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace Engine {
namespace {

constexpr Color kButtonColor = Color::FromRGBA8(0x2E, 0x7D, 0x5B);
constexpr Color kLabelColor = Color::White();
constexpr Color kTextColor = Color::FromRGBA8(0x33, 0x33, 0x33);
constexpr int kLabelSize = 32;

}  // namespace

ImmediateGui::ImmediateGui(World& world) : world_(world) {
    world_.AddSystem(FramePhase::Layout, this);
}

ImmediateGui::~ImmediateGui() {
    world_.RemoveSystem(this);
}

// The old controls go first, so what SendRepaint's handlers record is the whole new list. Owners
// whose component is gone are dropped before Sync, which dereferences the component when it has to
// make an overlay.
void ImmediateGui::Tick(float) {
    for (Owner& owner : owners_)
        owner.controls.clear();
    world_.Service<EventSystem>().SendRepaint();
    std::erase_if(owners_, [](const Owner& o) { return !o.component; });
    for (Owner& owner : owners_)
        Sync(owner);
}

// Finds the component's entry or appends one. Appending can move the vector's elements, so the
// returned reference is good only until the next call.
ImmediateGui::Owner& ImmediateGui::OwnerOf(Component& component) {
    for (Owner& owner : owners_)
        if (owner.component.Get() == &component) return owner;
    owners_.push_back({Ref<Component>(&component), {}, {}, {}});
    return owners_.back();
}

void ImmediateGui::Record(Component& owner, const Rect& rect, const std::string& label,
                          bool button) {
    OwnerOf(owner).controls.push_back({rect, label, button});
}

// Matches controls to pooled slots by index and touches an object only where its control differs
// from what the slot last showed.
void ImmediateGui::Sync(Owner& owner) {
    Component* component = owner.component.Get();
    GameObject* overlay = owner.overlay.Get();
    if (!overlay) {
        // Made last under the owner's object, so its controls draw over what the object holds.
        overlay = world_.CreateGameObject("GUI", component->gameObject());
        RectTransform* box = overlay->rectTransform();
        box->SetAnchorMin({0, 0});
        box->SetAnchorMax({1, 1});
        box->SetSizeDelta({0, 0});
        owner.overlay = overlay;
    }
    for (size_t i = 0; i < owner.controls.size(); ++i) {
        if (i == owner.pool.size()) owner.pool.emplace_back();
        Slot& slot = owner.pool[i];
        // Empty for a new slot and also when the object was destroyed since the last frame; both
        // cases build a fresh one.
        if (!slot.object) {
            GameObject* button = world_.CreateGameObject("Button", overlay);
            RectTransform* box = button->rectTransform();
            // Anchor and pivot at the top-left corner let the recorded rect be used directly, with
            // only y negated: a control at (20, 100) gets the anchored position (20, -100).
            box->SetAnchorMin({0, 1});
            box->SetAnchorMax({0, 1});
            box->SetPivot({0, 1});
            button->AddComponent<Image>();
            button->AddComponent<GuiControl>();
            GameObject* caption = world_.CreateGameObject("Label", button);
            RectTransform* fill = caption->rectTransform();
            fill->SetAnchorMin({0, 0});
            fill->SetAnchorMax({1, 1});
            fill->SetSizeDelta({0, 0});
            Text* text = caption->AddComponent<Text>();
            text->SetFontSize(kLabelSize);
            text->SetAlignment(TextAnchor::MiddleCenter);
            // The caption must not stop pointer rays meant for what lies beneath it.
            text->SetRaycastTarget(false);
            // Leaving `set` false makes the three comparisons below apply everything to the new
            // object.
            slot = {Ref<GameObject>(button), {}, false};
        }
        GameObject* button = slot.object.Get();
        const Control& control = owner.controls[i];
        Text* text =
            button->children().empty() ? nullptr : button->children().front()->GetComponent<Text>();
        const Rect& was = slot.shown.rect;
        const Rect& rect = control.rect;
        if (!slot.set || was.x != rect.x || was.y != rect.y || was.width != rect.width ||
            was.height != rect.height) {
            button->rectTransform()->SetAnchoredPosition({rect.x, -rect.y});
            button->rectTransform()->SetSizeDelta({rect.width, rect.height});
        }
        if (!slot.set || slot.shown.label != control.label) {
            button->SetName(control.label);
            button->GetComponent<GuiControl>()->label = control.label;
            if (text) text->SetText(control.label);
        }
        if (!slot.set || slot.shown.button != control.button) {
            if (Image* face = button->GetComponent<Image>())
                face->SetColor(control.button ? kButtonColor : Color::Clear());
            if (text) text->SetColor(control.button ? kLabelColor : kTextColor);
        }
        slot.shown = control;
        slot.set = true;
        button->SetActive(true);
    }
    // Surplus objects are hidden, not destroyed. With three slots and two controls the third goes
    // inactive, and keeps its `shown` state for when it is needed again.
    for (size_t i = owner.controls.size(); i < owner.pool.size(); ++i)
        if (GameObject* spare = owner.pool[i].object.Get()) spare->SetActive(false);
}

GuiLayout::GuiLayout(Component& owner, const GuiEvent& event)
    : owner_(owner), event_(event), gui_(owner.gameObject()->world()->Service<ImmediateGui>()) {}

void GuiLayout::Label(const std::string& text) {
    const float width = owner_.rectTransform()->rect().width - 2 * kMargin;
    const Rect rect{kMargin, y_, width, kButtonHeight};
    y_ += kButtonHeight + kGap;
    // A label uses up an index too, so the numbering of the buttons after it is the same for every
    // event type.
    ++next_;
    if (event_.type == GuiEventType::Repaint) gui_.Record(owner_, rect, text, false);
}

// Flips y from up to down: in a rect 1000 high, a canvas y of 980 becomes 20, the top edge of the
// first control.
Vector2 GuiLayout::Local() const {
    const float height = owner_.rectTransform()->rect().height;
    return {event_.canvasPosition.x, height - event_.canvasPosition.y};
}

bool GuiLayout::Button(const std::string& label) {
    const float width = owner_.rectTransform()->rect().width - 2 * kMargin;
    const Rect rect{kMargin, y_, width, kButtonHeight};
    // Advances on every event, not just Repaint, so hit tests see the drawn positions: the first
    // button spans y 20 to 90 and the second starts at 100.
    y_ += kButtonHeight + kGap;
    const int control = next_++;
    switch (event_.type) {
        case GuiEventType::Repaint:
            gui_.Record(owner_, rect, label);
            return false;
        case GuiEventType::MouseDown:
            if (event_.button == 0 && rect.Contains(Local())) gui_.Press(owner_, control);
            return false;
        case GuiEventType::MouseUp:
            if (!gui_.IsPressed(owner_, control)) return false;
            // The press ends wherever the pointer is let go; only a release inside the rect counts
            // as a click.
            gui_.ReleasePress();
            return rect.Contains(Local());
        default:
            return false;
    }
}

}  // namespace Engine
