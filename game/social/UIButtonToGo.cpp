/*
 * Runs one row of the messages list from start to first tap. Start builds the character's
 * conversation screen, keeps it in `tmp` and files it in the hub's map under the character id,
 * then fills the row from the script. GoSpeak reads that same `tmp` to find the screen to slide
 * in, so the script, the hub and `gameMain` have to be in place before Start runs.
 */
#include "game/social/UIButtonToGo.h"

#include <string>

#include "engine/anim/TweenHandle.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Delegate.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/OpenConversationScreen.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/Define.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/social/ceshisMain.h"

int UIButtonToGo::AiID() const {
    return tmpAllData ? tmpAllData->AiID : 0;
}

UI_SpeakToPlay* UIButtonToGo::Screen() const {
    Engine::GameObject* screen = tmp.Get();
    return screen ? screen->GetComponent<UI_SpeakToPlay>() : nullptr;
}

void UIButtonToGo::Start() {
    // Hidden ahead of the script check, so a row without a script shows no unread badge either.
    ConversationWidgets::SetShown(tmpToShow, false);
    if (!tmpAllData || !gameMain) {
        Engine::Log::Error(
            "hub messages item: no script was set (tmpAllData); the hub sets it when it creates "
            "the item");
        return;
    }
    ceshisMain* hub = tmpCeshiMain.Get();
    // A null result leaves `tmp` empty: the row is still filled in, but a later tap finds no
    // screen to slide.
    if (UI_SpeakToPlay* screen = OpenConversationScreen(*gameMain, *tmpAllData, hub, this, false)) {
        tmp = screen->gameObject();
        if (hub) hub->tmpAllSpeakToPlayer[AiID()] = screen;
    }
    if (CanGo)
        CanGo->onClick().AddListener(Engine::Delegate<void()>::Bind(this, &UIButtonToGo::GoSpeak));
    if (tmpAiHand) tmpAiHand->SetSprite(tmpAllData->tmpAiHandSpr);
    if (ToName) ToName->SetText(tmpAllData->tmpAiName);
    if (DownShow) DownShow->SetText(ConversationWidgets::ReplaceLineBreaks(tmpAllData->tmpCanShow));
    CanGoShowHands();
}

void UIButtonToGo::CanGoShowHands() {
    const int ai = AiID();
    if ((ai != 1 && ai != 3) || FenAllData::ShowHandStatick(ai) != 0 || !tmpImageHandsToGoPlay)
        return;
    tmpImageHandsToGoPlay->gameObject()->SetActive(true);
    Engine::RectTransform* r = tmpImageHandsToGoPlay->rectTransform();
    // Both tweens last 0.8 seconds, loop endlessly (-1) and restart from their first value, so
    // movement and scaling stay in step.
    Engine::Tweens::LocalMoveY(r, -35, 0.8f).SetLoops(-1, Engine::LoopType::Restart);
    Engine::Tweens::ScaleY(r, 0.8f, 0.8f).SetLoops(-1, Engine::LoopType::Restart);
}

void UIButtonToGo::GoSpeak() {
    // Stored before the screen lookup: state 1 fails the `!= 0` test in CanGoShowHands, so the
    // hand stays away in later sessions even if no screen opens.
    FenAllData::ChangeHandDoing(AiID(), 1);
    ConversationWidgets::SetShown(tmpImageHandsToGoPlay, false);
    UI_SpeakToPlay* screen = Screen();
    if (!screen) return;
    SlideConversationIn(*screen);
    ConversationWidgets::TracePanel(Define::UIToSpeak, "shown", AiID());
}
