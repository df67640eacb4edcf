/*
 * Opens a character's conversation screen and slides it into view. The overload taking an id finds
 * or loads the script and passes it to the overload taking a script, which creates the screen,
 * parks it to the right and fills in its links. SlideConversationIn can follow at once or be
 * called later on the parked screen. Every failure is logged and returns null before any screen is
 * set up.
 */
#include "game/conversation/OpenConversationScreen.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/Define.h"
#include "game/core/GameMain.h"
#include "game/social/UIButtonToGo.h"
#include "game/social/ceshisMain.h"

UI_SpeakToPlay* OpenConversationScreen(GameMain& gameMain, const PlayerNumberConfig& script,
                                       ceshisMain* hub, UIButtonToGo* listItem, bool slideIn) {
    if (!gameMain.UIMgr) {
        Engine::Log::Error("OpenConversationScreen: the game has no UI manager yet");
        return nullptr;
    }
    auto* screen = gameMain.UIMgr->CreateUIByPath<UI_SpeakToPlay>(Define::UIToSpeak, false);
    if (!screen) {
        Engine::Log::Error(std::string("OpenConversationScreen: template '") + Define::UIToSpeak +
                           "' did not open as a UI_SpeakToPlay screen");
        return nullptr;
    }
    screen->rectTransform()->SetLocalPosition({773, 0, 0});
    // The screen is given the script's address, so the script has to outlive the screen.
    screen->tmpAllData = &script;
    screen->tmpCeshiMain = hub;
    screen->tmpMyButton = listItem;
    screen->ShowMeToO = false;
    if (slideIn) SlideConversationIn(*screen);
    return screen;
}

UI_SpeakToPlay* OpenConversationScreen(GameMain& gameMain, int ai, bool slideIn) {
    auto loaded = gameMain.tmpAllData.find(ai);
    // An entry that exists but holds null counts as not loaded and goes through the loader too.
    const PlayerNumberConfig* script = loaded != gameMain.tmpAllData.end() && loaded->second
                                           ? loaded->second.get()
                                           : gameMain.CanGoLevelsLoad(ai);
    if (!script) {
        Engine::Log::Error("OpenConversationScreen: no script for character " + std::to_string(ai) +
                           " (Config/AllAi/PlayerAi_" + std::to_string(ai) + ")");
        return nullptr;
    }
    return OpenConversationScreen(
        gameMain, *script, dynamic_cast<ceshisMain*>(gameMain.tmpADDpLAYCeShi), nullptr, slideIn);
}

void SlideConversationIn(UI_SpeakToPlay& screen) {
    Engine::Tweens::LocalMove(screen.rectTransform(), {0, 0, 0}, 0.5f);
    // The hub ends 773 to the left, the same distance the screen was parked to the right. A screen
    // opened without a hub slides in alone.
    if (ceshisMain* hub = screen.tmpCeshiMain.Get())
        Engine::Tweens::LocalMove(hub->rectTransform(), {-773, 0, 0}, 0.5f);
    screen.ShowMeToO = true;
}
