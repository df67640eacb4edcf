/*
 * Fills and slides one shared character card, unlocks its hidden parts and leads from it into a
 * conversation. CanGoBickToShow stores the ids, the type and the hub first, because the later
 * button handlers take no arguments and read them from the card. A profile already stored as
 * unlocked goes straight to UnlockStep; otherwise GoUnlock hands that same method to the ad
 * gateway as the video's continuation. GoClose and GoToXiaoXi both leave through SlideOut, which
 * keeps the trace in step with shown_. Separately, Update compares the stored energy with the last
 * value drawn on every frame.
 */
#include "game/social/UIPanelToshowPlayerAi.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/UICanGoShowGuangGao.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UIToSpeak.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/LevelConfig.h"

namespace CW = ConversationWidgets;
using Engine::Delegate;

UIPanelToshowPlayerAi* UIPanelToshowPlayerAi::ins = nullptr;

void UIPanelToshowPlayerAi::Reflect(Engine::TypeBuilder<UIPanelToshowPlayerAi>& t) {
    using P = UIPanelToshowPlayerAi;
    // Left out of the list are the members filled at run time by Start, Update and
    // CanGoBickToShow: the last energy, the hub, the saved position and shown_.
    t.Name("UIPanelToshowPlayerAi")
        .Base<UImain>()
        .Field("beijing", &P::beijing)
        .Field("hand", &P::hand)
        .Field("XingBie", &P::XingBie)
        .Field("xiangges", &P::xiangges)
        .Field("dongxis", &P::dongxis)
        .Field("CanGoShowBig", &P::CanGoShowBig)
        .Field("Xingge", &P::Xingge)
        .Field("Dongxi", &P::Dongxi)
        .Field("Name", &P::Name)
        .Field("NumberToQq", &P::NumberToQq)
        .Field("Number", &P::Number)
        .Field("CanGoShow", &P::CanGoShow)
        .Field("ShowBigImage", &P::ShowBigImage)
        .Field("ShowToxiaoXi", &P::ShowToxiaoXi)
        .Field("GoBick", &P::GoBick)
        .Field("BickBigImage", &P::BickBigImage)
        .Field("ChangeDian", &P::ChangeDian)
        .Field("tmpSeeDian", &P::tmpSeeDian)
        .Field("IDONE", &P::IDONE)
        .Field("IDTwo", &P::IDTwo)
        .Field("type", &P::type);
}

void UIPanelToshowPlayerAi::Awake() {
    UImain::Awake();
    ins = this;
}

void UIPanelToshowPlayerAi::OnDestroy() {
    // Clears the pointer only while it still names this card, so destroying an older card cannot
    // unregister a newer one whose Awake has already run.
    if (ins == this) ins = nullptr;
}

void UIPanelToshowPlayerAi::Start() {
    // The read-out is drawn once here as well: otherwise the card would show the template's
    // value until the stored energy first changes.
    tmpDianNumber = FenAllData::ShowNumberToDian();
    ShowDian(tmpDianNumber);
    // The large picture's button starts hidden, and UnlockStep is what reveals it.
    CW::SetShown(ShowBigImage, false);
    using P = UIPanelToshowPlayerAi;
    // A template without one of these buttons just leaves that action unbound, since an empty
    // reference is skipped.
    auto bind = [this](const Engine::Ref<Engine::Button>& button, void (P::*method)()) {
        if (button) button->onClick().AddListener(Delegate<void()>::Bind(this, method));
    };
    bind(CanGoShow, &P::GoUnlock);
    bind(ShowBigImage, &P::OpenBig);
    bind(ShowToxiaoXi, &P::GoToXiaoXi);
    bind(GoBick, &P::GoClose);
    bind(BickBigImage, &P::CloseBig);
    // Saved once, before any refill moves the area, so that CanGoBickToShow can offset from a
    // fixed base.
    if (dongxis) dongxisPosition = dongxis->rectTransform()->anchoredPosition();
}

// Without a world or a tagged canvas the result is 0, which CanGoBickToShow treats like a short
// screen because 0 is below 1300.
float UIPanelToshowPlayerAi::CanvasHeight() const {
    Engine::World* world = gameObject() ? gameObject()->world() : nullptr;
    Engine::GameObject* root = world ? world->FindWithTag("Canvas") : nullptr;
    return root ? root->rectTransform()->rect().height : 0;
}

