#pragma once
// The hub's settings screen: a "设置" button in the hub's header opens a panel over everything
// (the window layer) with one row per player setting and a "完成" button that closes it. The
// text-size row's button steps through 标准 (1.0), 大 (1.5) and 特大 (2.0); the instant-delivery
// row's switch reads "开" or "关". A tap changes the setting, keeps the choice in the save and
// applies it at once (PlayerSettings); list items take a new text size at the next start.
//
// The objects are named for the automation driver: `SettingsButton`, `InstantToggle`,
// `TextSizeToggle`, `SettingsDone`. Trace:
// {"ev":"panel","name":"settings","state":"shown"|"hidden"} and, from PlayerSettings,
// {"ev":"setting","key":..,"value":..}.
#include <string_view>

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

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BuildButton();
    void BuildPanel();
    void ShowInstant();
    void ShowTextSize();

    Engine::Ref<Engine::GameObject> panel_;
    Engine::Ref<Engine::Text> instantLabel_;
    Engine::Ref<Engine::Image> instantSwitch_;
    Engine::Ref<Engine::Text> textSizeLabel_;
};
