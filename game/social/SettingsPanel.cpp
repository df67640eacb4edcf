#include "game/social/SettingsPanel.h"

#include <iterator>
#include <string>

#include "OrinBasic/UI/UIMgr.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/core/GameMain.h"
#include "game/core/InstantDelivery.h"
#include "game/core/PlayerSettings.h"
#include "game/core/TextSize.h"

namespace {

const Engine::Color kSwitchOn = Engine::Color::FromRGBA8(0x4A, 0x6C, 0xF7);
const Engine::Color kSwitchOff = Engine::Color::FromRGBA8(0xB8, 0xBE, 0xCC);

struct TextSizeStep {
    float factor;
    const char* label;
};
constexpr TextSizeStep kTextSizes[] = {{1.0f, "标准"}, {1.5f, "大"}, {2.0f, "特大"}};

// The step at or just below `factor`.
size_t TextSizeIndex(float factor) {
    size_t index = 0;
    for (size_t i = 0; i < std::size(kTextSizes); ++i)
        if (factor + 1e-3f >= kTextSizes[i].factor) index = i;
    return index;
}

struct Box {
    Engine::Vector2 anchorMin, anchorMax, pivot, position, size;
};

Engine::GameObject* Place(Engine::World& world, const char* name, Engine::GameObject* parent,
                          const Box& box) {
    Engine::GameObject* object = world.CreateGameObject(name, parent);
    Engine::RectTransform* rect = object->rectTransform();
    rect->SetAnchors(box.anchorMin, box.anchorMax);
    rect->SetPivot(box.pivot);
    rect->SetAnchoredPosition(box.position);
    rect->SetSizeDelta(box.size);
    return object;
}

Engine::Image* Fill(Engine::GameObject* object, Engine::Color color, bool catchesTaps) {
    auto* image = object->AddComponent<Engine::Image>();
    image->SetColor(color);
    image->SetRaycastTarget(catchesTaps);
    return image;
}

// "1.5": the factor as the save and the settings read it.
std::string FactorText(float factor) {
    std::string text = std::to_string(factor);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.') text += '0';
    return text;
}

// A label filling `parent`.
Engine::Text* Label(Engine::World& world, Engine::GameObject* parent, const char* text, int size,
                    Engine::Color color, Engine::TextAnchor alignment) {
    Engine::GameObject* object =
        Place(world, "Label", parent, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    auto* label = object->AddComponent<Engine::Text>();
    label->SetText(text);
    label->SetFontSize(size);
    label->SetColor(color);
    label->SetAlignment(alignment);
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

void SettingsPanel::Start() {
    BuildButton();
    BuildPanel();
}

void SettingsPanel::OnDestroy() {
    if (Engine::GameObject* panel = panel_.Get()) panel->world()->Destroy(panel);
}

void SettingsPanel::BuildButton() {
    Engine::World& world = *gameObject()->world();
    // In the header, between the player's avatar and the title.
    Engine::GameObject* object = Place(world, "SettingsButton", gameObject(),
                                       {{0, 1}, {0, 1}, {0, 0.5f}, {140, -108}, {104, 52}});
    Fill(object, Engine::Color(1, 1, 1, 0.22f), true);
    Label(world, object, "设置", 28, Engine::Color::White(), Engine::TextAnchor::MiddleCenter);
    object->AddComponent<Engine::Button>()->onClick().AddListener([this] { Open(); });
}

void SettingsPanel::BuildPanel() {
    GameMain* game = GameMain::Ins;
    Engine::RectTransform* layer =
        game && game->UIMgr ? game->UIMgr->GetUIParent(OrinBasic::UI::UIType::WindowUI) : nullptr;
    if (!layer) {
        Engine::Log::Error(
            "settings: the UI manager has no window layer; the settings screen "
            "cannot open");
        return;
    }
    Engine::World& world = *gameObject()->world();
    // A shade over the whole screen takes the taps meant for what lies under the card.
    Engine::GameObject* shade =
        Place(world, "SettingsPanel", layer->gameObject(), {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
    Fill(shade, Engine::Color(0, 0, 0, 0.45f), true);
    Engine::GameObject* card =
        Place(world, "Card", shade, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {640, 500}});
    Fill(card, Engine::Color::White(), true);

    Engine::GameObject* title =
        Place(world, "Title", card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -30}, {0, 60}});
    Label(world, title, "设置", 40, Engine::Color::FromRGBA8(0x22, 0x22, 0x22),
          Engine::TextAnchor::MiddleCenter)
        ->SetFontStyle(Engine::FontStyle::Bold);

    Engine::GameObject* sizeRow =
        Place(world, "TextSizeRow", card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -120}, {-80, 64}});
    Label(world, sizeRow, "文字大小", 32, Engine::Color::FromRGBA8(0x22, 0x22, 0x22),
          Engine::TextAnchor::MiddleLeft);
    Engine::GameObject* sizeToggle =
        Place(world, "TextSizeToggle", sizeRow, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {}, {120, 56}});
    Fill(sizeToggle, kSwitchOn, true);
    textSizeLabel_ = Label(world, sizeToggle, kTextSizes[0].label, 30, Engine::Color::White(),
                           Engine::TextAnchor::MiddleCenter);
    sizeToggle->AddComponent<Engine::Button>()->onClick().AddListener([this] { NextTextSize(); });

    Engine::GameObject* row =
        Place(world, "InstantRow", card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -210}, {-80, 64}});
    Label(world, row, "即时送达", 32, Engine::Color::FromRGBA8(0x22, 0x22, 0x22),
          Engine::TextAnchor::MiddleLeft);
    Engine::GameObject* toggle =
        Place(world, "InstantToggle", row, {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {}, {120, 56}});
    instantSwitch_ = Fill(toggle, kSwitchOff, true);
    instantLabel_ =
        Label(world, toggle, "关", 30, Engine::Color::White(), Engine::TextAnchor::MiddleCenter);
    toggle->AddComponent<Engine::Button>()->onClick().AddListener([this] { ToggleInstant(); });

    Engine::GameObject* hint =
        Place(world, "InstantHint", card, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -280}, {-80, 80}});
    Engine::Text* hintText =
        Label(world, hint, "消息立即出现，不再等待对方输入", 26,
              Engine::Color::FromRGBA8(0x88, 0x88, 0x88), Engine::TextAnchor::UpperLeft);
    hintText->SetRaycastTarget(false);

    Engine::GameObject* done =
        Place(world, "SettingsDone", card, {{0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 36}, {240, 72}});
    Fill(done, kSwitchOn, true);
    Label(world, done, "完成", 32, Engine::Color::White(), Engine::TextAnchor::MiddleCenter);
    done->AddComponent<Engine::Button>()->onClick().AddListener([this] { Close(); });

    shade->SetActive(false);
    panel_ = shade;
}

