#pragma once
// Keyboard play in the window, through the event system like every other input: the component
// reads the GUI event stream's key presses and acts as the matching tap would.
//   1, 2                the first or second reply of the conversation in front
//   Up, Down            move the focus mark between the shown replies, or between the items of
//                       the hub's shown list; Enter (also the keypad's) presses the focused one
//   Escape, Backspace   close the top-most screen or panel the player opened (the energy
//                       panel, the profile card and its large picture, the settings screen, the
//                       place screen with its pictures, pop-ups and album, a conversation's large
//                       picture), else back from the conversation in front to the hub
//   Tab, Shift+Tab      the hub's next or previous tab (while no conversation is in front)
//   PageUp, PageDown    scroll the transcript in front, or the hub's shown list, by a page
// The wheel scrolls whatever view is under the pointer (ScrollRect). `A` is left to the ad toast.
// A key acts only on what a tap could reach: the target must be on screen, uncovered and
// interactable (TapTarget), so an open panel over the screen stops the keys under it too.
//
// The focus mark is a frame of four thin bars laid over the focused button (raycasts pass
// through it); it goes when the button is hidden or destroyed.
#include <string_view>

#include "app/ScriptHooks.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventInterfaces.h"

namespace OrinChat {

class KeyboardPlay : public Engine::Component, public Engine::IGuiEventHandler {
public:
    std::string_view TypeName() const override { return "KeyboardPlay"; }

    void OnGUI(const Engine::GuiEvent& event) override;

    // The button the focus mark is on; null when none.
    Engine::Button* focused() const { return focus_.Get(); }

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Presses the object a game action names, when a tap could reach it.
    void Act(const char* action, int argument);
    // Presses `button` when a tap could reach it.
    void Press(Engine::Button& button);
    // As Press; false (nothing pressed) when `button` is null or out of a tap's reach.
    bool Pressed(Engine::Button* button);
    bool Reachable(Engine::Button* button) const;
    // Closes the hub's settings screen; false when it is not open.
    bool CloseSettings();
    // Escape and Backspace: closes the top-most thing open.
    void GoBack();
    void MoveFocus(int step);
    void NextTab(int step);
    void MarkFocus();
    void ClearMark();

    ScriptHooks hooks_;
    Engine::Ref<Engine::Button> focus_;
    Engine::Ref<Engine::GameObject> mark_;
};

}  // namespace OrinChat
