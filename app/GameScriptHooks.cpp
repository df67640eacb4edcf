#include "app/GameScriptHooks.h"

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/conversation/OpenConversationScreen.h"
#include "game/conversation/UI_CanGo.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/GameMain.h"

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

// The conversation in front: the last one drawn among those that are shown.
UI_SpeakToPlay* Front() {
    UI_SpeakToPlay* front = nullptr;
    for (UI_SpeakToPlay* screen : Screens())
        if (screen->ShowMeToO) front = screen;
    return front;
}

std::string Character(const UI_SpeakToPlay& screen) {
    return "character " + std::to_string(screen.AiID());
}

ScriptHookResult Open(int ai) {
    GameMain* game = GameMain::Ins;
    if (!game) return ScriptHookResult::Missing("not available: the game has not started");
    // A screen that exists already slides in again, as its list item's tap does.
    for (UI_SpeakToPlay* screen : Screens())
        if (screen->AiID() == ai) {
            SlideConversationIn(*screen);
            return ScriptHookResult::Done();
        }
    UI_SpeakToPlay* opened = nullptr;
    if (auto it = game->tmpAllData.find(ai); it != game->tmpAllData.end() && it->second)
        opened = OpenConversationScreen(*game, *it->second, game->tmpADDpLAYCeShi, nullptr, true);
    else
        opened = OpenConversationScreen(*game, ai, true);
    if (!opened)
        return ScriptHookResult::Missing("the conversation of character " + std::to_string(ai) +
                                         " could not be opened (see the log line before)");
    return ScriptHookResult::Done();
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
    hooks.Set(ScriptHooks::kChoose, &Choose);
}

}  // namespace OrinChat
