/*
 * Plays the player's part outside the conversations: reads the waiting friend requests, accepts
 * one through the hub and moves on from a finished chapter. It caches no game objects; each call
 * looks them up again, so a caller must expect null or false while the hub is absent.
 */
#include "app/AutoplayHub.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/SaveText.h"
#include "game/social/UI_PanelToShowWin.h"
#include "game/social/ceshisMain.h"

namespace OrinChat {
namespace {

// Keeps list order and duplicates and skips parts that do not parse, so "7||12" split at '|' gives
// 7 and 12. An absent list and an empty one both give no ids.
std::vector<int> Ids(const std::optional<std::string>& list) {
    std::vector<int> ids;
    if (!list || list->empty()) return ids;
    for (const std::string& part : SaveText::Split(*list, '|'))
        if (std::optional<int> id = SaveText::ParseInt(part)) ids.push_back(*id);
    return ids;
}

}  // namespace

const std::vector<int>& AutoplayHub::StartCharacters() {
    static const std::vector<int> ids = {1, 2, 7, 8};
    return ids;
}

ceshisMain* AutoplayHub::Hub(GameMain& game) {
    return dynamic_cast<ceshisMain*>(game.tmpADDpLAYCeShi);
}

std::vector<int> AutoplayHub::Pending() {
    return Ids(FenAllData::NoCanShowAllAiNameToPPf());
}

// The id is not checked against Pending(), and true means only that the hub was asked to add the
// character.
bool AutoplayHub::AcceptPending(GameMain& game, int id) {
    ceshisMain* hub = Hub(game);
    if (!hub) {
        Engine::Log::Error("autoplay: no hub to accept the friend request of character " +
                           std::to_string(id));
        return false;
    }
    hub->AddLoadOneLeves(id);
    return true;
}

void AutoplayHub::LeaveChapterEnd(UI_SpeakToPlay& screen) {
    // Every video is taken, so the next-chapter button always goes on.
    if (UI_PanelToShowWin* panel = screen.tmpQsButtonxinxissss2.Get()) panel->GoNext();
}

// The null test comes first because gameObject() must not be called through a null GameMain::Ins.
UI_SpeakToPlay* AutoplayHub::Screen(int id) {
    return ConversationWidgets::FindConversation(
        GameMain::Ins ? GameMain::Ins->gameObject()->world() : nullptr, id);
}

}  // namespace OrinChat
