#include "app/KeyboardPlay.h"

#include <algorithm>
#include <vector>

#include "app/GameScreens.h"
#include "app/GameScriptHooks.h"
#include "app/TapTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GuiEvent.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/ScrollRect.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/social/SettingsPanel.h"
#include "game/social/UIPanelGoDian.h"
#include "game/social/UIPanelToshowPlayerAi.h"
#include "game/social/UI_CanShowFujinGuangGao.h"
#include "game/social/UI_ImageShowDown.h"
#include "game/social/UI_PanelToShowWin.h"
#include "game/social/UI_TwoFuJin.h"
#include "game/social/ceshisMain.h"

namespace OrinChat {
namespace {

using Engine::KeyCode;

constexpr float kMarkWidth = 4;
const Engine::Color kMarkColor = Engine::Color::FromRGBA8(0x3D, 0x7B, 0xFF, 0xFF);

// One bar of the focus frame: anchored along one edge of the focused button.
void AddBar(Engine::World& world, Engine::GameObject* frame, Engine::Vector2 anchorMin,
            Engine::Vector2 anchorMax, Engine::Vector2 size) {
    Engine::GameObject* bar = world.CreateGameObject("Bar", frame);
    Engine::RectTransform* rect = bar->rectTransform();
    rect->SetAnchors(anchorMin, anchorMax);
    rect->SetPivot({(anchorMin.x + anchorMax.x) / 2, (anchorMin.y + anchorMax.y) / 2});
    rect->SetAnchoredPosition({0, 0});
    rect->SetSizeDelta(size);
    auto* image = bar->AddComponent<Engine::Image>();
    image->SetColor(kMarkColor);
    image->SetRaycastTarget(false);
}

}  // namespace

void KeyboardPlay::Awake() {
    GameScriptHooks::Install(hooks_);
}

void KeyboardPlay::OnDestroy() {
    ClearMark();
}

void KeyboardPlay::OnGUI(const Engine::GuiEvent& event) {
    if (event.type != Engine::GuiEventType::KeyDown) return;
    switch (event.keyCode) {
        case KeyCode::Alpha1:
        case KeyCode::Alpha2:
            Act(ScriptHooks::kChoose, event.keyCode == KeyCode::Alpha1 ? 0 : 1);
            return;
        case KeyCode::Escape:
        case KeyCode::Backspace:
            GoBack();
            return;
        case KeyCode::Tab: {
            Engine::EventSystem& events = gameObject()->world()->Service<Engine::EventSystem>();
            const bool shift =
                events.GetKey(KeyCode::LeftShift) || events.GetKey(KeyCode::RightShift);
            NextTab(shift ? -1 : 1);
            return;
        }
        case KeyCode::Up:
        case KeyCode::Down:
            MoveFocus(event.keyCode == KeyCode::Up ? -1 : 1);
            return;
        case KeyCode::Return:
        case KeyCode::KeypadEnter:
            if (Engine::Button* button = focus_.Get()) Press(*button);
            return;
        case KeyCode::PageUp:
        case KeyCode::PageDown:
            if (Engine::ScrollRect* scroll = GameScreens::Scroller())
                scroll->ScrollPages(event.keyCode == KeyCode::PageUp ? 1.0f : -1.0f);
            return;
        default:
            return;
    }
}

bool KeyboardPlay::CloseSettings() {
    ceshisMain* hub = GameScreens::Hub();
    SettingsPanel* settings = hub ? hub->GetComponent<SettingsPanel>() : nullptr;
    if (!settings || !settings->isOpen()) return false;
    settings->Close();
    return true;
}

// Each close below is a button the player could tap now, or the action of one (the album has no
// button of its own: a tap on a slot lowers it); a panel out of view, hidden or covered by
// another has none, so the first that can act is the top-most. Layers from the top: the energy
// panel, the profile card's large picture and the card, the settings screen, the place screen's
// full-size picture, unlock panel, pop-ups, album and the screen itself, then the conversation
// in front: its large picture, its chapter end panel once the story is over (its button goes back
// to the hub; before that the panel asks for a choice and Escape leaves it up) and its back arrow.
void KeyboardPlay::GoBack() {
    if (UIPanelGoDian* energy = UIPanelGoDian::ins; energy && Pressed(energy->OnBick.Get())) return;
    if (UIPanelToshowPlayerAi* card = UIPanelToshowPlayerAi::ins)
        if (Pressed(card->BickBigImage.Get()) || Pressed(card->GoBick.Get())) return;
    if (CloseSettings()) return;
    if (UI_TwoFuJin* place = GameScreens::Place()) {
        UI_ImageShowDown* album = place->Album();
        if (album && Pressed(album->CloseBig.Get())) return;
        Engine::Image* unlockObject = place->GoShowGuanGGo.Get();
        auto* unlock =
            unlockObject ? unlockObject->GetComponent<UI_CanShowFujinGuangGao>() : nullptr;
        if (unlock && Pressed(unlock->TwoToDis.Get())) return;
        if (Pressed(place->GoBickCloseNoPeople.Get())) return;
        if (place->albumOpen() && Reachable(place->GoBick.Get())) {
            place->CloseAlbum();
            return;
        }
        if (Pressed(place->GoBick.Get())) return;
    }
    if (UI_SpeakToPlay* front = GameScreens::Front()) {
        Engine::Image* big = front->toTeShuHuiFu.Get();
        if (big && Pressed(big->GetComponent<Engine::Button>())) return;
        UI_PanelToShowWin* end = front->tmpQsButtonxinxissss2.Get();
        if (end && end->storyOver() && Pressed(end->OneGoPlayGame.Get())) return;
    }
    Act(ScriptHooks::kBack, 0);
}

bool KeyboardPlay::Reachable(Engine::Button* button) const {
    return button && TapTarget::Of(*gameObject()->world(), button->gameObject());
}

bool KeyboardPlay::Pressed(Engine::Button* button) {
    if (!Reachable(button)) return false;
    button->Press();
    return true;
}

void KeyboardPlay::Act(const char* action, int argument) {
    ScriptHookResult result = hooks_.Call(action, argument);
    if (!result.tap) return;
    if (auto* button = result.tap->GetComponent<Engine::Button>()) Press(*button);
}

void KeyboardPlay::Press(Engine::Button& button) {
    Pressed(&button);
}

void KeyboardPlay::NextTab(int step) {
    if (GameScreens::Front()) return;
    ceshisMain* hub = GameScreens::Hub();
    if (!hub) return;
    const int tab = (static_cast<int>(GameScreens::ShownTab(*hub)) + step + 3) % 3;
    Act(ScriptHooks::kTab, tab);
}

void KeyboardPlay::MoveFocus(int step) {
    const std::vector<Engine::Button*> buttons = GameScreens::Focusable();
    if (buttons.empty()) return;
    auto at = std::find(buttons.begin(), buttons.end(), focus_.Get());
    size_t index = 0;
    if (at != buttons.end())
        index = static_cast<size_t>(std::clamp<long>(at - buttons.begin() + step, 0,
                                                     static_cast<long>(buttons.size()) - 1));
    else if (step < 0)
        index = buttons.size() - 1;
    if (focus_.Get() != buttons[index]) {
        focus_ = buttons[index];
        MarkFocus();
    }
}

void KeyboardPlay::Update() {
    Engine::Button* button = focus_.Get();
    if (mark_ && (!button || !button->gameObject()->activeInHierarchy())) {
        ClearMark();
        focus_ = nullptr;
    }
}

void KeyboardPlay::MarkFocus() {
    ClearMark();
    Engine::Button* button = focus_.Get();
    if (!button) return;
    Engine::World& world = *gameObject()->world();
    Engine::GameObject* frame = world.CreateGameObject("KeyFocus", button->gameObject());
    Engine::RectTransform* rect = frame->rectTransform();
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    frame->AddComponent<Engine::LayoutElement>()->SetIgnoreLayout(true);
    AddBar(world, frame, {0, 1}, {1, 1}, {0, kMarkWidth});
    AddBar(world, frame, {0, 0}, {1, 0}, {0, kMarkWidth});
    AddBar(world, frame, {0, 0}, {0, 1}, {kMarkWidth, 0});
    AddBar(world, frame, {1, 0}, {1, 1}, {kMarkWidth, 0});
    mark_ = frame;
}

void KeyboardPlay::ClearMark() {
    if (Engine::GameObject* frame = mark_.Get()) frame->world()->Destroy(frame);
    mark_ = nullptr;
}

}  // namespace OrinChat
