#pragma once
// A picture message of the character ("UI/UIToSpeak/UIToAiTuPian"): the same timeline as the
// text bubble (typing text, then the picture with rounded corners; no shake). The creator sets
// the picture and its size.
//
// Trace: "bubble" lines as UI_ToAi's, with kind "picture".
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UImain.h"

class UI_SpeakToPlay;

class UI_ToAiTuPian : public UImain {
public:
    Engine::Ref<Engine::Image> CanShow;
    std::vector<Engine::Ref<Engine::Image>> CanShowSen;
    Engine::Ref<Engine::Image> ToAIHand;
    Engine::Ref<Engine::Image> ToShow;
    Engine::Ref<Engine::Image> tmpCanGo;
    Engine::Ref<Engine::Button> tmpCnaSeeMeXinXi;
    Engine::Ref<Engine::Text> One;
    float TimeToShowImage = 0;
    std::string ToSpeakPlayer;
    int tmpLevesGoGuanka = 0;
    int tmpLevesGoDuiYingHuiFu = 0;
    std::string ToSpeakHands;
    int tmpLeves = 0;
    float TimeCD = 0;
    float TimeToShow = 0;
    UI_SpeakToPlay* tmpMeSpeakToPlay = nullptr;
    bool CanShowNext = false;
    // The timeline has run to its end (the hand-over step came, whether it handed over or not):
    // from now on the bubble only shows, and the transcript may keep it as data out of view.
    bool settled = false;
    // Shows the bubble as its timeline leaves it, at once and without trace lines or
    // animation: a bubble the transcript kept as data comes back into view.
    void ShowSettled();
    int n = 0;

    std::string_view TypeName() const override { return "UI_ToAiTuPian"; }

    void CanGoshow();
    void Indestring();
    void CanGoShows();
    void cANsEEE();
    void CanShowPlaying();
    void CanShowIDs();

    static void Reflect(Engine::TypeBuilder<UI_ToAiTuPian>& t);

protected:
    void Start() override;
};
