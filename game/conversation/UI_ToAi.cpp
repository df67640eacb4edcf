/*
 * Plays a character's text message as a chain of delayed calls: CanGoshow schedules Indestring,
 * which leads to CanGoShows, which schedules cANsEEE. The fields the steps read, such as the
 * delays, the texts and the screen pointer, have to be filled before CanGoshow starts the chain.
 * When instant delivery is on, Indestring goes straight to the message and the typing step is left
 * out. ShowSettled bypasses the chain and puts the bubble directly into its final state.
 */
#include "game/conversation/UI_ToAi.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/GameMain.h"
#include "game/core/InstantDelivery.h"
#include "game/core/PlayConfig.h"

namespace CW = ConversationWidgets;

void UI_ToAi::Reflect(Engine::TypeBuilder<UI_ToAi>& t) {
    t.Name("UI_ToAi")
        .Base<UImain>()
        .Field("CanShow", &UI_ToAi::CanShow)
        .Field("CanShowSen", &UI_ToAi::CanShowSen)
        .Field("ToAIHand", &UI_ToAi::ToAIHand)
        .Field("One", &UI_ToAi::One)
        .Field("tmpCanGo", &UI_ToAi::tmpCanGo)
        .Field("TmpToGO", &UI_ToAi::TmpToGO)
        .Field("TimeToGoShow", &UI_ToAi::TimeToGoShow)
        .Field("ToSpeakOne", &UI_ToAi::ToSpeakOne)
        .Field("ToSpeakPlayer", &UI_ToAi::ToSpeakPlayer)
        .Field("tmpLevesGoGuanka", &UI_ToAi::tmpLevesGoGuanka)
        .Field("tmpLevesGoDuiYingHuiFu", &UI_ToAi::tmpLevesGoDuiYingHuiFu)
        .Field("ToSpeakHands", &UI_ToAi::ToSpeakHands)
        .Field("tmpLeves", &UI_ToAi::tmpLeves)
        .Field("TimeCD", &UI_ToAi::TimeCD)
        .Field("TimeToShow", &UI_ToAi::TimeToShow)
        .Field("CanShowNext", &UI_ToAi::CanShowNext)
        .Field("n", &UI_ToAi::n);
}

void UI_ToAi::Start() {
    if (TmpToGO)
        TmpToGO->onClick().AddListener([this] {
            // The screen is read at click time, not when the listener is added, so a pointer set
            // after Start still counts; without a screen the id falls back to 0.
            const int ai = tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0;
            CW::OpenProfileCard(ai, ai, tmpMeSpeakToPlay);
        });
}

void UI_ToAi::CanGoshow() {
    // 0 means no number yet; one given by the creator is kept, so the trace lines of this bubble
    // agree.
    if (n == 0) n = CW::BubbleNumber(gameObject());
    CW::TraceBubble(tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0, n, "text", "created",
                    &ToSpeakOne);
    const float step = CW::StaggerStepSeconds(gameMain);
    // With TimeCD 0.5, TimeToGoShow 2 and a step of 1.5, the delay handed to InstantDelivery is
    // 0.5 + 2 × 1.5 = 3.5 seconds.
    Invoke("Indestring", InstantDelivery::Delay(TimeCD + TimeToGoShow * step),
           [this] { Indestring(); });
}

void UI_ToAi::Indestring() {
    CW::ShowAvatar(ToAIHand, ToSpeakHands);
    if (InstantDelivery::On()) {
        CanGoShows();
        return;
    }
    CanShowPlaying();
    const std::string typing = CW::kTyping;
    if (One) One->SetText(typing);
    CW::RebuildNow(tmpCanGo.Get());
    CW::TraceBubble(tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0, n, "text", "typing", &typing);
    // The wait depends on the player's reply, not on this message: 0.1 per unit and 12 units give
    // 1.2 seconds, an empty reply gives 0. It needs no InstantDelivery::Delay because the instant
    // case has already returned.
    const float typingTime = TimeToShow * static_cast<float>(CW::Utf16Length(ToSpeakPlayer));
    Invoke("CanGoShows", typingTime, [this] { CanGoShows(); });
}

void UI_ToAi::CanGoShows() {
    // The indicator goes off and the text goes in before the rebuild, so the layout is computed
    // from the final content.
    CanShowIDs();
    const std::string text = CW::ReplaceLineBreaks(ToSpeakOne);
    if (One) One->SetText(text);
    CW::RebuildNow(tmpCanGo.Get());
    Engine::Tweens::ShakeScale(rectTransform(), 1.0f, 0.05f, 5, 30.0f);
    CW::TraceBubble(tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0, n, "text", "shown", &text);
    Invoke("cANsEEE", InstantDelivery::Delay(1.0f), [this] { cANsEEE(); });
}

void UI_ToAi::cANsEEE() {
    // Set before the early return, so a bubble that doesn't hand over counts as settled too.
    settled = true;
    if (!CanShowNext || !tmpMeSpeakToPlay) return;
    CW::TraceBubble(tmpMeSpeakToPlay->AiID(), n, "text", "handover");
    // The argument position tells the screen which kind of bubble hands over: text comes first, a
    // picture second, a friend card third.
    tmpMeSpeakToPlay->CanGoOutPlayer(this, nullptr, nullptr, nullptr);
}

// The typing indicator replaces the bubble's own background while the text reads
// "正在输入中..."; the label itself stays.
void UI_ToAi::CanShowPlaying() {
    CW::ShowTyping(CanShow, tmpCanGo, true);
}

void UI_ToAi::CanShowIDs() {
    CW::ShowTyping(CanShow, tmpCanGo, false);
}

void UI_ToAi::ShowSettled() {
    // These steps mirror the end state of Indestring and CanGoShows, so a visual change there
    // belongs here as well. cANsEEE is not called, which keeps a returning bubble from handing
    // over a second time.
    CW::ShowAvatarAtOnce(ToAIHand, ToSpeakHands);
    CanShowIDs();
    if (One) One->SetText(CW::ReplaceLineBreaks(ToSpeakOne));
    CW::RebuildNow(tmpCanGo.Get());
    settled = true;
}
