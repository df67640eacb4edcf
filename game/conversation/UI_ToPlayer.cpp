/*
 * Shows the player's reply and, when tmpCanDiss is set, moves the script on within the same Start
 * call. Start picks one of three go-to records by tmpOneGoQingZhi and tmpOneGoQingZhi2, and
 * Continue passes that record's section and node to ToSpeakClass. The creator has to fill in the
 * fields before Start runs, because the whole decision is taken there. Settled only compares the
 * game time with a moment that Start fixes.
 */
#include "game/conversation/UI_ToPlayer.h"

#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Time.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UIToSpeak.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/PlayConfig.h"

namespace CW = ConversationWidgets;

void UI_ToPlayer::Reflect(Engine::TypeBuilder<UI_ToPlayer>& t) {
    t.Name("UI_ToPlayer")
        .Base<UImain>()
        .Field("ToPlayerHand", &UI_ToPlayer::ToPlayerHand)
        .Field("ToGoshow", &UI_ToPlayer::ToGoshow)
        .Field("ToSee", &UI_ToPlayer::ToSee)
        .Field("ToSpeakOne", &UI_ToPlayer::ToSpeakOne)
        .Field("tmpOneGoQingZhi", &UI_ToPlayer::tmpOneGoQingZhi)
        .Field("tmpOneGoQingZhi2", &UI_ToPlayer::tmpOneGoQingZhi2)
        .Field("ToSpeakHands", &UI_ToPlayer::ToSpeakHands)
        .Field("TimeCD", &UI_ToPlayer::TimeCD)
        .Field("TimeToShow", &UI_ToPlayer::TimeToShow)
        .Field("GonextAi", &UI_ToPlayer::GonextAi)
        .Field("GonextAix", &UI_ToPlayer::GonextAix)
        .Field("Gonextaixss", &UI_ToPlayer::Gonextaixss)
        .Field("tmpLEves", &UI_ToPlayer::tmpLEves)
        .Field("tmpCanDiss", &UI_ToPlayer::tmpCanDiss)
        .Field("n", &UI_ToPlayer::n);
}

void UI_ToPlayer::Continue(int section, int node) {
    // Without a conversation there is nothing to move on, so the trace line is left out together
    // with the hand-over.
    if (!ToSpeakClass) return;
    CW::TraceBubble(ToSpeakClass->AiID(), n, "player", "handover", &ToSpeakOne);
    // tmpLEves is passed unchanged, so a go-to chooses only section and node. The text is the raw
    // ToSpeakOne, not the version with replaced line breaks that the bubble displays.
    ToSpeakClass->AddSpeakLoadingToAis(tmpLEves, section, node, ToSpeakOne, 0);
}

bool UI_ToPlayer::Settled() const {
    // The sign test covers a bubble that has not started: settledFrom_ is then -1, which the game
    // time alone would already have passed.
    return settledFrom_ >= 0 && Engine::Time::time() >= settledFrom_;
}

