#pragma once
// The energy panel ("Assets/Resources/UI/UIMainGoSpeaak/PanelTodian.prefab"), one for the whole
// game on the banner layer: the player's energy in percent and a button that refills it through a
// rewarded video. The hub opens it once, parked out of view to the right (local x 800); the reply
// panel slides it in (x 0) when a reply costs more energy than the player has. Both slides take
// 0.3 seconds; the panel stays active while parked, so its read-out always follows the store.
//
// Trace: {"ev":"panel","name":<template>,"state":"shown"|"hidden"} when it slides in or out.
#include <string_view>

#include "OrinBasic/UI/UIType.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/Define.h"
#include "game/core/UImain.h"

class UIPanelGoDian : public UImain {
public:
    static constexpr const char* kTemplate = Define::UIPanelToDian;
    // The single panel, set when it is created and cleared when it is destroyed.
    static UIPanelGoDian* ins;

    Engine::Ref<Engine::Text> Dian;         // the read-out: energy followed by "%"
    Engine::Ref<Engine::Button> OnBick;     // closes the panel
    Engine::Ref<Engine::Button> GoADToSee;  // watch a video for energy

    std::string_view TypeName() const override { return "UIPanelGoDian"; }
    ::OrinBasic::UI::UIType UIType() const override { return ::OrinBasic::UI::UIType::BannerUI; }

    // Reports the button show and slides the panel in.
    void CanGoshOW();
    // Refreshes the read-out and slides the panel out.
    void GoClose();
    // Asks the gateway for a rewarded video whose continuation is the refill; without a ready
    // video the ad toast plays and a load starts.
    void GoSeeAD();
    // The video's continuation: slides out, adds `Dians` of the player configuration (the store
    // clamps to 100) and removes itself from the gateway's continuation.
    void AddDian();
    // Writes the stored energy followed by "%".
    void ShowDian();

    static void Reflect(Engine::TypeBuilder<UIPanelGoDian>& t) {
        t.Name("UIPanelGoDian")
            .Base<UImain>()
            .Field("Dian", &UIPanelGoDian::Dian)
            .Field("OnBick", &UIPanelGoDian::OnBick)
            .Field("GoADToSee", &UIPanelGoDian::GoADToSee);
    }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SlideOut();
    bool shown_ = false;
    // What the last frame wrote, and where: the read-out is written again only when it differs.
    Engine::Ref<Engine::Text> writtenIn_;
    int writtenDian_ = 0;
};
