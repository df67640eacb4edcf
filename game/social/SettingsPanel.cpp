/*
 * Puts a settings button on its own object and builds, once at start, a hidden card on the UI
 * manager's window layer for text size, instant delivery, mute and volume. The builders record
 * rows and controls at their measures for text size 1 in rows_ and controls_; Layout works out the
 * card from those records and the current factor. A tap writes the new value through
 * PlayerSettings::Choose, applies it where this is needed, and a Show method then reads the
 * setting back into label and colour, so no copy of a value is kept here. Open refreshes
 * everything before the card appears.
 */
#include "game/social/SettingsPanel.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>

#include "OrinBasic/UI/UIMgr.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/core/GameMain.h"
#include "game/core/GameSounds.h"
#include "game/core/InstantDelivery.h"
#include "game/core/PlayerSettings.h"
#include "game/core/TextSize.h"

namespace {

// Also the colour of the controls that have no off state: the text size button, the volume steps
// and the done button.
const Engine::Color kSwitchOn = Engine::Color::FromRGBA8(0x4A, 0x6C, 0xF7);
const Engine::Color kSwitchOff = Engine::Color::FromRGBA8(0xB8, 0xBE, 0xCC);
const Engine::Color kInk = Engine::Color::FromRGBA8(0x22, 0x22, 0x22);
const Engine::Color kGrey = Engine::Color::FromRGBA8(0x88, 0x88, 0x88);

// The card's geometry at text size 1: its width (and the widest it grows to at text size 2,
// the screen less two margins of 20), the space above the first row and below the last, the
// gap between rows, the rows' side margins, the switches, the volume steps and the read-out.
constexpr float kCardWidth = 640;
constexpr float kCardWidthMax = 710;
constexpr float kTop = 30;
constexpr float kBottom = 36;
constexpr float kRowGap = 22;
constexpr float kMargin = 40;
// Lies between the volume pieces and between a row's name and its controls. Unlike kRowGap it
// grows with the text factor.
constexpr float kGap = 8;
constexpr Engine::Vector2 kSwitch{120, 56};
constexpr float kSwitchWidth = kSwitch.x;
constexpr Engine::Vector2 kStep{56, 56};
constexpr float kVolumeWidth = 96;

// One choice of the text size button: the factor that is stored and the word shown for it.
struct TextSizeStep {
    float factor;
    const char* label;
};
// Must stay in ascending order, because TextSizeIndex keeps the last entry that the factor
// reaches.
constexpr TextSizeStep kTextSizes[] = {{1.0f, "标准"}, {1.5f, "大"}, {2.0f, "特大"}};

// The step at or just below `factor`.
size_t TextSizeIndex(float factor) {
    size_t index = 0;
    // The small allowance lets a factor that reads back slightly low still match its step. A value
    // between steps takes the lower one (1.7 gives 1), and one below 1.0 stays at index 0.
    for (size_t i = 0; i < std::size(kTextSizes); ++i)
        if (factor + 1e-3f >= kTextSizes[i].factor) index = i;
    return index;
}

// Placement of a new object: `position` is the pivot's offset from the anchors, and `size` is
// added to the span between them, so anchors {0,0} to {1,1} with an empty size fill the parent.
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
    // to_string writes six decimals: "1.500000" is cut to "1.5", while "1.000000" is cut to "1."
    // and gets one zero back, giving "1.0".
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
    // The label covers the box it names, so it must let taps through to the filled box beneath.
    label->SetRaycastTarget(false);
    return label;
}

}  // namespace

void SettingsPanel::Start() {
    BuildButton();
    BuildPanel();
}

// The panel hangs under the window layer, not under this object, so it has to be destroyed
// separately. Its button callbacks hold `this` and must not outlive it. There is nothing to
// destroy when BuildPanel gave up.
void SettingsPanel::OnDestroy() {
    if (Engine::GameObject* panel = panel_.Get()) panel->world()->Destroy(panel);
}

