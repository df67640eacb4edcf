/*
 * Offers a video in exchange for one locked picture and carries out the unlock. The opener fills
 * in the character and picture ids and calls CanGoShow; a tap on the video button then hands
 * CanSeeImage to the ad gateway as its callback, or falls back to a toast and an ad load.
 * CanSeeImage writes the save store first and then updates the live album cell, if there is one.
 * That path and dismissal both end in Shrink, whose tween finishes in OnShrunk, where the object
 * is switched off.
 */
#include "game/social/UI_CanShowFujinGuangGao.h"

#include "InformationCollection/ICMgr.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/UICanGoShowGuangGao.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/PlayImageConfig.h"
#include "game/social/UI_ImageShowDowSune.h"
#include "game/social/UI_ImageShowDown.h"

namespace CW = ConversationWidgets;

namespace {
constexpr const char* kName = "UI_CanShowFujinGuangGao";
}

void UI_CanShowFujinGuangGao::Reflect(Engine::TypeBuilder<UI_CanShowFujinGuangGao>& t) {
    t.Name("UI_CanShowFujinGuangGao")
        .Base<UImain>()
        .Field("TmpToShwo", &UI_CanShowFujinGuangGao::TmpToShwo)
        .Field("OneToGuangGao", &UI_CanShowFujinGuangGao::OneToGuangGao)
        .Field("TwoToDis", &UI_CanShowFujinGuangGao::TwoToDis)
        .Field("IDTiAi", &UI_CanShowFujinGuangGao::IDTiAi)
        .Field("ImageID", &UI_CanShowFujinGuangGao::ImageID)
        .Field("ToUILeveID", &UI_CanShowFujinGuangGao::ToUILeveID);
}

void UI_CanShowFujinGuangGao::Start() {
    if (TwoToDis)
        TwoToDis->onClick().AddListener(
            Engine::Delegate<void()>::Bind(this, &UI_CanShowFujinGuangGao::CanGoDis));
    if (OneToGuangGao)
        OneToGuangGao->onClick().AddListener(
            Engine::Delegate<void()>::Bind(this, &UI_CanShowFujinGuangGao::CanGoGuangGao));
}

void UI_CanShowFujinGuangGao::CanGoShow() {
    if (TmpToShwo) Engine::Tweens::Scale(TmpToShwo->rectTransform(), {1, 1, 1}, 0.5f);
    CW::TracePanel(kName, "shown", IDTiAi);
}

void UI_CanShowFujinGuangGao::CanGoGuangGao() {
    if (gameMain && gameMain->ICMgr)
        gameMain->ICMgr->SendEvent("RewardVideo_Photo_success",
                                   InformationCollection::IcSdkEnum::Umeng);
    OutWaiManager* gateway = OutWaiManager::ins;
    // The return keeps the two outcomes apart: once the gateway has the callback, neither the
    // toast nor another load is started from here.
    if (gateway && gateway->tmpbool) {
        gateway->CanGoPlayer(
            Engine::Delegate<void()>::Bind(this, &UI_CanShowFujinGuangGao::CanSeeImage),
            "资料获取");
        return;
    }
    if (UICanGoShowGuangGao::ins) UICanGoShowGuangGao::ins->CanGoShow();
    if (gateway) gateway->CanAddLoadAD();
}

void UI_CanShowFujinGuangGao::CanSeeImage() {
    const auto* sets = gameMain ? &gameMain->tmpAllAiImageNumber : nullptr;
    auto set = sets ? sets->find(IDTiAi) : decltype(sets->end()){};
    // The null test on sets comes first, so the value-initialised iterator made above is never
    // compared. An unknown character, a null set and a picture id missing from the set all land
    // here, and the panel still closes.
    if (!sets || set == sets->end() || !set->second || !set->second->Image(ImageID)) {
        Engine::Log::Error("UI_CanShowFujinGuangGao: picture " + std::to_string(ImageID) +
                           " is not in the image set of character " + std::to_string(IDTiAi) +
                           "; nothing is unlocked");
    } else {
        FenAllData::ChangeAgainImageToAI(IDTiAi, ImageID, 1);
        // The unlock is already stored at this point, so a missing album or cell costs only the
        // immediate redraw.
        UI_ImageShowDown* album = tmpShowDown.Get();
        auto cell = album ? album->tmpMEAllChirendImage.find(ImageID)
                          : decltype(album->tmpMEAllChirendImage.end()){};
        if (album && cell != album->tmpMEAllChirendImage.end() && cell->second) {
            // The blurred thumbnail's tap opens this panel, and CanShowME(1) adds its own listener
            // to the same button. Without this clearing, one tap would open both the full-size
            // view and the panel.
            if (Engine::Image* picture = cell->second->CanSeeImage.Get())
                if (auto* button = picture->gameObject()->GetComponent<Engine::Button>())
                    button->onClick().RemoveAllListeners();
            cell->second->CanShowME(1);
        }
    }
    // Takes back the callback given to CanGoPlayer, also when the picture was not found. The
    // delegate is built again from the same object and method to name the entry to remove.
    if (OutWaiManager::ins)
        OutWaiManager::ins->tmpGoPlaye.Remove(
            Engine::Delegate<void()>::Bind(this, &UI_CanShowFujinGuangGao::CanSeeImage));
    Shrink();
}

void UI_CanShowFujinGuangGao::CanGoDis() {
    Shrink();
}

void UI_CanShowFujinGuangGao::Shrink() {
    // Without a body there is no tween to report completion, so the final step is called directly.
    if (!TmpToShwo) {
        OnShrunk();
        return;
    }
    Engine::Tweens::Scale(TmpToShwo->rectTransform(), {0, 0, 0}, 0.5f)
        .OnComplete(Engine::Delegate<void()>::Bind(this, &UI_CanShowFujinGuangGao::OnShrunk));
}

void UI_CanShowFujinGuangGao::OnShrunk() {
    gameObject()->SetActive(false);
    CW::TracePanel(kName, "hidden", IDTiAi);
}
