#pragma once
// One node of a script. It carries its kind and one payload per kind; only the payload of the
// node's kind is read.
#include <cstdint>

#include "engine/core/Reflection.h"
#include "game/core/AddPlayerUI.h"
#include "game/core/BacklinkToUi.h"
#include "game/core/CompelPlayerAi.h"
#include "game/core/NoSpeak.h"
#include "game/core/OptionalPlayerAi.h"
#include "game/core/OutSpeakToEve.h"
#include "game/core/SpecialImageToSpeak.h"
#include "game/core/SprGoOutAi.h"
#include "game/core/StopButton.h"
#include "game/core/StrGoOutAi.h"

struct SpeakAiAndPlayer {
    int32_t NumberToAi = 0;  // the node's index in its section (kept equal by ContentRenumber)
    OutSpeakToEve tmpEve = OutSpeakToEve::图片;
    SprGoOutAi GoOutSpr;                         // kind 0
    StrGoOutAi GoOutStr;                         // kind 1
    NoSpeak DontGo;                              // kind 7
    BacklinkToUi tmpBackLinkToUi;                // kind 2
    AddPlayerUI tmpAddPlayerUI;                  // kind 3
    CompelPlayerAi tmpCompelPlayerAi;            // kind 4
    OptionalPlayerAi tmpOptionalPlayerAi;        // kind 5
    StopButton tmpStopButton;                    // kind 6
    SpecialImageToSpeak tmpSpecialImageToSpeak;  // kind 8

    static void Reflect(Engine::TypeBuilder<SpeakAiAndPlayer>& t) {
        t.Field("NumberToAi", &SpeakAiAndPlayer::NumberToAi)
            .Field("tmpEve", &SpeakAiAndPlayer::tmpEve)
            .Field("GoOutSpr", &SpeakAiAndPlayer::GoOutSpr)
            .Field("GoOutStr", &SpeakAiAndPlayer::GoOutStr)
            .Field("DontGo", &SpeakAiAndPlayer::DontGo)
            .Field("tmpBackLinkToUi", &SpeakAiAndPlayer::tmpBackLinkToUi)
            .Field("tmpAddPlayerUI", &SpeakAiAndPlayer::tmpAddPlayerUI)
            .Field("tmpCompelPlayerAi", &SpeakAiAndPlayer::tmpCompelPlayerAi)
            .Field("tmpOptionalPlayerAi", &SpeakAiAndPlayer::tmpOptionalPlayerAi)
            .Field("tmpStopButton", &SpeakAiAndPlayer::tmpStopButton)
            .Field("tmpSpecialImageToSpeak", &SpeakAiAndPlayer::tmpSpecialImageToSpeak);
    }
};
