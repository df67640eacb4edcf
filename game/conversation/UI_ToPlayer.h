#pragma once
// The player's reply ("UI/UIToSpeak/UIToPlayer"): the player's avatar on the right and a bubble
// in the accent colour. When it starts it shows the reply and, for a reply posted live
// (`tmpCanDiss`), moves the script on at the reply's go-to: mode 0 plain, mode 1 may move
// another character's conversation (with the banner), mode 2 notifies another character (with
// the banner). A reply rebuilt from the save store only shows.
//
// Trace: {"ev":"bubble","ai":..,"n":..,"kind":"player","phase":"shown","text":..} and, when it
// moves the script on, phase "handover".
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/UImain.h"
#include "game/core/gOToNextClass.h"
#include "game/core/gOToNextClassRuo.h"
#include "game/core/gOToNextClassToHuiZhi.h"

class UI_SpeakToPlay;

class UI_ToPlayer : public UImain {
public:
    Engine::Ref<Engine::Image> ToPlayerHand;
    Engine::Ref<Engine::Text> ToGoshow;
    Engine::Ref<Engine::Image> ToSee;
    std::string ToSpeakOne;
    UI_SpeakToPlay* ToSpeakClass = nullptr;
    // Continuation mode: 0 plain go-to, 1 may move another character, 2 notifies another one.
    int tmpOneGoQingZhi = 0;
    // Sub-mode of mode 1: 1 acts on the other character, 0 only continues.
    int tmpOneGoQingZhi2 = 0;
    std::string ToSpeakHands;
    float TimeCD = 0;
    float TimeToShow = 0;
    gOToNextClass GonextAi;
    gOToNextClassToHuiZhi GonextAix;
    gOToNextClassRuo Gonextaixss;
    int tmpLEves = 0;
    // A reply posted live moves the script on; a restored one only shows.
    bool tmpCanDiss = false;
    int n = 0;
    // Set before the bubble starts when the transcript shows it again after it was out of view:
    // it starts as it was left (avatar and text in place), with no trace line, animation or
    // continuation.
    bool showSettled = false;
    // The height of the bubble's template, before its text made it taller; set by the creator,
    // so the bubble can be measured again when the text size changes.
    float baseHeight = 0;

    // Started, and done moving (avatar grown, shake over): from now on the bubble only shows, and
    // the transcript may keep it as data out of view.
    bool Settled() const;

    std::string_view TypeName() const override { return "UI_ToPlayer"; }

    static void Reflect(Engine::TypeBuilder<UI_ToPlayer>& t);

protected:
    void Start() override;

private:
    // Continues the script at a go-to: ToSpeakClass->AddSpeakLoadingToAis(...).
    void Continue(int section, int node);
    // Game time from which the bubble is settled; negative until it starts.
    double settledFrom_ = -1;
};