void UIPanelToshowPlayerAi::CanGoBickToShow(int IDOne, int IDTwo_, int type_, ceshisMain* hub) {
    if (OutWaiManager::ins)
        OutWaiManager::ins->CanGoAddDaDian(
            "gt_ad_button_show",
            "{\"ad_type\":\"激励视频\",\"ad_position_type\":\"点击_点击展示\"}");
    // The card is reused, so the unlock button that UnlockStep hid and disabled for an earlier
    // character has to be restored here.
    CW::SetShown(CanGoShow, true);
    if (CanGoShow) CanGoShow->SetInteractable(true);
    IDONE = IDOne;
    IDTwo = IDTwo_;
    type = type_;
    tmpCeShiMEn = hub;
    if (CanvasHeight() < 1300) {
        if (xiangges) xiangges->rectTransform()->SetSizeDelta({650, 140});
        if (dongxis) {
            dongxis->rectTransform()->SetSizeDelta({650, 140});
            // The shift starts from the saved position, not the current one, so opening the card
            // repeatedly does not add up: a saved y of -200 gives -120 every time.
            dongxis->rectTransform()->SetAnchoredPosition(
                {dongxisPosition.x, dongxisPosition.y + 80});
        }
    }
    // The slide, the trace and shown_ come before the profile lookup, so a character without a
    // record still gets an open card that can be closed and traced as hidden.
    Engine::Tweens::LocalMove(rectTransform(), {0, 0, 0}, 0.5f);
    CW::TracePanel(kTemplate, "shown", IDONE);
    shown_ = true;

    const LevelConfig* profile = nullptr;
    if (gameMain)
        if (auto it = gameMain->tmpAllAIData.find(IDOne);
            it != gameMain->tmpAllAIData.end() && it->second)
            profile = it->second.get();
    if (!profile) {
        Engine::Log::Error("UIPanelToshowPlayerAi: character " + std::to_string(IDOne) +
                           " has no profile record (Config/AiShowLook/PlayerShow_" +
                           std::to_string(IDOne) + "); the card shows no profile");
        return;
    }
    // The hidden pictures receive their sprites now as well, so UnlockStep only has to show them
    // and swap the blurred background for the clear one.
    if (beijing) beijing->SetSprite(profile->AIbeijingmohu);
    if (hand) hand->SetSprite(profile->AIhand);
    if (XingBie) XingBie->SetSprite(profile->AIxingbie);
    if (Xingge) Xingge->SetSprite(profile->AIxingge);
    CW::SetShown(Xingge, false);
    if (CanGoShowBig) CanGoShowBig->SetSprite(profile->AIbeijingBig);
    CW::SetShown(CanGoShowBig, false);
    if (Dongxi) Dongxi->SetSprite(profile->AIdongxi);
    CW::SetShown(Dongxi, false);
    if (Name) Name->SetText(profile->Name);
    if (NumberToQq) NumberToQq->SetText("(" + profile->ZHANGHAO + ")");
    if (Number) Number->SetText(std::to_string(profile->AINianLing));
    // Must stay last: UnlockStep undoes the locked look set above and works on IDONE, which has to
    // be this character by then.
    if (FenAllData::ShowNumber(IDOne) == 1) UnlockStep();
}

void UIPanelToshowPlayerAi::GoUnlock() {
    OutWaiManager* gateway = OutWaiManager::ins;
    if (gateway && gateway->tmpbool) {
        gateway->CanGoAddDaDian(
            "gt_ad_button_click",
            "{\"ad_type\":\"激励视频\",\"ad_position_type\":\"点击_资料展示\"}");
        // The unlock happens only when the gateway runs this continuation; the click itself
        // changes nothing on the card.
        gateway->CanGoPlayer(Delegate<void()>::Bind(this, &UIPanelToshowPlayerAi::UnlockStep),
                             "加载资料");
        return;
    }
    if (UICanGoShowGuangGao::ins) UICanGoShowGuangGao::ins->CanGoShow();
    if (gateway) gateway->CanAddLoadAD();
}

// Reached from the video's continuation and directly from CanGoBickToShow, so it takes the
// character from IDONE and looks the record up again. If there is none, the background keeps its
// sprite.
void UIPanelToshowPlayerAi::UnlockStep() {
    FenAllData::ChangeMyDataNumber(IDONE);
    FenAllData::ChangeAgainImageToAI(IDONE, 0, 1);
    CW::SetShown(ShowBigImage, true);
    const LevelConfig* profile = nullptr;
    if (gameMain)
        if (auto it = gameMain->tmpAllAIData.find(IDONE);
            it != gameMain->tmpAllAIData.end() && it->second)
            profile = it->second.get();
    if (beijing && profile) beijing->SetSprite(profile->AIbeijing);
    CW::SetShown(Xingge, true);
    CW::SetShown(CanGoShowBig, true);
    CW::SetShown(Dongxi, true);
    CW::SetShown(CanGoShow, false);
    if (CanGoShow) CanGoShow->SetInteractable(false);
    // The delegate is built afresh, so the removal relies on delegates with the same object and
    // method comparing equal.
    if (OutWaiManager::ins)
        OutWaiManager::ins->tmpGoPlaye.Remove(
            Delegate<void()>::Bind(this, &UIPanelToshowPlayerAi::UnlockStep));
}

