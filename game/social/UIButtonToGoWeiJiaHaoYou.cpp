/*
 * Turns a pending friend request into a contact by way of a rewarded video. A tap on the add
 * button asks the ad gateway to play, handing it CanGoSeeMyDataAddPlayer as the continuation, and
 * only that continuation touches the hub. While no video is ready the hub is left alone, so the
 * player can simply tap again later.
 */
#include "game/social/UIButtonToGoWeiJiaHaoYou.h"

#include <string>

#include "OrinBasic/XDebug/XDebug.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/UICanGoShowGuangGao.h"
#include "game/core/PlayerNumberConfig.h"
#include "game/social/ceshisMain.h"

using Call = Engine::Delegate<void()>;

void UIButtonToGoWeiJiaHaoYou::Start() {
    if (MyDate) {
        if (Hand) Hand->SetSprite(MyDate->tmpAiHandSpr);
        if (Name) Name->SetText(MyDate->tmpAiName);
    }
    if (Hands) Hands->onClick().AddListener(Call::Bind(this, &UIButtonToGoWeiJiaHaoYou::OnAvatar));
    if (GoAdd) GoAdd->onClick().AddListener(Call::Bind(this, &UIButtonToGoWeiJiaHaoYou::CanGoaDD));
}

void UIButtonToGoWeiJiaHaoYou::OnAvatar() {
    Engine::Log::Error("还没做");
}

void UIButtonToGoWeiJiaHaoYou::CanGoaDD() {
    OutWaiManager* gateway = OutWaiManager::ins;
    // False for a missing gateway as well, which is why the ready branch may use `gateway`
    // unchecked while the fallback has to test it again.
    const bool ready = gateway && gateway->tmpbool;
    OrinBasic::XDebug::Log(std::string("11111111111111111111111111111111") +
                           (ready ? "True" : "False"));
    if (ready) {
        gateway->CanGoPlayer(Call::Bind(this, &UIButtonToGoWeiJiaHaoYou::CanGoSeeMyDataAddPlayer),
                             kLabel);
        return;
    }
    if (UICanGoShowGuangGao::ins) UICanGoShowGuangGao::ins->CanGoShow();
    if (gateway) gateway->CanAddLoadAD();
}

void UIButtonToGoWeiJiaHaoYou::CanGoSeeMyDataAddPlayer() {
    if (ceshisMain* hub = tmpMyFather.Get(); hub && MyDate) hub->AddLoadOneLeves(MyDate->AiID);
    // The delegate is rebuilt from the same object and method as in CanGoaDD; keep the two Bind
    // calls alike, since Remove has only this value to find the entry by.
    if (OutWaiManager::ins)
        OutWaiManager::ins->tmpGoPlaye.Remove(
            Call::Bind(this, &UIButtonToGoWeiJiaHaoYou::CanGoSeeMyDataAddPlayer));
}
