/*
 * Answers script commands by naming the object to tap; the functions here do not press anything
 * themselves. Each one looks its target up through GameScreens when called and returns a Tap, or a
 * text that says what is absent. Pending is used for what is still starting, the hub or a messages
 * item, and Missing for the other failures. Install binds the four functions to their command
 * names.
 */
#include "app/GameScriptHooks.h"

#include <string>

#include "app/GameScreens.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/conversation/UI_CanGo.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/social/UIButtonToGo.h"
#include "game/social/ceshisMain.h"

namespace OrinChat {
namespace {

std::string Character(const UI_SpeakToPlay& screen) {
    return "character " + std::to_string(screen.AiID());
}

// The hub once it has started (it builds its lists when it starts); pending until then.
ScriptHookResult WaitForHub(ceshisMain*& hub) {
    // The caller's pointer may be used only after the result came back with an empty `missing`;
    // otherwise it is null.
    hub = GameScreens::Hub();
    if (!hub) return ScriptHookResult::Pending("not available: the hub is not open");
    return ScriptHookResult::Done();
}

ScriptHookResult Open(int ai) {
    ceshisMain* hub = nullptr;
    // A non-empty `missing` marks a result that is not done, and it is passed on unchanged.
    if (ScriptHookResult wait = WaitForHub(hub); !wait.missing.empty()) return wait;
    UIButtonToGo* item = GameScreens::MessageItem(*hub, ai);
    if (!item)
        return ScriptHookResult::Missing("character " + std::to_string(ai) +
                                         " is not in the hub's messages list");
    // The item can exist while another tab hides it. That is reported apart from an absent item,
    // so a script's author knows to open the messages tab first.
    if (!item->gameObject()->activeInHierarchy())
        return ScriptHookResult::Missing("the messages item of character " + std::to_string(ai) +
                                         " is not shown (the messages tab is not open)");
    // The item binds its button and creates its conversation when it starts.
    if (!item->Screen())
        return ScriptHookResult::Pending("the messages item of character " + std::to_string(ai) +
                                         " has not started");
    // Tested before the dereference below, so that an unset button ends in a message and not in a
    // null access.
    if (!item->CanGo)
        return ScriptHookResult::Missing("the messages item of character " + std::to_string(ai) +
                                         " has no button `CanGo`");
    return ScriptHookResult::Tap(item->CanGo->gameObject());
}

// `tab`: 0 messages, 1 friends, 2 nearby.
ScriptHookResult Tab(int tab) {
    ceshisMain* hub = nullptr;
    if (ScriptHookResult wait = WaitForHub(hub); !wait.missing.empty()) return wait;
    // The range is checked before the cast, so only real enum values reach TabButton. A tab of 3
    // gives a null button and the Missing answer below.
    Engine::Button* button = tab >= 0 && tab <= 2
                                 ? GameScreens::TabButton(*hub, static_cast<GameScreens::Tab>(tab))
                                 : nullptr;
    if (!button) return ScriptHookResult::Missing("the hub has no button for that tab");
    return ScriptHookResult::Tap(button->gameObject());
}

// The argument is unused; it is there so that Back has the same signature as the other hooks.
ScriptHookResult Back(int) {
    UI_SpeakToPlay* front = GameScreens::Front();
    if (!front) return ScriptHookResult::Missing("no conversation is in front");
    if (!front->GoBack)
        return ScriptHookResult::Missing("the conversation of " + Character(*front) +
                                         " has no back button `GoBack`");
    return ScriptHookResult::Tap(front->GoBack->gameObject());
}

ScriptHookResult Choose(int choice) {
    UI_SpeakToPlay* front = GameScreens::Front();
    if (!front) return ScriptHookResult::Missing("no conversation is in front");
    UI_CanGo* panel = front->tmpCanGo ? front->tmpCanGo->GetComponent<UI_CanGo>() : nullptr;
    // ChoiceButton makes the same test but returns null for both cases. Repeating it here lets the
    // message tell a hidden panel from a panel without that choice.
    if (!panel || !panel->gameObject()->activeInHierarchy())
        return ScriptHookResult::Missing("the reply panel of " + Character(*front) +
                                         " is not shown");
    if (Engine::Button* button = GameScreens::ChoiceButton(*front, choice))
        return ScriptHookResult::Tap(button->gameObject());
    return ScriptHookResult::Missing("the reply panel of " + Character(*front) +
                                     " shows no choice " + std::to_string(choice));
}

}  // namespace

void GameScriptHooks::Install(ScriptHooks& hooks) {
    // Plain function pointers are enough, as the actions keep no state between calls.
    hooks.Set(ScriptHooks::kOpen, &Open);
    hooks.Set(ScriptHooks::kBack, &Back);
    hooks.Set(ScriptHooks::kTab, &Tab);
    hooks.Set(ScriptHooks::kChoose, &Choose);
}

}  // namespace OrinChat