Engine::RectTransform* UIPanelToshowPlayerAi::BigView() const {
    if (BickBigImage) return BickBigImage->rectTransform();
    return CanGoShowBig ? CanGoShowBig->rectTransform() : nullptr;
}

void UIPanelToshowPlayerAi::OpenBig() {
    if (Engine::RectTransform* view = BigView()) Engine::Tweens::LocalMove(view, {0, 0, 0}, 0.5f);
}

void UIPanelToshowPlayerAi::CloseBig() {
    if (Engine::RectTransform* view = BigView()) Engine::Tweens::LocalMove(view, {800, 0, 0}, 0.5f);
}

void UIPanelToshowPlayerAi::SlideOut() {
    Engine::Tweens::LocalMove(rectTransform(), {800, 0, 0}, 0.5f);
    // Only a card that was shown writes the trace, so a second SlideOut moves it again without
    // reporting "hidden" twice.
    if (shown_) CW::TracePanel(kTemplate, "hidden", IDONE);
    shown_ = false;
}

void UIPanelToshowPlayerAi::GoClose() {
    CW::SetShown(ShowBigImage, false);
    SlideOut();
}

// Tries the cases in order: from the friend list to an existing conversation, from a conversation
// back to itself, from a conversation to another one, and finally the not-a-friend notice.
void UIPanelToshowPlayerAi::GoToXiaoXi() {
    Engine::World* world = gameObject()->world();
    UI_SpeakToPlay* target = CW::FindConversation(world, IDONE);
    Engine::Ref<UIPanelToshowPlayerAi> self(this);
    if (type == 2 && gameMain && gameMain->tmpAllData.count(IDONE) != 0 && target) {
        Engine::Ref<ceshisMain> hub = tmpCeShiMEn;
        // The card and the hub leave only once the conversation has arrived. Half a second passes
        // in between, so both are held as references and checked again.
        Engine::Tweens::LocalMove(target->rectTransform(), {0, 0, 0}, 0.5f)
            .OnComplete(Delegate<void()>([self, hub] {
                if (UIPanelToshowPlayerAi* card = self.Get()) card->SlideOut();
                if (UImain* h = hub.Get())
                    Engine::Tweens::LocalMove(h->rectTransform(), {773, 0, 0}, 0.5f);
            }));
        return;
    }
    // The card was opened from this character's own conversation, so closing the card is enough.
    if (type == 1 && IDONE == IDTwo) {
        SlideOut();
        return;
    }
    if (type == 1 && target) {
        // Copied before the tween, because a refill of the card during the slide would change
        // IDTwo and the wrong conversation would be moved away.
        const int from = IDTwo;
        Engine::Tweens::LocalMove(target->rectTransform(), {0, 0, 0}, 0.5f)
            .OnComplete(Delegate<void()>([self, from] {
                UIPanelToshowPlayerAi* card = self.Get();
                if (!card) return;
                card->SlideOut();
                if (UI_SpeakToPlay* old = CW::FindConversation(card->gameObject()->world(), from))
                    Engine::Tweens::LocalMove(old->rectTransform(), {773, 0, 0}, 0.5f);
            }));
        return;
    }
    // Type 1 gets here when another character has no conversation, type 2 when the script or the
    // conversation is missing.
    if (!UIToSpeak::ins) {
        Engine::Log::Error("UIPanelToshowPlayerAi: character " + std::to_string(IDONE) +
                           " has no conversation and there is no notification banner to say so");
        return;
    }
    UIToSpeak::ins->CanGoShow(IDONE, IDTwo);
    if (UIToSpeak::ins->TmpCanGo) UIToSpeak::ins->TmpCanGo->SetInteractable(false);
    UIToSpeak::ins->SetText(kNotFriend);
}

void UIPanelToshowPlayerAi::Update() {
    const int energy = FenAllData::ShowNumberToDian();
    if (energy == tmpDianNumber) return;
    ShowDian(energy);
    tmpDianNumber = energy;
}

void UIPanelToshowPlayerAi::ShowDian(int energy) {
    if (ChangeDian) ChangeDian->SetText(std::to_string(energy) + "%");
    if (tmpSeeDian) {
        // The color follows the fill just set: energy 15 fills 0.15 and turns red, while exactly
        // 20 fills 0.2 and stays white.
        tmpSeeDian->SetFillAmount(energy / 100.0f);
        tmpSeeDian->SetColor(tmpSeeDian->fillAmount() < 0.2f ? Engine::Color(1, 0, 0, 1)
                                                             : Engine::Color::White());
    }
}
