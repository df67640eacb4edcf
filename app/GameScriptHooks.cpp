#include "app/GameScriptHooks.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/conversation/UI_CanGo.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/GameMain.h"
#include "game/social/UIButtonToGo.h"
#include "game/social/ceshisMain.h"

namespace OrinChat {
namespace {

void Collect(Engine::GameObject* object, std::vector<UI_SpeakToPlay*>& out) {
    if (!object->activeSelf() || object->destroyPending()) return;
    if (auto* screen = object->GetComponent<UI_SpeakToPlay>()) out.push_back(screen);
    for (size_t i = 0; i < object->childCount(); ++i)
        Collect(object->GetChild(i), out);
}

// The conversation screens of the game's world, in creation (and drawing) order.
std::vector<UI_SpeakToPlay*> Screens() {
    std::vector<UI_SpeakToPlay*> screens;
    Engine::World* world = GameMain::Ins ? GameMain::Ins->gameObject()->world() : nullptr;
    if (world)
        for (const auto& root : world->roots())
            Collect(root.get(), screens);
    return screens;
}

// The conversation in front: the last one drawn among those slid in to x 0. Its position says
// what the player sees; a banner tap changes the screen in front without touching `ShowMeToO`.
UI_SpeakToPlay* Front() {
    UI_SpeakToPlay* front = nullptr;
    for (UI_SpeakToPlay* screen : Screens())
        if (screen->InFront()) front = screen;
    return front;
}

std::string Character(const UI_SpeakToPlay& screen) {
    return "character " + std::to_string(screen.AiID());
}

ceshisMain* Hub() {
    return GameMain::Ins ? dynamic_cast<ceshisMain*>(GameMain::Ins->tmpADDpLAYCeShi) : nullptr;
}

// The hub's messages-list item of character `ai`; null when the list has none.
UIButtonToGo* MessageItem(const ceshisMain& hub, int ai) {
    for (const auto& [key, image] : hub.tmpAllButton)
        if (Engine::Image* i = image.Get())
            if (auto* item = i->GetComponent<UIButtonToGo>(); item && item->AiID() == ai)
                return item;
    return nullptr;
}

// The hub once it has started (it builds its lists when it starts); pending until then.
ScriptHookResult WaitForHub(ceshisMain*& hub) {
    hub = Hub();
    if (!hub) return ScriptHookResult::Pending("not available: the hub is not open");
    return ScriptHookResult::Done();
}

ScriptHookResult Open(int ai) {
    ceshisMain* hub = nullptr;
    if (ScriptHookResult wait = WaitForHub(hub); !wait.missing.empty()) return wait;
    UIButtonToGo* item = MessageItem(*hub, ai);
    if (!item)
        return ScriptHookResult::Missing("character " + std::to_string(ai) +
                                         " is not in the hub's messages list");
    if (!item->gameObject()->activeInHierarchy())
        return ScriptHookResult::Missing("the messages item of character " + std::to_string(ai) +
                                         " is not shown (the messages tab is not open)");
    // The item binds its button and creates its conversation when it starts.
    if (!item->Screen())
        return ScriptHookResult::Pending("the messages item of character " + std::to_string(ai) +
                                         " has not started");
    if (!item->CanGo)
        return ScriptHookResult::Missing("the messages item of character " + std::to_string(ai) +
                                         " has no button `CanGo`");
    return ScriptHookResult::Tap(item->CanGo->gameObject());
}

// `tab`: 0 messages, 1 friends, 2 nearby.
ScriptHookResult Tab(int tab) {
    ceshisMain* hub = nullptr;
    if (ScriptHookResult wait = WaitForHub(hub); !wait.missing.empty()) return wait;
    const Engine::Ref<Engine::Button>& button = tab == 0   ? hub->ButtonToShowXiaoXi
                                                : tab == 1 ? hub->ButtonToShowHaoYou
                                                           : hub->ButtonToShowFujin;
    if (!button) return ScriptHookResult::Missing("the hub has no button for that tab");
    return ScriptHookResult::Tap(button->gameObject());
}

ScriptHookResult Back(int) {
    UI_SpeakToPlay* front = Front();
    if (!front) return ScriptHookResult::Missing("no conversation is in front");
    if (!front->GoBack)
        return ScriptHookResult::Missing("the conversation of " + Character(*front) +
                                         " has no back button `GoBack`");
    return ScriptHookResult::Tap(front->GoBack->gameObject());
}

ScriptHookResult Choose(int choice) {
    UI_SpeakToPlay* front = Front();
    if (!front) return ScriptHookResult::Missing("no conversation is in front");
    UI_CanGo* panel = front->tmpCanGo ? front->tmpCanGo->GetComponent<UI_CanGo>() : nullptr;
    if (!panel || !panel->gameObject()->activeInHierarchy())
        return ScriptHookResult::Missing("the reply panel of " + Character(*front) +
                                         " is not shown");
    // The pairs of the panel's modes; the mode shows one button of each choice.
    const std::vector<Engine::Ref<Engine::Button>*> buttons =
        choice == 0
            ? std::vector<Engine::Ref<Engine::Button>*>{&panel->OneBToTuPian, &panel->OneB,
                                                        &panel->OneBToAddPlayer, &panel->OneBhuizhi,
                                                        &panel->OneTeShu}
            : std::vector<Engine::Ref<Engine::Button>*>{&panel->TwoBToTuPian, &panel->TwoB,
                                                        &panel->TwoBToAddPlayer, &panel->TwoBhuizhi,
                                                        &panel->TwoTeShu2};
    for (Engine::Ref<Engine::Button>* button : buttons)
        if (Engine::Button* b = button->Get(); b && b->gameObject()->activeInHierarchy())
            return ScriptHookResult::Tap(b->gameObject());
    return ScriptHookResult::Missing("the reply panel of " + Character(*front) +
                                     " shows no choice " + std::to_string(choice));
}

}  // namespace

void GameScriptHooks::Install(ScriptHooks& hooks) {
    hooks.Set(ScriptHooks::kOpen, &Open);
    hooks.Set(ScriptHooks::kBack, &Back);
    hooks.Set(ScriptHooks::kTab, &Tab);
    hooks.Set(ScriptHooks::kChoose, &Choose);
}

}  // namespace OrinChat