// The button is a child of this object and is not recorded in controls_, so Layout leaves its size
// alone at every text size.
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
    // Without a layer panel_ stays empty: the header button is still there, but Open returns at
    // once.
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
    // No listener is attached to the shade, so a tap beside the card is swallowed without closing
    // it.
    Fill(shade, Engine::Color(0, 0, 0, 0.45f), true);
    Engine::GameObject* card =
        Place(world, "Card", shade, {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {}, {640, 500}});
    Fill(card, Engine::Color::White(), true);
    card_ = card;

    // Layout stacks the rows in the order of these AddRow calls. AddRow parents each row to card_,
    // which therefore has to be set before the first call.
    Engine::GameObject* title = AddRow("Title", nullptr, 60, 0);
    Label(world, title, "设置", 40, kInk, Engine::TextAnchor::MiddleCenter)
        ->SetFontStyle(Engine::FontStyle::Bold);

    // The captions given to the controls here are only starting values; ShowAll replaces those
    // that depend on a setting before the card is first seen.
    Engine::GameObject* sizeRow = AddRow("TextSizeRow", "文字大小", 64, kSwitchWidth);
    textSizeLabel_ = AddControl(sizeRow, "TextSizeToggle", kSwitch, 0, kSwitchOn,
                                kTextSizes[0].label, [this] { NextTextSize(); });

    Engine::GameObject* instantRow = AddRow("InstantRow", "即时送达", 64, kSwitchWidth);
    instantLabel_ = AddControl(instantRow, "InstantToggle", kSwitch, 0, kSwitchOff, "关",
                               [this] { ToggleInstant(); });
    // AddControl returns the caption, whose parent is the filled box. That box's image is kept
    // because its colour shows on or off.
    instantSwitch_ = instantLabel_->gameObject()->parent()->GetComponent<Engine::Image>();

    // A wrapped row: 40 is its least height before scaling, and Layout makes it taller when the
    // text needs more.
    Engine::GameObject* hint = AddRow("InstantHint", nullptr, 40, 0, true);
    Label(world, hint, "消息立即出现，不再等待对方输入", 26, kGrey, Engine::TextAnchor::UpperLeft);

    Engine::GameObject* muteRow = AddRow("MuteRow", "静音", 64, kSwitchWidth);
    muteLabel_ =
        AddControl(muteRow, "MuteToggle", kSwitch, 0, kSwitchOff, "关", [this] { ToggleMute(); });
    muteSwitch_ = muteLabel_->gameObject()->parent()->GetComponent<Engine::Image>();

    // "－  80%  ＋": the steps on either side of the read-out.
    Engine::GameObject* volumeRow =
        AddRow("VolumeRow", "音量", 64, 2 * kStep.x + kVolumeWidth + 2 * kGap);
    AddControl(volumeRow, "VolumeUp", kStep, 0, kSwitchOn, "＋", [this] { StepVolume(1); });
    // The read-out has neither fill nor button, so it is not made by AddControl. It must be added
    // to controls_ by hand, or Layout would neither place nor scale it.
    Engine::GameObject* value = Place(world, "VolumeValue", volumeRow,
                                      {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {}, {kVolumeWidth, 56}});
    volumeLabel_ = Label(world, value, "100%", 30, kInk, Engine::TextAnchor::MiddleCenter);
    controls_.push_back({value, {kVolumeWidth, 56}, kStep.x + kGap, false});
    // Its right inset is 56 + 96 + 2 * 8 = 168, so its left edge lies 224 from the row's right
    // edge, which is the controls width given to AddRow.
    AddControl(volumeRow, "VolumeDown", kStep, kStep.x + kVolumeWidth + 2 * kGap, kSwitchOn, "－",
               [this] { StepVolume(-1); });

    Engine::GameObject* doneRow = AddRow("DoneRow", nullptr, 72, 0);
    AddControl(
        doneRow, "SettingsDone", {240, 72}, 0, kSwitchOn, "完成", [this] { Close(); }, true);

    // Hidden from the start, so the first Open finds the panel inactive and goes on to fill it in.
    shade->SetActive(false);
    panel_ = shade;
}

