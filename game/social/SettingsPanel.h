#pragma once
// The hub's settings screen: a "设置" button in the hub's header opens a panel over everything
// (the window layer) with one row per player setting and a "完成" button that closes it. The
// instant-delivery row's switch reads "开" or "关"; a tap flips the setting, keeps the choice in
// the save and applies it at once (PlayerSettings).
//
// The objects are named for the automation driver: `SettingsButton`, `InstantToggle`,
// `SettingsDone`. Trace: {"ev":"panel","name":"settings","state":"shown"|"hidden"} and, from
// PlayerSettings, {"ev":"setting","key":..,"value":..}.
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

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void BuildButton();
    void BuildPanel();
    void ShowInstant();

    Engine::Ref<Engine::GameObject> panel_;
    Engine::Ref<Engine::Text> instantLabel_;
    Engine::Ref<Engine::Image> instantSwitch_;
};
