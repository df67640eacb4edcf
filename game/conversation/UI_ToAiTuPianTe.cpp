/*
 * Drives a picture bubble through a chain of delayed steps: CanGoshow schedules Indestring, which
 * shows the typing text and schedules CanGoShows, which reveals the picture and schedules cANsEEE,
 * which marks the bubble settled and may hand the conversation on. The steps read the timing, text
 * and owner fields, so these must be filled in before CanGoshow is called. Apart from that chain,
 * Update and the tap handler ask Unlocked, which reads the save store. ShowSettled goes straight
 * to the end state and schedules nothing.
 */
#include "game/conversation/UI_ToAiTuPianTe.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/InstantDelivery.h"
#include "game/core/PlayConfig.h"

namespace CW = ConversationWidgets;

void UI_ToAiTuPianTe::Reflect(Engine::TypeBuilder<UI_ToAiTuPianTe>& t) {
    t.Name("UI_ToAiTuPianTe")
        .Base<UImain>()
        .Field("ToAIHand", &UI_ToAiTuPianTe::ToAIHand)
        .Field("ToShow", &UI_ToAiTuPianTe::ToShow)
        .Field("tmpCanGo", &UI_ToAiTuPianTe::tmpCanGo)
        .Field("tmpCnaSeeMeXinXi", &UI_ToAiTuPianTe::tmpCnaSeeMeXinXi)
        .Field("One", &UI_ToAiTuPianTe::One)
        .Field("tmpCanGoAddImageToGoDown", &UI_ToAiTuPianTe::tmpCanGoAddImageToGoDown)
        .Field("toBigTe", &UI_ToAiTuPianTe::toBigTe)
        .Field("TimeToShowImage", &UI_ToAiTuPianTe::TimeToShowImage)
        .Field("ToSpeakPlayer", &UI_ToAiTuPianTe::ToSpeakPlayer)
        .Field("tmpLevesGoGuanka", &UI_ToAiTuPianTe::tmpLevesGoGuanka)
        .Field("tmpLevesGoDuiYingHuiFu", &UI_ToAiTuPianTe::tmpLevesGoDuiYingHuiFu)
        .Field("ToSpeakHands", &UI_ToAiTuPianTe::ToSpeakHands)
        .Field("tmpLeves", &UI_ToAiTuPianTe::tmpLeves)
        .Field("TimeCD", &UI_ToAiTuPianTe::TimeCD)
        .Field("TimeToShow", &UI_ToAiTuPianTe::TimeToShow)
        .Field("ImageID", &UI_ToAiTuPianTe::ImageID)
        .Field("CanShowNext", &UI_ToAiTuPianTe::CanShowNext)
        .Field("n", &UI_ToAiTuPianTe::n);
}

void UI_ToAiTuPianTe::Start() {
    if (tmpCnaSeeMeXinXi)
        tmpCnaSeeMeXinXi->onClick().AddListener([this] {
            // The owner is looked up at the tap, so one assigned after Start still counts; without
            // an owner the character id falls back to 0.
            const int ai = tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0;
            CW::OpenProfileCard(ai, ai, tmpMeSpeakToPlay);
        });
    if (tmpCanGoAddImageToGoDown)
        tmpCanGoAddImageToGoDown->onClick().AddListener(
            Engine::Delegate<void()>::Bind(this, &UI_ToAiTuPianTe::CanGoNextAgain));
}

bool UI_ToAiTuPianTe::Unlocked() const {
    const int ai = tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0;
    // Only a stored 1 counts as unlocked: a missing key reads as -1 and a registered but locked
    // picture as 0.
    return FenAllData::ShowAgainImageToAI(ai, ImageID) == 1;
}

void UI_ToAiTuPianTe::Update() {
    // The test order saves work: the save store is read only while the picture still carries a
    // material.
    if (ToShow && ToShow->hasMaterial() && Unlocked()) ToShow->SetMaterial(Engine::Material{});
}

void UI_ToAiTuPianTe::CanGoshow() {
    if (n == 0) n = CW::BubbleNumber(gameObject());
    const int ai = tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0;
    CW::TraceBubble(ai, n, "special", "created");
    CW::ImageInSet(gameMain, ai, ImageID, "UI_ToAiTuPianTe",
                   "(" + std::to_string(tmpLeves) + ", " + std::to_string(tmpLevesGoGuanka) + ", " +
                       std::to_string(tmpLevesGoDuiYingHuiFu) + ")");
    const float step = CW::StaggerStepSeconds(gameMain);
    // The wait is TimeCD plus TimeToShowImage steps, before InstantDelivery::Delay is applied: 0.5
    // s, 3 steps and 0.2 s per step give 1.1 s.
    Invoke("Indestring", InstantDelivery::Delay(TimeCD + TimeToShowImage * step),
           [this] { Indestring(); });
}

void UI_ToAiTuPianTe::Indestring() {
    CW::ShowAvatar(ToAIHand, ToSpeakHands);
    // Instant delivery calls the next step directly, so neither the typing text nor its trace line
    // appears.
    if (InstantDelivery::On()) {
        CanGoShows();
        return;
    }
    const std::string typing = CW::kTyping;
    if (One) One->SetText(typing);
    CW::RebuildNow(tmpCanGo.Get());
    CW::TraceBubble(tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0, n, "special", "typing",
                    &typing);
    // Typing time grows with the text: TimeToShow 0.1 and a length of 12 give 1.2 s, and an empty
    // text gives 0.
    const float typingTime = TimeToShow * static_cast<float>(CW::Utf16Length(ToSpeakPlayer));
    Invoke("CanGoShows", typingTime, [this] { CanGoShows(); });
}

void UI_ToAiTuPianTe::CanGoShows() {
    CW::SetShown(One, false);
    CW::SetShown(ToShow, true);
    // The rebuild comes after both visibility changes, so the layout is computed from what stays
    // on screen.
    CW::RebuildNow(tmpCanGo.Get());
    CW::TraceBubble(tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0, n, "special", "shown");
    Invoke("cANsEEE", InstantDelivery::Delay(1.0f), [this] { cANsEEE(); });
}

void UI_ToAiTuPianTe::cANsEEE() {
    // Set before the hand-over call, so code reached through CanGoOutPlayer already finds this
    // bubble settled.
    settled = true;
    if (!CanShowNext || !tmpMeSpeakToPlay) return;
    CW::TraceBubble(tmpMeSpeakToPlay->AiID(), n, "special", "handover");
    tmpMeSpeakToPlay->CanGoOutPlayer(nullptr, nullptr, nullptr, this);
}

void UI_ToAiTuPianTe::CanGoNextAgain() {
    // The lock is read again at each tap, so a picture unlocked while the bubble is on screen
    // opens without changing the listener.
    if (!Unlocked() || !tmpMeSpeakToPlay) return;
    Engine::Image* overlay = tmpMeSpeakToPlay->toTeShuHuiFu.Get();
    if (!overlay) return;
    overlay->SetSprite(toBigTe);
    CW::SetShown(overlay, true);
    Engine::Tweens::Scale(overlay->rectTransform(), {1, 1, 1}, 0.35f);
}

void UI_ToAiTuPianTe::ShowSettled() {
    // Repeats the visible results of Indestring and CanGoShows but never schedules cANsEEE, so no
    // second hand-over can follow; that is why `settled` is set here directly.
    CW::ShowAvatarAtOnce(ToAIHand, ToSpeakHands);
    CW::SetShown(One, false);
    CW::SetShown(ToShow, true);
    CW::RebuildNow(tmpCanGo.Get());
    settled = true;
}
