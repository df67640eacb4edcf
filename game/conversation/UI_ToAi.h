#pragma once
// A text message of the character ("UI/UIToSpeak/UIToAi"): the avatar on the left and a white
// bubble. Its timeline, on delayed calls by name: after the reaction delay (`TimeCD` + stagger
// step × `AiTimeToGetSpeakS`) the avatar pops in and the bubble shows "正在输入中..."; after the
// reading time (`TimeToShow` × the UTF-16 length of the player's preceding reply) the message
// replaces it and the bubble shakes; one second later the last bubble of a node opens the reply
// panel through the screen's CanGoOutPlayer.
//
// Trace: {"ev":"bubble","ai":..,"n":..,"kind":"text","phase":"created"|"typing"|"shown"|
// "handover","text":..}; `n` is the bubble's number in its conversation (set by the creator).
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

class UI_ToAi : public UImain {
public:
    // The typing indicator.
    Engine::Ref<Engine::Image> CanShow;
    std::vector<Engine::Ref<Engine::Image>> CanShowSen;
    Engine::Ref<Engine::Image> ToAIHand;
    Engine::Ref<Engine::Text> One;
    // The bubble body, rebuilt after every text change.
    Engine::Ref<Engine::Image> tmpCanGo;
    Engine::Ref<Engine::Button> TmpToGO;
    float TimeToGoShow = 0;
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
    // The height of the bubble's template, before its text made it taller; set by the creator,
    // so the bubble can be measured again when the text size changes.
    float baseHeight = 0;
    // Shows the bubble as its timeline leaves it, at once and without trace lines or
    // animation: a bubble the transcript kept as data comes back into view.
    void ShowSettled();
    // The bubble's number in its conversation, for the trace.
    int n = 0;

    std::string_view TypeName() const override { return "UI_ToAi"; }

    void CanGoshow();
    void Indestring();
    void CanGoShows();
    void cANsEEE();
    void CanShowPlaying();
    void CanShowIDs();

    static void Reflect(Engine::TypeBuilder<UI_ToAi>& t);

protected:
    void Start() override;
};
