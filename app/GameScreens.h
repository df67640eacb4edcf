#pragma once
// Where the game's screens stand, for the automation driver's actions and the keyboard: the
// conversation in front, the hub and its shown tab, the reply choice buttons, the items of the
// hub's shown list and the scroll view under the player's eyes. Everything is looked up when
// asked (screens come and go), and null or empty when the game has no such screen now.
#include <vector>

class UI_SpeakToPlay;
class ceshisMain;
class UIButtonToGo;
class UI_TwoFuJin;

namespace Engine {
class Button;
class GameObject;
class ScrollRect;
}  // namespace Engine

namespace OrinChat {

class GameScreens {
public:
    enum class Tab { Messages = 0, Friends = 1, Nearby = 2 };

    // The conversation in front: the last one drawn among those slid in to x 0. Its position says
    // what the player sees; a banner tap changes the screen in front without touching `ShowMeToO`.
    static UI_SpeakToPlay* Front();
    // The hub once it has started.
    static ceshisMain* Hub();
    // The place screen of the nearby map while one is open (it is a single instance).
    static UI_TwoFuJin* Place();
    // The tab the hub shows (by its highlight); Messages without a hub.
    static Tab ShownTab(const ceshisMain& hub);
    // The button of a tab.
    static Engine::Button* TabButton(const ceshisMain& hub, Tab tab);
    // The hub's messages-list item of character `ai`; null when the list has none.
    static UIButtonToGo* MessageItem(const ceshisMain& hub, int ai);
    // The shown button of reply `choice` (0 or 1) of the front conversation's panel; null when
    // the panel is hidden or shows no such choice.
    static Engine::Button* ChoiceButton(const UI_SpeakToPlay& screen, int choice);
    // What the keyboard moves between: the shown reply buttons of the conversation in front, or
    // else the buttons of the hub's shown list, top to bottom.
    static std::vector<Engine::Button*> Focusable();
    // The scroll view the player looks at: the front conversation's transcript, or the hub's
    // shown list.
    static Engine::ScrollRect* Scroller();
};

}  // namespace OrinChat
