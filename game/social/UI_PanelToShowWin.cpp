/*
 * Shows the result of a finished chapter and carries out the player's choice. Show stores the end
 * node, works out whether the story is over and sets the captions; it reads `ID` and
 * CanSHowGuangGao, so both have to be set before it runs. GoPlayGame then leads to EndStory,
 * straight to GoNext, or to GoNext by way of a rewarded video, while GoBickPlay restarts the
 * chapter. The ways out end by deactivating the object, and OnDisable writes the "hidden" trace.
 */
#include "game/social/UI_PanelToShowWin.h"

#include <nlohmann/json.hpp>

#include "InformationCollection/ICMgr.h"
#include "engine/core/Delegate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/UICanGoShowGuangGao.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/GameMain.h"

void UI_PanelToShowWin::Start() {
    if (OneGoPlayGame)
        OneGoPlayGame->onClick().AddListener(
            Engine::Delegate<void()>::Bind(this, &UI_PanelToShowWin::GoPlayGame));
    if (GoBick)
        GoBick->onClick().AddListener(
            Engine::Delegate<void()>::Bind(this, &UI_PanelToShowWin::GoBickPlay));
}

void UI_PanelToShowWin::OnDisable() {
    // The flag pairs each "hidden" line with an earlier Show; a panel that is disabled without
    // having been shown writes nothing.
    if (!shown_) return;
    shown_ = false;
    ConversationWidgets::TracePanel(kTemplate, "hidden", ID);
}

void UI_PanelToShowWin::Win() {
    if (tmpShow) tmpShow->SetSprite(TwoImageToWin);
}

void UI_PanelToShowWin::NoWin() {
    if (tmpShow) tmpShow->SetSprite(OneImage);
}

void UI_PanelToShowWin::CanGoshOWgoBuck(int One, int Two, int Three) {
    Show("CanGoshOWgoBuck", One, Two, Three, true);
}

void UI_PanelToShowWin::CanGosHOW(int One, int Two, int Three) {
    Show("CanGosHOW", One, Two, Three, false);
}

void UI_PanelToShowWin::Show(const char* op, int One, int Two, int Three, bool replay) {
    gameObject()->SetActive(true);
    tmpLeves = One;
    tmpGoSpeakOne = Two;
    tmpGoSpeakTwo = Three;
    ConversationWidgets::SetShown(GoBick, replay);
    const UI_SpeakToPlay* screen = ConversationWidgets::FindConversation(gameObject()->world(), ID);
    // Chapters count from 0: of 5 chapters, One = 4 gives 5 >= 5 and ends the story, One = 3 does
    // not. Without a screen or its data the story counts as going on.
    storyOver_ = screen && screen->tmpAllData && One + 1 >= screen->tmpAllData->ChapterCount();
    if (NextLabel) NextLabel->SetText(storyOver_ ? kStoryOver : kNextChapter);
    if (storyOver_) {
        // Only the end of the story touches the advert mark and the free text here; otherwise they
        // keep the state they had before the call.
        ConversationWidgets::SetShown(GuanggAO, false);
        ConversationWidgets::SetShown(TmpCanShowGo, false);
    }
    if (ReplayLabel) ReplayLabel->SetText(CanSHowGuangGao ? kReplayFree : kReplay);
    shown_ = true;
    nlohmann::json line{{"name", kTemplate}, {"state", "shown"},        {"ai", ID},
                        {"op", op},          {"win", !CanSHowGuangGao}, {"chapter", One},
                        {"section", Two},    {"node", Three},           {"last", storyOver_}};
    Engine::Trace::Emit("panel", std::move(line));
}

void UI_PanelToShowWin::GoPlayGame() {
    // Tested before the advert flag, so the last chapter asks for no video even when
    // CanSHowGuangGao is set.
    if (storyOver_) {
        EndStory();
        return;
    }
    if (!CanSHowGuangGao) {
        GoNext();
        return;
    }
    OutWaiManager* gateway = OutWaiManager::ins;
    if (gateway && gateway->tmpbool) {
        gateway->CanGoPlayer(Engine::Delegate<void()>::Bind(this, &UI_PanelToShowWin::GoNext),
                             "下一关");
        return;
    }
    // With no video to play the panel stays open, so the player can tap again after the load
    // requested here.
    if (UICanGoShowGuangGao::ins) UICanGoShowGuangGao::ins->CanGoShow();
    if (gateway) gateway->CanAddLoadAD();
}

// The screen is looked up by `ID` at each use. On null the callers skip their work on the screen
// but still hide the panel.
UI_SpeakToPlay* UI_PanelToShowWin::Conversation(std::string_view what) const {
    UI_SpeakToPlay* screen = ConversationWidgets::FindConversation(gameObject()->world(), ID);
    if (!screen)
        Engine::Log::Error("UI_PanelToShowWin: character " + std::to_string(ID) +
                           " has no conversation screen for " + std::string(what) +
                           "; the panel only hides");
    return screen;
}

void UI_PanelToShowWin::GoNext() {
    if (UI_SpeakToPlay* screen = Conversation("the next chapter"))
        screen->CanGoNext(ID, tmpLeves, tmpGoSpeakOne, tmpGoSpeakTwo, -1);
    gameObject()->SetActive(false);
    // Takes GoNext out of the gateway's continuation, so that a video played later for something
    // else does not advance this chapter again.
    if (OutWaiManager::ins)
        OutWaiManager::ins->tmpGoPlaye.Remove(
            Engine::Delegate<void()>::Bind(this, &UI_PanelToShowWin::GoNext));
}

void UI_PanelToShowWin::EndStory() {
    if (UI_SpeakToPlay* screen = Conversation("the story's end")) {
        // The end node is recorded before GoBacks leaves the conversation.
        screen->CanGoNext(ID, tmpLeves, tmpGoSpeakOne, tmpGoSpeakTwo, -1);
        screen->GoBacks();
    }
    gameObject()->SetActive(false);
}

void UI_PanelToShowWin::GoBickPlay() {
    GameMain* game = gameMain ? gameMain : GameMain::Ins;
    if (game && game->ICMgr)
        game->ICMgr->SendEvent("gameAgain", InformationCollection::IcSdkEnum::Umeng);
    if (UI_SpeakToPlay* screen = Conversation("the replay")) {
        // The replay is marked before the chapter is loaded again. The chapter number comes from
        // the screen, not from the position Show stored.
        screen->MarkReplay();
        screen->AddSpeakLoadingToAis(screen->tmpLeves, 0, 0, "", 0);
    }
    gameObject()->SetActive(false);
}
