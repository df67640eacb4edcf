/*
 * Finds the game's screens and buttons by walking the live object tree or by following references
 * from GameMain and the hub. Nothing is cached, so results are plain pointers meant for use at
 * once, not for keeping across frames. Front is the pivot: Focusable and Scroller ask it first and
 * turn to the hub's shown tab only when no conversation is in front.
 */
#include "app/GameScreens.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "game/conversation/UI_CanGo.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/GameMain.h"
#include "game/social/UIButtonToGo.h"
#include "game/social/UIButtonToGoWeiJiaHaoYou.h"
#include "game/social/UIButtonToGos.h"
#include "game/social/UI_TwoFuJin.h"
#include "game/social/ceshisMain.h"

namespace OrinChat {
namespace {

// Walks depth first, a parent before its children and siblings in order, so later entries of `out`
// are later in the tree. An inactive or dying object cuts off its whole branch, so a screen under
// a hidden parent is not found even if its own flag is on.
template <class T>
void Collect(Engine::GameObject* object, std::vector<T*>& out) {
    if (!object->activeSelf() || object->destroyPending()) return;
    if (auto* screen = object->GetComponent<T>()) out.push_back(screen);
    for (size_t i = 0; i < object->childCount(); ++i)
        Collect(object->GetChild(i), out);
}

template <class T>
std::vector<T*> All() {
    std::vector<T*> found;
    // GameMain is the way to the world; before it exists the result is empty.
    Engine::World* world = GameMain::Ins ? GameMain::Ins->gameObject()->world() : nullptr;
    if (world)
        for (const auto& root : world->roots())
            Collect(root.get(), found);
    return found;
}

// Looks at the image's own flag only, so a highlight counts as shown even while a parent is
// hidden. Usable below asks for the whole chain of parents.
bool Shown(const Engine::Image* image) {
    return image && image->gameObject()->activeSelf();
}

bool Usable(const Engine::Button* button) {
    return button && button->gameObject()->activeInHierarchy();
}

// The button an item of the hub's lists is opened or answered with.
Engine::Button* ItemButton(Engine::GameObject& item) {
    // The item kinds are tried in turn and the first component found decides. The result is null
    // for an unknown kind or an unset button, which Usable accepts.
    if (auto* message = item.GetComponent<UIButtonToGo>()) return message->CanGo.Get();
    if (auto* request = item.GetComponent<UIButtonToGoWeiJiaHaoYou>()) return request->GoAdd.Get();
    if (auto* friendItem = item.GetComponent<UIButtonToGos>()) return friendItem->Hands.Get();
    return nullptr;
}

}  // namespace

UI_SpeakToPlay* GameScreens::Front() {
    UI_SpeakToPlay* front = nullptr;
    // There is no early exit: each later match replaces the earlier one, so with two screens in
    // front the later in the tree wins.
    for (UI_SpeakToPlay* screen : All<UI_SpeakToPlay>())
        if (screen->InFront()) front = screen;
    return front;
}

UI_TwoFuJin* GameScreens::Place() {
    const std::vector<UI_TwoFuJin*> places = All<UI_TwoFuJin>();
    return places.empty() ? nullptr : places.back();
}

ceshisMain* GameScreens::Hub() {
    // The cast gives null both when the pointer is unset and when it holds another type of screen.
    return GameMain::Ins ? dynamic_cast<ceshisMain*>(GameMain::Ins->tmpADDpLAYCeShi) : nullptr;
}

GameScreens::Tab GameScreens::ShownTab(const ceshisMain& hub) {
    // Friends is tested before Nearby and wins if both highlights are on. Messages has no test of
    // its own; it is what remains.
    if (Shown(hub.CanSHowHaoYou.Get())) return Tab::Friends;
    if (Shown(hub.CanShowMeFujin.Get())) return Tab::Nearby;
    return Tab::Messages;
}

Engine::Button* GameScreens::TabButton(const ceshisMain& hub, Tab tab) {
    switch (tab) {
        case Tab::Messages:
            return hub.ButtonToShowXiaoXi.Get();
        case Tab::Friends:
            return hub.ButtonToShowHaoYou.Get();
        case Tab::Nearby:
            return hub.ButtonToShowFujin.Get();
    }
    // Reached only by a value outside the enum, such as a careless cast from an int.
    return nullptr;
}

UIButtonToGo* GameScreens::MessageItem(const ceshisMain& hub, int ai) {
    // The match is on the item's own AiID and the map key is not used. Entries whose image is gone
    // or carries no such component are passed over.
    for (const auto& [key, image] : hub.tmpAllButton)
        if (Engine::Image* i = image.Get())
            if (auto* item = i->GetComponent<UIButtonToGo>(); item && item->AiID() == ai)
                return item;
    return nullptr;
}

Engine::Button* GameScreens::ChoiceButton(const UI_SpeakToPlay& screen, int choice) {
    UI_CanGo* panel = screen.tmpCanGo ? screen.tmpCanGo->GetComponent<UI_CanGo>() : nullptr;
    // With a hidden panel the answer is null, whatever its buttons' flags say.
    if (!panel || !panel->gameObject()->activeInHierarchy()) return nullptr;
    // The pairs of the panel's modes; the mode shows one button of each choice.
    const Engine::Ref<Engine::Button>* const first[] = {&panel->OneBToTuPian, &panel->OneB,
                                                        &panel->OneBToAddPlayer, &panel->OneBhuizhi,
                                                        &panel->OneTeShu};
    const Engine::Ref<Engine::Button>* const second[] = {&panel->TwoBToTuPian, &panel->TwoB,
                                                         &panel->TwoBToAddPlayer,
                                                         &panel->TwoBhuizhi, &panel->TwoTeShu2};
    // Choice 0 searches the first array and any other value the second. The first button active in
    // the hierarchy is taken, so the array order matters only if two modes are shown together.
    for (const Engine::Ref<Engine::Button>* button : choice == 0 ? first : second)
        if (Usable(button->Get())) return button->Get();
    return nullptr;
}

std::vector<Engine::Button*> GameScreens::Focusable() {
    std::vector<Engine::Button*> buttons;
    if (UI_SpeakToPlay* front = Front()) {
        for (int choice = 0; choice < 2; ++choice)
            if (Engine::Button* button = ChoiceButton(*front, choice)) buttons.push_back(button);
        // Returns even when no choice was found: a conversation in front covers the hub, so its
        // list must not take the focus.
        return buttons;
    }
    ceshisMain* hub = Hub();
    if (!hub) return buttons;
    const Tab tab = ShownTab(*hub);
    Engine::Image* column = tab == Tab::Messages  ? hub->tmpBottonParent.Get()
                            : tab == Tab::Friends ? hub->tmpButtonParentTwo.Get()
                                                  : nullptr;
    // The nearby tab has no column, so it offers nothing to move between.
    if (!column) return buttons;
    Engine::GameObject* object = column->gameObject();
    for (size_t i = 0; i < object->childCount(); ++i) {
        Engine::GameObject* item = object->GetChild(i);
        if (!item->activeSelf() || item->destroyPending()) continue;
        // Children without a usable button are left out, so positions in the result need not match
        // child indices.
        if (Engine::Button* button = ItemButton(*item); Usable(button)) buttons.push_back(button);
    }
    return buttons;
}

Engine::ScrollRect* GameScreens::Scroller() {
    if (UI_SpeakToPlay* front = Front()) return front->tmpCanGoss.Get();
    ceshisMain* hub = Hub();
    if (!hub) return nullptr;
    switch (ShownTab(*hub)) {
        case Tab::Messages:
            return hub->tmpImage.Get();
        case Tab::Friends:
            return hub->tmpImagetohaoyou.Get();
        case Tab::Nearby:
            return nullptr;
    }
    return nullptr;
}

}  // namespace OrinChat