// Adds a row and records it for Layout, which sets its final place. `controls` is the unscaled
// width taken by the controls at the right, 0 for none. Without a `label` the row stays empty for
// the caller to fill.
Engine::GameObject* SettingsPanel::AddRow(const char* name, const char* label, float height,
                                          float controls, bool wrapped) {
    Engine::World& world = *gameObject()->world();
    // The row stretches with the card, so the negative width is a margin: a card 640 wide leaves
    // 640 - 80 = 560.
    Engine::GameObject* row =
        Place(world, name, card_.Get(), {{0, 1}, {1, 1}, {0.5f, 1}, {}, {-2 * kMargin, height}});
    Engine::Text* text = nullptr;
    if (label) {
        Engine::GameObject* box = Place(world, "Name", row, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
        text = box->AddComponent<Engine::Text>();
        text->SetText(label);
        text->SetFontSize(32);
        text->SetColor(kInk);
        text->SetAlignment(Engine::TextAnchor::MiddleLeft);
        text->SetRaycastTarget(false);
    }
    rows_.push_back({row, text, height, controls, wrapped});
    return row;
}

// Adds a tappable box with a caption and returns the caption, so that callers can change its text.
// `right` is the unscaled distance from the row's right edge; it has no effect when `centred` is
// set.
Engine::Text* SettingsPanel::AddControl(Engine::GameObject* row, const char* name,
                                        Engine::Vector2 size, float right, Engine::Color color,
                                        const char* text, std::function<void()> onClick,
                                        bool centred) {
    Engine::World& world = *gameObject()->world();
    const float x = centred ? 0.5f : 1.0f;
    Engine::GameObject* object =
        Place(world, name, row, {{x, 0.5f}, {x, 0.5f}, {x, 0.5f}, {}, size});
    Fill(object, color, true);
    Engine::Text* label =
        Label(world, object, text, 30, Engine::Color::White(), Engine::TextAnchor::MiddleCenter);
    auto* button = object->AddComponent<Engine::Button>();
    button->onClick().AddListener(std::move(onClick));
    controls_.push_back({object, size, right, centred});
    return label;
}

// Can run any number of times: heights, sizes and insets are computed from the unscaled records,
// never from the present rects, so growth does not add up over repeated changes of the text size.
void SettingsPanel::Layout() {
    Engine::GameObject* card = card_.Get();
    if (!card) return;
    const float factor = TextSize::Factor();
    // The card widens a little with the text (up to the screen's margins), the rows grow by the
    // factor, and the gaps between them stay.
    const float width = kCardWidth + (kCardWidthMax - kCardWidth) * (factor - 1);
    float y = -kTop;
    for (const Row& row : rows_) {
        Engine::GameObject* object = row.object.Get();
        if (!object) continue;
        Engine::RectTransform* rect = object->rectTransform();
        float height = row.height * factor;
        if (row.wrapped)
            if (const Engine::Text* text = object->GetComponentInChildren<Engine::Text>())
                height = std::max(height, std::ceil(text->preferredHeight()));
        rect->SetAnchoredPosition({0, y});
        rect->SetSizeDelta({-2 * kMargin, height});
        // Pulls the name's right edge in so that it ends before the controls: for a switch at
        // factor 1.5 that is (120 + 8) * 1.5 = 192. A row without controls keeps the full width.
        if (Engine::Text* label = row.label.Get())
            label->rectTransform()->SetOffsetMax(
                {row.controls > 0 ? -(row.controls + kGap) * factor : 0, 0});
        y -= height + kRowGap;
    }
    for (const Control& control : controls_)
        if (Engine::GameObject* object = control.object.Get()) {
            Engine::RectTransform* rect = object->rectTransform();
            // Size and inset use the same factor, so neighbouring controls keep their proportions
            // and do not overlap: at factor 2 the volume-down step is 112 wide and starts 336 from
            // the right.
            rect->SetSizeDelta(control.size * factor);
            rect->SetAnchoredPosition({control.centred ? 0 : -control.right * factor, 0});
        }
    // The loop also subtracts a gap after the last row, which is taken off again here. At factor
    // 1, with the hint on its least height, the rows add up to 428 and six gaps to 132, so the
    // card is 30 + 428 + 132 + 36 = 626 high.
    card->rectTransform()->SetSizeDelta({width, -y - kRowGap + kBottom});
}

void SettingsPanel::Open() {
    Engine::GameObject* panel = panel_.Get();
    // An open panel is left alone, so the trace gets one "shown" for each real opening.
    if (!panel || panel->activeSelf()) return;
    // Settings or the text factor may have changed while the panel was hidden, so everything is
    // read anew before it becomes visible.
    ShowAll();
    panel->SetActive(true);
    ConversationWidgets::TracePanel(kTraceName, "shown");
}

// Each tap has already stored its value, so closing has nothing to save or undo.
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

// Writes the opposite of the stored value, where a setting that is absent counts as off. Unlike
// mute and text size, nothing further is applied here.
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
    // Wraps round from the largest step to the smallest. A stored 1.2 counts as step 0, so the
    // next tap gives 1.5.
    const TextSizeStep& next = kTextSizes[(TextSizeIndex(factor) + 1) % std::size(kTextSizes)];
    PlayerSettings::Choose(world, TextSize::kSetting, FactorText(next.factor));
    // Must come before Layout, which takes its factor from the world's text scale and not from the
    // setting; otherwise the card would be laid out for the old size.
    TextSize::Apply(world);
    ShowTextSize();
    Layout();
}

