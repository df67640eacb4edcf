#pragma once
// A special picture of the character ("UI/UIToSpeak/UIToAiTuPianTwo"): a picture that stays
// blurred (the template's blur material on `ToShow`) until the album picture `ImageID` of this
// conversation's character is unlocked; every frame the bubble checks the save store and drops
// the material once it is. Tapping an unlocked picture opens the screen's full-size overlay
// `toTeShuHuiFu` with `toBigTe`; a locked one ignores taps.
//
// Trace: "bubble" lines as UI_ToAi's, with kind "special".
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UImain.h"

class UI_SpeakToPlay;

class UI_ToAiTuPianTe : public UImain {
public:
    Engine::Ref<Engine::Image> ToAIHand;
    Engine::Ref<Engine::Image> ToShow;
    Engine::Ref<Engine::Image> tmpCanGo;
    Engine::Ref<Engine::Button> tmpCnaSeeMeXinXi;
    Engine::Ref<Engine::Text> One;
    Engine::Ref<Engine::Button> tmpCanGoAddImageToGoDown;
    // The full-size picture (the payload's `BigToGo`).
    std::string toBigTe;
    float TimeToShowImage = 0;
    std::string ToSpeakPlayer;
    int tmpLevesGoGuanka = 0;
    int tmpLevesGoDuiYingHuiFu = 0;
    std::string ToSpeakHands;
    int tmpLeves = 0;
    float TimeCD = 0;
    float TimeToShow = 0;
    // The album picture this node unlocks (the payload's `IDToGo`).
    int ImageID = 0;
    UI_SpeakToPlay* tmpMeSpeakToPlay = nullptr;
    bool CanShowNext = false;
    // The timeline has run to its end (the hand-over step came, whether it handed over or not):
    // from now on the bubble only shows, and the transcript may keep it as data out of view.
    bool settled = false;
    // Shows the bubble as its timeline leaves it, at once and without trace lines or
    // animation: a bubble the transcript kept as data comes back into view.
    void ShowSettled();
    int n = 0;

    std::string_view TypeName() const override { return "UI_ToAiTuPianTe"; }

    void CanGoshow();
    void Indestring();
    void CanGoShows();
    void cANsEEE();
    // Opens the full-size overlay when the picture is unlocked.
    void CanGoNextAgain();
    // The album picture is unlocked in the save store.
    bool Unlocked() const;

    static void Reflect(Engine::TypeBuilder<UI_ToAiTuPianTe>& t);

protected:
    void Start() override;
    void Update() override;
};