void UI_ToPlayer::Start() {
    if (n == 0) n = CW::BubbleNumber(gameObject());
    const int ai = ToSpeakClass ? ToSpeakClass->AiID() : 0;
    // The avatar grows for 0.35 s and the bubble shakes for a second: after that nothing moves.
    constexpr float kAvatarSeconds = 0.35f, kShakeSeconds = 1.0f;
    // The longer of the two animations decides: a bubble started at 12.0 s is settled from 13.0 s,
    // one shown again at once. The full second also applies to modes 1 and 2, which do not shake.
    settledFrom_ = Engine::Time::time() + (showSettled ? 0 : kShakeSeconds);
    if (ToPlayerHand) {
        if (gameMain && gameMain->tmpME) ToPlayerHand->SetSprite(gameMain->tmpME->AIhand);
        if (showSettled)
            ToPlayerHand->rectTransform()->SetLocalScale({1, 1, 1});
        else
            Engine::Tweens::Scale(ToPlayerHand->rectTransform(), {1, 1, 1}, kAvatarSeconds);
        // Has to follow SetSprite, because the native size is that of the sprite in place.
        ToPlayerHand->SetNativeSize();
    }
    const std::string text = CW::ReplaceLineBreaks(ToSpeakOne);
    if (ToGoshow) ToGoshow->SetText(text);
    // This return stands before the mode handling, so a bubble shown again cannot move the script
    // a second time even if tmpCanDiss is still set.
    if (showSettled) {
        CW::RebuildNow(ToSee.Get());
        return;
    }
    if (tmpOneGoQingZhi == 0) Engine::Tweens::ShakeScale(rectTransform(), 1.0f, 0.05f, 5, 30.0f);
    CW::RebuildNow(ToSee.Get());
    CW::TraceBubble(ai, n, "player", "shown", &text);

    Engine::World* world = gameObject()->world();
    UIToSpeak* banner = UIToSpeak::ins;
    // The banner may be absent; the notice is then dropped and the script still moves on.
    auto setText = [banner](const char* notice) {
        if (banner) banner->SetText(notice);
    };
    if (tmpOneGoQingZhi == 0) {
        if (tmpCanDiss) Continue(GonextAi.GetGoLevel, GonextAi.getGoLevelSpeakNumber);
    } else if (tmpOneGoQingZhi == 2) {
        const int other = Gonextaixss.ToPlayerAiID;
        // The notice text is set for a restored reply too; only the banner call and the hand-over
        // depend on tmpCanDiss.
        setText(CW::FindConversation(world, other) ? UIToSpeak::kSendMessage
                                                   : UIToSpeak::kAskFriend);
        if (tmpCanDiss) {
            if (banner) banner->CanGoShow2(other, ai);
            Continue(Gonextaixss.GetGoLevel, Gonextaixss.getGoLevelSpeakNumber);
        }
        // The mode is used up once handled, which leaves the field at 0 as for a plain reply.
        tmpOneGoQingZhi = 0;
    } else if (tmpOneGoQingZhi == 1 && tmpOneGoQingZhi2 == 0) {
        if (tmpCanDiss) Continue(GonextAix.GetGoLevel, GonextAix.getGoLevelSpeakNumber);
        tmpOneGoQingZhi = 0;
    } else if (tmpOneGoQingZhi == 1 && tmpOneGoQingZhi2 == 1) {
        const int other = GonextAix.PlayerIntID;
        if (UI_SpeakToPlay* otherScreen = CW::FindConversation(world, other)) {
            setText(UIToSpeak::kSendMessage);
            if (tmpCanDiss) {
                // The player's own conversation continues first, so the checks below see the save
                // as that hand-over left it.
                Continue(GonextAix.GetGoLevel, GonextAix.getGoLevelSpeakNumber);
                // The result is null when the chapter has no readable key and empty when
                // StartMyLevel prepared it; both count as having no replies yet.
                const auto replies =
                    FenAllData::ShowMyEveryLevesData(other, GonextAix.PlayerLeveKey);
                // A chapter with replies is left alone, and so is the chapter X is already
                // in: it delivers nothing twice and sends no banner.
                if ((!replies || replies->empty()) &&
                    !otherScreen->InChapter(GonextAix.PlayerLeveKey)) {
                    if (banner) banner->CanGoShow(other, ai);
                    otherScreen->GoMySpeakGoing(other, GonextAix.PlayerLeveKey,
                                                GonextAix.PlayerLeveSNumber,
                                                GonextAix.PlayerSpeakTogo, ai);
                }
            }
        } else {
            // The other character has no conversation to move here, so only the notice, the banner
            // and the player's own script are handled.
            setText(UIToSpeak::kNotFriend);
            if (tmpCanDiss) {
                if (banner) banner->CanGoShow(other, ai);
                Continue(GonextAix.GetGoLevel, GonextAix.getGoLevelSpeakNumber);
            }
        }
        tmpOneGoQingZhi = 0;
    }
}