void SettingsPanel::ShowTextSize() {
    const float factor =
        gameObject()->world()->Service<Engine::Settings>().GetFloat(TextSize::kSetting, 1.0f);
    if (Engine::Text* label = textSizeLabel_.Get())
        label->SetText(kTextSizes[TextSizeIndex(factor)].label);
}

void SettingsPanel::ShowAll() {
    ShowInstant();
    ShowTextSize();
    ShowSound();
    Layout();
}

// Mute is a setting of its own, so the volume and its read-out keep their value while the sound is
// off.
void SettingsPanel::ToggleMute() {
    Engine::World& world = *gameObject()->world();
    const bool on = world.Service<Engine::Settings>().GetBool(GameSounds::kMute, false);
    PlayerSettings::Choose(world, GameSounds::kMute, on ? "false" : "true");
    GameSounds::Apply(world);
    ShowSound();
}

void SettingsPanel::StepVolume(int steps) {
    Engine::World& world = *gameObject()->world();
    // Whole tenths, so that ten steps down always reach 0 and a stored 0.35 steps to 0.3 or 0.4.
    const float volume = world.Service<Engine::Settings>().GetFloat(GameSounds::kVolume, 1.0f);
    // NaN would pass through clamp unchanged, and converting it to int is undefined, so a value
    // that is not finite counts as full volume.
    const float now = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    // Stepping up starts from the tenth below and stepping down from the tenth above. The 1e-3
    // absorbs float error: 6.9999 would otherwise floor to 6, and a step up would end on 7 again.
    // The outer clamp holds the ends, so 10 + 1 stays 10.
    const int tenths = std::clamp(
        static_cast<int>(steps > 0 ? std::floor(now * 10 + 1e-3f) : std::ceil(now * 10 - 1e-3f)) +
            steps,
        0, 10);
    PlayerSettings::Choose(world, GameSounds::kVolume, FactorText(tenths / 10.0f));
    GameSounds::Apply(world);
    ShowSound();
}

void SettingsPanel::ShowSound() {
    const Engine::Settings& settings = gameObject()->world()->Service<Engine::Settings>();
    const bool muted = settings.GetBool(GameSounds::kMute, false);
    if (Engine::Text* label = muteLabel_.Get()) label->SetText(muted ? "开" : "关");
    if (Engine::Image* image = muteSwitch_.Get()) image->SetColor(muted ? kSwitchOn : kSwitchOff);
    const float volume = settings.GetFloat(GameSounds::kVolume, 1.0f);
    // Reads the volume by the same rule as StepVolume, so the percentage shown is the value the
    // next step starts from.
    const float shown = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 1.0f;
    // Rounds to the nearest percent, so a stored value between the steps shows as it is: 0.35
    // reads "35%".
    if (Engine::Text* label = volumeLabel_.Get())
        label->SetText(std::to_string(static_cast<int>(std::lround(shown * 100))) + "%");
}
