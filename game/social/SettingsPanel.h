#pragma once
// The hub's settings screen: a "设置" button in the hub's header opens a panel over everything
// (the window layer) with one row per player setting and a "完成" button that closes it. The
// text-size row's button steps through 标准 (1.0), 大 (1.5) and 特大 (2.0); the instant-delivery
// and mute rows' switches read "开" or "关"; the volume row's "－" and "＋" step the volume by a
// tenth between 0% and 100%. A tap changes the setting, keeps the choice in the save and applies
// it at once (PlayerSettings): a new text size reaches every text on screen, the hub's list items
// included, and a new volume or mute the sounds playing now.
//
// The card grows with the text size: every row is laid out again at the new size, so its labels
// and buttons keep their text inside at 2.0.
//
// The objects are named for the automation driver: `SettingsButton`, `TextSizeToggle`,
// `InstantToggle`, `MuteToggle`, `VolumeDown`, `VolumeUp`, `SettingsDone`. Trace:
// {"ev":"panel","name":"settings","state":"shown"|"hidden"} and, from PlayerSettings,
// {"ev":"setting","key":..,"value":..}.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class SettingsPanel : public Engine::Component {
public:
    static constexpr std::string_view kTraceName = "settings";

    std::string_view TypeName() const override { return "SettingsPanel"; }

    void Open();
    void Close();
    bool isOpen() const;
    // Flips instant delivery.
    void ToggleInstant();
    // The next text size (after the largest, the standard one again).
    void NextTextSize();
    // Flips the mute.
    void ToggleMute();
    // One step (a tenth) up or down, kept between 0 and 1.
    void StepVolume(int steps);
    // The card, for geometry checks; null before the hub started.
    Engine::GameObject* card() const { return card_.Get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    // One row of the card: its object and label, its height at text size 1 (a wrapped row takes
    // at least the height its text needs at the current size) and the width its controls take on
    // the right at text size 1, which the label leaves free.
    struct Row {
        Engine::Ref<Engine::GameObject> object;
        Engine::Ref<Engine::Text> label;
        float height;
        float controls;
        bool wrapped;
    };
    // A control whose box grows with the text size: its size and its distance from the row's
    // right edge at text size 1 (centred in the row when `centred`).
    struct Control {
        Engine::Ref<Engine::GameObject> object;
        Engine::Vector2 size;
        float right;
        bool centred;
    };

    void BuildButton();
    void BuildPanel();
    // A row under the last one, with `label` on its left (none when null).
    Engine::GameObject* AddRow(const char* name, const char* label, float height, float controls,
                               bool wrapped = false);
    // A filled button in `row` that calls `onClick`, with a label; returns the label.
    Engine::Text* AddControl(Engine::GameObject* row, const char* name, Engine::Vector2 size,
                             float right, Engine::Color color, const char* text,
                             std::function<void()> onClick, bool centred = false);
    // Lays the rows and the card out for the current text size.
    void Layout();
    void ShowAll();
    void ShowInstant();
    void ShowTextSize();
    void ShowSound();

    Engine::Ref<Engine::GameObject> panel_;
    Engine::Ref<Engine::GameObject> card_;
    std::vector<Row> rows_;
    std::vector<Control> controls_;
    Engine::Ref<Engine::Text> instantLabel_;
    Engine::Ref<Engine::Image> instantSwitch_;
    Engine::Ref<Engine::Text> textSizeLabel_;
    Engine::Ref<Engine::Text> muteLabel_;
    Engine::Ref<Engine::Image> muteSwitch_;
    Engine::Ref<Engine::Text> volumeLabel_;
};
