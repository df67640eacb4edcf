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
#include "game/social/SettingsPanel.h"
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
            if (CloseSettings()) return;
            Act(ScriptHooks::kBack, 0);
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

void KeyboardPlay::Act(const char* action, int argument) {
    ScriptHookResult result = hooks_.Call(action, argument);
    if (!result.tap) return;
    if (auto* button = result.tap->GetComponent<Engine::Button>()) Press(*button);
}

void KeyboardPlay::Press(Engine::Button& button) {
    if (!TapTarget::Of(*gameObject()->world(), button.gameObject())) return;
    button.Press();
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
