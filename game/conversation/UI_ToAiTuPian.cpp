/*
 * Plays a character's picture message, using one bubble for both the typing text and the picture.
 * CanGoshow starts a chain of delayed calls that runs through Indestring and CanGoShows to
 * cANsEEE, which may hand control back to the screen. During typing the label One is in use;
 * afterwards it is hidden and the image ToShow takes its place. Instant delivery skips the typing
 * phase, and ShowSettled sets the final look without running the chain.
 */
#include "game/conversation/UI_ToAiTuPian.h"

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

void UI_ToAiTuPian::Reflect(Engine::TypeBuilder<UI_ToAiTuPian>& t) {
    t.Name("UI_ToAiTuPian")
        .Base<UImain>()
        .Field("CanShow", &UI_ToAiTuPian::CanShow)
        .Field("CanShowSen", &UI_ToAiTuPian::CanShowSen)
        .Field("ToAIHand", &UI_ToAiTuPian::ToAIHand)
        .Field("ToShow", &UI_ToAiTuPian::ToShow)
        .Field("tmpCanGo", &UI_ToAiTuPian::tmpCanGo)
        .Field("tmpCnaSeeMeXinXi", &UI_ToAiTuPian::tmpCnaSeeMeXinXi)
        .Field("One", &UI_ToAiTuPian::One)
        .Field("TimeToShowImage", &UI_ToAiTuPian::TimeToShowImage)
        .Field("ToSpeakPlayer", &UI_ToAiTuPian::ToSpeakPlayer)
        .Field("tmpLevesGoGuanka", &UI_ToAiTuPian::tmpLevesGoGuanka)
        .Field("tmpLevesGoDuiYingHuiFu", &UI_ToAiTuPian::tmpLevesGoDuiYingHuiFu)
        .Field("ToSpeakHands", &UI_ToAiTuPian::ToSpeakHands)
        .Field("tmpLeves", &UI_ToAiTuPian::tmpLeves)
        .Field("TimeCD", &UI_ToAiTuPian::TimeCD)
        .Field("TimeToShow", &UI_ToAiTuPian::TimeToShow)
        .Field("CanShowNext", &UI_ToAiTuPian::CanShowNext)
        .Field("n", &UI_ToAiTuPian::n);
}

void UI_ToAiTuPian::Start() {
    if (tmpCnaSeeMeXinXi)
        tmpCnaSeeMeXinXi->onClick().AddListener([this] {
            // Resolved when clicked, so the listener works with whatever screen the bubble has by
            // then; 0 stands in when there is none.
            const int ai = tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0;
            CW::OpenProfileCard(ai, ai, tmpMeSpeakToPlay);
        });
}

void UI_ToAiTuPian::CanGoshow() {
    // A number that is already set stays, and 0 asks for a new one from the game object.
    if (n == 0) n = CW::BubbleNumber(gameObject());
    CW::TraceBubble(tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0, n, "picture", "created");
    const float step = CW::StaggerStepSeconds(gameMain);
    // TimeToShowImage counts stagger steps, not seconds: TimeCD 1, TimeToShowImage 3 and a step of
    // 0.5 give 1 + 3 × 0.5 = 2.5 seconds before the avatar appears.
    Invoke("Indestring", InstantDelivery::Delay(TimeCD + TimeToShowImage * step),
           [this] { Indestring(); });
}

void UI_ToAiTuPian::Indestring() {
    CW::ShowAvatar(ToAIHand, ToSpeakHands);
    // The direct call leaves out the indicator, the typing text and the "typing" trace line, so a
    // trace goes from "created" to "shown".
    if (InstantDelivery::On()) {
        CanGoShows();
        return;
    }
    CanShowPlaying();
    const std::string typing = CW::kTyping;
    if (One) One->SetText(typing);
    CW::RebuildNow(tmpCanGo.Get());
    CW::TraceBubble(tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0, n, "picture", "typing",
                    &typing);
    // The length of the player's reply sets the typing time: 0.05 per unit and 40 units give 2
    // seconds, and an empty reply gives 0.
    const float typingTime = TimeToShow * static_cast<float>(CW::Utf16Length(ToSpeakPlayer));
    Invoke("CanGoShows", typingTime, [this] { CanGoShows(); });
}

void UI_ToAiTuPian::CanGoShows() {
    CanShowIDs();
    // Label and picture are swapped before the rebuild, so the bubble is laid out around the
    // picture and not around the typing text.
    CW::SetShown(One, false);
    CW::SetShown(ToShow, true);
    CW::RebuildNow(tmpCanGo.Get());
    CW::TraceBubble(tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0, n, "picture", "shown");
    Invoke("cANsEEE", InstantDelivery::Delay(1.0f), [this] { cANsEEE(); });
}

void UI_ToAiTuPian::cANsEEE() {
    // Marks the end of the timeline whether or not the reply panel opens, so it has to stay ahead
    // of the return.
    settled = true;
    if (!CanShowNext || !tmpMeSpeakToPlay) return;
    CW::TraceBubble(tmpMeSpeakToPlay->AiID(), n, "picture", "handover");
    // The second argument is the slot for picture bubbles; the other kinds pass null there.
    tmpMeSpeakToPlay->CanGoOutPlayer(nullptr, this, nullptr, nullptr);
}

void UI_ToAiTuPian::CanShowPlaying() {
    CW::ShowTyping(CanShow, tmpCanGo, true);
}

void UI_ToAiTuPian::CanShowIDs() {
    CW::ShowTyping(CanShow, tmpCanGo, false);
}

void UI_ToAiTuPian::ShowSettled() {
    CW::ShowAvatarAtOnce(ToAIHand, ToSpeakHands);
    // Applies the same switches as CanGoShows, so the two must stay in step. It neither traces nor
    // schedules cANsEEE, so showing the bubble again can't reopen the reply panel.
    CanShowIDs();
    CW::SetShown(One, false);
    CW::SetShown(ToShow, true);
    CW::RebuildNow(tmpCanGo.Get());
    settled = true;
}
