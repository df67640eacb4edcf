#pragma once
// The photo unlock panel of the place screen (on UI_TwoFuJin's `GoShowGuanGGo`): a blurred album
// cell activates it, fills `IDTiAi`, `ImageID`, `ToUILeveID` and `tmpShowDown` and grows it. The
// video button sends "RewardVideo_Photo_success" on every tap, then plays a rewarded video
// ("资料获取") when one is ready, else plays the ad toast and starts a load. Whatever the video
// reports, the unlock step stores the picture as unlocked, makes its cell clear and shrinks the
// panel away; dismiss only shrinks it.
//
// Trace: {"ev":"panel","name":"UI_CanShowFujinGuangGao","state":"shown"|"hidden","ai":..}.
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/UImain.h"

class UI_ImageShowDown;

class UI_CanShowFujinGuangGao : public UImain {
public:
    // The panel body, whose scale grows and shrinks.
    Engine::Ref<Engine::Image> TmpToShwo;
    // Watch a video; dismiss.
    Engine::Ref<Engine::Button> OneToGuangGao;
    Engine::Ref<Engine::Button> TwoToDis;
    // The album of the picture.
    Engine::Ref<UI_ImageShowDown> tmpShowDown;
    int IDTiAi = 0;
    int ImageID = 0;
    // The picture's LevelKey; kept for reference, not read.
    int ToUILeveID = 0;

    std::string_view TypeName() const override { return "UI_CanShowFujinGuangGao"; }

    // Grows the panel.
    void CanGoShow();
    // The video button.
    void CanGoGuangGao();
    // The continuation of the video: unlocks the picture.
    void CanSeeImage();
    // The dismiss button.
    void CanGoDis();

    static void Reflect(Engine::TypeBuilder<UI_CanShowFujinGuangGao>& t);

protected:
    void Start() override;

private:
    void Shrink();
    void OnShrunk();
};