void SettingsPanel::Open() {
    Engine::GameObject* panel = panel_.Get();
    if (!panel || panel->activeSelf()) return;
    ShowInstant();
    ShowTextSize();
    panel->SetActive(true);
    ConversationWidgets::TracePanel(kTraceName, "shown");
}

void SettingsPanel::Close() {
    Engine::GameObject* panel = panel_.Get();
    if (!panel || !panel->activeSelf()) return;
    panel->SetActive(false);
    ConversationWidgets::TracePanel(kTraceName, "hidden");
}

bool SettingsPanel::isOpen() const {
    const Engine::GameObject* panel = panel_.Get();
    return panel && panel->activeSelf();
}

void SettingsPanel::ToggleInstant() {
    Engine::World& world = *gameObject()->world();
    const bool on = world.Service<Engine::Settings>().GetBool(InstantDelivery::kSetting, false);
    PlayerSettings::Choose(world, InstantDelivery::kSetting, on ? "false" : "true");
    ShowInstant();
}

void SettingsPanel::ShowInstant() {
    const bool on = gameObject()->world()->Service<Engine::Settings>().GetBool(
        InstantDelivery::kSetting, false);
    if (Engine::Text* label = instantLabel_.Get()) label->SetText(on ? "开" : "关");
    if (Engine::Image* image = instantSwitch_.Get()) image->SetColor(on ? kSwitchOn : kSwitchOff);
}

void SettingsPanel::NextTextSize() {
    Engine::World& world = *gameObject()->world();
    const float factor = world.Service<Engine::Settings>().GetFloat(TextSize::kSetting, 1.0f);
    const TextSizeStep& next = kTextSizes[(TextSizeIndex(factor) + 1) % std::size(kTextSizes)];
    PlayerSettings::Choose(world, TextSize::kSetting, FactorText(next.factor));
    TextSize::Apply(world);
    ShowTextSize();
}

void SettingsPanel::ShowTextSize() {
    const float factor =
        gameObject()->world()->Service<Engine::Settings>().GetFloat(TextSize::kSetting, 1.0f);
    if (Engine::Text* label = textSizeLabel_.Get())
        label->SetText(kTextSizes[TextSizeIndex(factor)].label);
}
