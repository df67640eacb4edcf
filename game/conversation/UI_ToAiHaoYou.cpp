/*
 * Shows a card on which one character introduces another, and runs its short timeline. Start fills
 * in the introduced character's avatar and name and wires the two buttons, while CanGoshow
 * separately runs Indestring at once and then CanGoShows and cANsEEE by delayed calls. The
 * introduced id is not stored: AddAiId looks it up in the script from the three position fields,
 * so these and the screen pointer must be set before Start. ShowSettled restores the avatar of the
 * speaking character and marks the card as finished.
 */
#include "game/conversation/UI_ToAiHaoYou.h"

#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/GameMain.h"
#include "game/core/InstantDelivery.h"
#include "game/core/LevelConfig.h"
#include "game/core/PlayConfig.h"
#include "game/core/SpeakAiAndPlayer.h"

namespace CW = ConversationWidgets;

void UI_ToAiHaoYou::Reflect(Engine::TypeBuilder<UI_ToAiHaoYou>& t) {
    t.Name("UI_ToAiHaoYou")
        .Base<UImain>()
        .Field("ToAIHand", &UI_ToAiHaoYou::ToAIHand)
        .Field("One", &UI_ToAiHaoYou::One)
        .Field("CaNGoShowUIXinxi", &UI_ToAiHaoYou::CaNGoShowUIXinxi)
        .Field("CanGoOne", &UI_ToAiHaoYou::CanGoOne)
        .Field("HandToPlayer", &UI_ToAiHaoYou::HandToPlayer)
        .Field("GoSeeName", &UI_ToAiHaoYou::GoSeeName)
        .Field("ToSpeakOne", &UI_ToAiHaoYou::ToSpeakOne)
        .Field("ToSpeakPlayer", &UI_ToAiHaoYou::ToSpeakPlayer)
        .Field("tmpLevesGoGuanka", &UI_ToAiHaoYou::tmpLevesGoGuanka)
        .Field("tmpLevesGoDuiYingHuiFu", &UI_ToAiHaoYou::tmpLevesGoDuiYingHuiFu)
        .Field("ToSpeakHands", &UI_ToAiHaoYou::ToSpeakHands)
        .Field("tmpLeves", &UI_ToAiHaoYou::tmpLeves)
        .Field("TimeCD", &UI_ToAiHaoYou::TimeCD)
        .Field("TimeToShow", &UI_ToAiHaoYou::TimeToShow)
        .Field("CanShowNext", &UI_ToAiHaoYou::CanShowNext)
        .Field("n", &UI_ToAiHaoYou::n);
}

// Returns 0 both when no node is found and when the node itself holds 0, so callers treat the two
// cases alike as nobody introduced.
int UI_ToAiHaoYou::AddAiId() const {
    const SpeakAiAndPlayer* node = CW::NodeAt(tmpMeSpeakToPlay, tmpLeves, tmpLevesGoGuanka,
                                              tmpLevesGoDuiYingHuiFu, "UI_ToAiHaoYou", "AddAiId");
    return node ? node->tmpAddPlayerUI.AddAiId : 0;
}

void UI_ToAiHaoYou::Start() {
    // Both listeners capture this id by value, so a screen assigned after Start would leave them
    // with 0.
    const int ai = tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0;
    if (CanGoOne)
        CanGoOne->onClick().AddListener(
            [this, ai] { CW::OpenProfileCard(ai, ai, tmpMeSpeakToPlay); });
    if (CaNGoShowUIXinxi)
        CaNGoShowUIXinxi->onClick().AddListener([this, ai] {
            // Looked up again on each click, so the button follows the current position fields;
            // with 0 the click does nothing. The card opens for the introduced character, with the
            // speaking one passed as the second id.
            const int introduced = AddAiId();
            if (introduced != 0) CW::OpenProfileCard(introduced, ai, tmpMeSpeakToPlay);
        });
    const int introduced = AddAiId();
    // The listeners are already added at this point, so the speaker's button works even when
    // nobody is introduced or the profile is missing.
    if (introduced == 0) return;
    const LevelConfig* profile = nullptr;
    if (gameMain) {
        auto it = gameMain->tmpAllAIData.find(introduced);
        // Stays null when gameMain is missing or has no entry for the id; both end in the error
        // below, and the avatar and name keep what they had.
        if (it != gameMain->tmpAllAIData.end()) profile = it->second.get();
    }
    if (!profile) {
        Engine::Log::Error("UI_ToAiHaoYou: `AddAiId` " + std::to_string(introduced) +
                           " of character " + std::to_string(ai) + " at (" +
                           std::to_string(tmpLeves) + ", " + std::to_string(tmpLevesGoGuanka) +
                           ", " + std::to_string(tmpLevesGoDuiYingHuiFu) +
                           ") has no profile; the card shows no name");
        return;
    }
    if (HandToPlayer) HandToPlayer->SetSprite(profile->AIhand);
    if (GoSeeName) GoSeeName->SetText(profile->Name);
}

void UI_ToAiHaoYou::CanGoshow() {
    if (n == 0) n = CW::BubbleNumber(gameObject());
    CW::TraceBubble(tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0, n, "friend", "created");
    // Called directly rather than through Invoke, so the card has no stagger delay before its
    // avatar appears.
    Indestring();
}

void UI_ToAiHaoYou::Indestring() {
    CW::ShowAvatar(ToAIHand, ToSpeakHands);
    if (InstantDelivery::On()) {
        CanGoShows();
        return;
    }
    // The wait before the "shown" step scales with the player's reply: 0.1 per unit and 20 units
    // give 2 seconds. Nothing on the card changes meanwhile, as no typing indicator is used here.
    const float typingTime = TimeToShow * static_cast<float>(CW::Utf16Length(ToSpeakPlayer));
    Invoke("CanGoShows", typingTime, [this] { CanGoShows(); });
}

void UI_ToAiHaoYou::CanGoShows() {
    // The name is read back from the label that Start filled, so the trace reports what the card
    // displays; without a label it is an empty string.
    const std::string name = GoSeeName ? GoSeeName->text() : std::string();
    CW::TraceBubble(tmpMeSpeakToPlay ? tmpMeSpeakToPlay->AiID() : 0, n, "friend", "shown", &name);
    Invoke("cANsEEE", InstantDelivery::Delay(1.0f), [this] { cANsEEE(); });
}

void UI_ToAiHaoYou::cANsEEE() {
    // Comes before the check, so cards that don't open the reply panel become settled as well.
    settled = true;
    if (!CanShowNext || !tmpMeSpeakToPlay) return;
    CW::TraceBubble(tmpMeSpeakToPlay->AiID(), n, "friend", "handover");
    tmpMeSpeakToPlay->CanGoOutPlayer(nullptr, nullptr, this, nullptr);
}

void UI_ToAiHaoYou::ShowSettled() {
    // The introduced avatar and name are left alone here because Start sets them, not the
    // timeline.
    CW::ShowAvatarAtOnce(ToAIHand, ToSpeakHands);
    settled = true;
}
