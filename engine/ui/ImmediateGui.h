#pragma once
// Immediate-mode controls: a component that handles GUI events (IGuiEventHandler) describes its
// controls in OnGUI every time it is called, and a control answers the event in the same call.
//
//   void OnGUI(const GuiEvent& event) override {
//       GuiLayout gui(*this, event);
//       gui.Space(30);
//       if (gui.Button("Load:" + std::to_string(id))) Load(id);
//   }
//
// Once a frame, after Update, the world's ImmediateGui sends a Repaint event; the controls laid
// out then are what the frame draws (as objects under the component's object, so the renderer,
// the inspector and the driver see them) and what the presses and releases of the next frames
// are tested against. A button is clicked by a press and a release both inside it.
//
// The layout runs down from the top-left corner of the component's rect, one control under the
// other, in the units of its canvas; it suits a component on a full-screen canvas root.
#include <map>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/ui/GuiEvent.h"

namespace Engine {

class Component;
class GameObject;

class ImmediateGui final : public WorldService, public FrameSystem {
public:
    explicit ImmediateGui(World& world);
    ~ImmediateGui() override;

    // The Repaint pass, then the controls' objects brought in line with it.
    void Tick(float deltaTime) override;

    // What GuiLayout reports and asks (owner-local rects, top-left origin, y down).
    void Record(Component& owner, const Rect& rect, const std::string& label, bool button = true);
    void Press(Component& owner, int control) { hot_ = {Ref<Component>(&owner), control}; }
    bool IsPressed(const Component& owner, int control) const {
        return hot_.owner.Get() == &owner && hot_.control == control;
    }
    void ReleasePress() { hot_ = {}; }

private:
    struct Control {
        Rect rect;
        std::string label;
        bool button = true;  // false: a line of text
    };
    // An object that draws a control, with what it was last set to show: the controls of a
    // frame that repeat the last frame's leave their objects untouched (no layout, no redraw).
    struct Slot {
        Ref<GameObject> object;
        Control shown;
        bool set = false;  // `shown` has been applied
    };
    struct Owner {
        Ref<Component> component;
        Ref<GameObject> overlay;
        std::vector<Slot> pool;
        std::vector<Control> controls;  // of the last Repaint
    };
    struct Hot {
        Ref<Component> owner;
        int control = -1;
    };

    Owner& OwnerOf(Component& component);
    void Sync(Owner& owner);

    World& world_;
    std::vector<Owner> owners_;
    Hot hot_;
};

// One OnGUI call's controls, laid out top to bottom.
class GuiLayout {
public:
    static constexpr float kMargin = 20;
    static constexpr float kButtonHeight = 70;
    static constexpr float kGap = 10;

    GuiLayout(Component& owner, const GuiEvent& event);

    void Space(float units) { y_ += units; }
    // True when this event ends a click on the button.
    bool Button(const std::string& label);
    // A line of text in the button's place.
    void Label(const std::string& text);

private:
    // The event's position in the owner's top-left space.
    Vector2 Local() const;

    Component& owner_;
    const GuiEvent& event_;
    ImmediateGui& gui_;
    float y_ = kMargin;
    int next_ = 0;
};

}  // namespace Engine
