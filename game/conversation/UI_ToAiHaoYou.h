#pragma once
// The friend-request card ("UI/UIToSpeak/UIToAiToHaoYou"): the character introduces another one
// (`AddAiId` of the node at the card's position), with that character's avatar and name from its
// profile. The card is complete from its start: no typing text; its timeline starts at once and
// hands over to the reply panel one second after it.
//
// Trace: "bubble" lines as UI_ToAi's, with kind "friend" and the introduced name as text.
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UImain.h"

class UI_SpeakToPlay;

class UI_ToAiHaoYou : public UImain {
public:
    Engine::Ref<Engine::Image> ToAIHand;
    Engine::Ref<Engine::Text> One;
    Engine::Ref<Engine::Button> CaNGoShowUIXinxi;
    Engine::Ref<Engine::Button> CanGoOne;
    Engine::Ref<Engine::Image> HandToPlayer;
    Engine::Ref<Engine::Text> GoSeeName;
    std::string ToSpeakOne;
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

    std::string_view TypeName() const override { return "UI_ToAiHaoYou"; }

    void CanGoshow();
    void Indestring();
    void CanGoShows();
    void cANsEEE();
    // The introduced character (`AddAiId` of the node at the card's position); 0 when the
    // position or the node is outside the script (logged).
    int AddAiId() const;

    static void Reflect(Engine::TypeBuilder<UI_ToAiHaoYou>& t);

protected:
    void Start() override;
};
