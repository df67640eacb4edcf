/*
 * Shows the stored energy and refills it through a rewarded video. Update polls the store each
 * frame, so code that changes energy need not notify the panel. GoSeeAD passes AddDian to the
 * gateway, and AddDian closes the panel and credits the energy. `shown_` records which way the
 * panel last slid, so that trace lines mark real changes only.
 */
#include "game/social/UIPanelGoDian.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/UICanGoShowGuangGao.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/PlayConfig.h"

UIPanelGoDian* UIPanelGoDian::ins = nullptr;

void UIPanelGoDian::Awake() {
    UImain::Awake();
    ins = this;
}

void UIPanelGoDian::OnDestroy() {
    // The check keeps an older panel's destruction from clearing the pointer of one created after
    // it.
    if (ins == this) ins = nullptr;
}

void UIPanelGoDian::Start() {
    ShowDian();
    if (OnBick)
        OnBick->onClick().AddListener(
            Engine::Delegate<void()>::Bind(this, &UIPanelGoDian::GoClose));
    if (GoADToSee)
        GoADToSee->onClick().AddListener(
            Engine::Delegate<void()>::Bind(this, &UIPanelGoDian::GoSeeAD));
}

void UIPanelGoDian::Update() {
    const int energy = FenAllData::ShowNumberToDian();
    // The widget is compared as well as the value, so a replaced `Dian` text is written even at
    // unchanged energy. `writtenIn_` starts empty, which makes the first frame with a text write
    // too.
    if (Dian.Get() == writtenIn_ && energy == writtenDian_) return;
    ShowDian();
    writtenIn_ = Dian;
    writtenDian_ = energy;
}

void UIPanelGoDian::ShowDian() {
    if (Dian) Dian->SetText(std::to_string(FenAllData::ShowNumberToDian()) + "%");
}

void UIPanelGoDian::CanGoshOW() {
    if (OutWaiManager::ins)
        OutWaiManager::ins->CanGoAddDaDian(
            "gt_ad_button_show",
            "{\"ad_type\":\"激励视频\",\"ad_position_type\":\"点击_点击电量回复\"}");
    Engine::Tweens::LocalMove(rectTransform(), {0, 0, 0}, 0.3f);
    // A second call while the panel is in starts the slide again but adds no second trace line.
    if (!shown_) ConversationWidgets::TracePanel(kTemplate, "shown");
    shown_ = true;
}

void UIPanelGoDian::SlideOut() {
    Engine::Tweens::LocalMove(rectTransform(), {800, 0, 0}, 0.3f);
    if (shown_) ConversationWidgets::TracePanel(kTemplate, "hidden");
    shown_ = false;
}

void UIPanelGoDian::GoClose() {
    ShowDian();
    SlideOut();
}

void UIPanelGoDian::GoSeeAD() {
    OutWaiManager* gateway = OutWaiManager::ins;
    if (gateway && gateway->tmpbool) {
        gateway->CanGoAddDaDian("gt_get_item", "{\"lev\":0,}");
        gateway->CanGoAddDaDian(
            "gt_ad_button_click",
            "{\"lev\":1,\"ad_type\":\"激励视频\",\"ad_position_type\":\"点击_加电量\"}");
        gateway->CanGoPlayer(Engine::Delegate<void()>::Bind(this, &UIPanelGoDian::AddDian),
                             "加电量");
        return;
    }
    if (UICanGoShowGuangGao::ins) UICanGoShowGuangGao::ins->CanGoShow();
    if (gateway) gateway->CanAddLoadAD();
}

void UIPanelGoDian::AddDian() {
    SlideOut();
    // Without a player configuration the amount is 0. The read-out needs no call here, because
    // Update notices the new value.
    const int dians = gameMain && gameMain->tmpME ? gameMain->tmpME->Dians : 0;
    FenAllData::ChangeDianNumber(dians);
    if (OutWaiManager::ins)
        OutWaiManager::ins->tmpGoPlaye.Remove(
            Engine::Delegate<void()>::Bind(this, &UIPanelGoDian::AddDian));
}
