#include "app/AutoplayHub.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/conversation/OpenConversationScreen.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/SaveText.h"

namespace OrinChat {
namespace {

std::vector<int> Ids(const std::optional<std::string>& list) {
    std::vector<int> ids;
    if (!list || list->empty()) return ids;
    for (const std::string& part : SaveText::Split(*list, '|'))
        if (std::optional<int> id = SaveText::ParseInt(part)) ids.push_back(*id);
    return ids;
}

const PlayerNumberConfig* Script(GameMain& game, int id) {
    if (auto it = game.tmpAllData.find(id); it != game.tmpAllData.end() && it->second)
        return it->second.get();
    return game.CanGoLevelsLoad(id);
}

void Collect(Engine::GameObject* object, int id, UI_SpeakToPlay*& found) {
    if (found || object->destroyPending()) return;
    if (auto* screen = object->GetComponent<UI_SpeakToPlay>(); screen && screen->AiID() == id) {
        found = screen;
        return;
    }
    for (size_t i = 0; i < object->childCount(); ++i)
        Collect(object->GetChild(i), id, found);
}

}  // namespace

const std::vector<int>& AutoplayHub::StartCharacters() {
    static const std::vector<int> ids = {1, 2, 7, 8};
    return ids;
}

std::vector<int> AutoplayHub::OpenListed(GameMain& game) {
    std::vector<int> listed = Ids(FenAllData::CanShowAllAiNameToPPf());
    if (listed.empty()) {
        for (int id : StartCharacters())
            if (const PlayerNumberConfig* script = Script(game, id))
                FenAllData::AddAiToSpeak(id, script->tmpAiKey, script->ChapterCount());
        listed = Ids(FenAllData::CanShowAllAiNameToPPf());
    }
    std::vector<int> opened;
    for (int id : listed) {
        const PlayerNumberConfig* script = Script(game, id);
        if (script && OpenConversationScreen(game, *script, nullptr, nullptr, false))
            opened.push_back(id);
    }
    return opened;
}

bool AutoplayHub::Add(GameMain& game, int id) {
    if (Screen(id)) return true;
    const PlayerNumberConfig* script = Script(game, id);
    if (!script) return false;
    std::vector<int> listed = Ids(FenAllData::CanShowAllAiNameToPPf());
    if (std::find(listed.begin(), listed.end(), id) == listed.end())
        FenAllData::AddAiToSpeak(id, script->tmpAiKey, script->ChapterCount());
    return OpenConversationScreen(game, *script, nullptr, nullptr, false) != nullptr;
}

std::vector<int> AutoplayHub::Pending() {
    return Ids(FenAllData::NoCanShowAllAiNameToPPf());
}

bool AutoplayHub::AcceptPending(GameMain& game, int id) {
    FenAllData::NoChangerAiSpreak(id);
    return Add(game, id);
}

void AutoplayHub::LeaveChapterEnd(UI_SpeakToPlay& screen, int chapter, int section, int node) {
    screen.CanGoNext(screen.AiID(), chapter, section, node, -1);
}

UI_SpeakToPlay* AutoplayHub::Screen(int id) {
    Engine::World* world = GameMain::Ins ? GameMain::Ins->gameObject()->world() : nullptr;
    UI_SpeakToPlay* found = nullptr;
    if (world)
        for (const auto& root : world->roots())
            Collect(root.get(), id, found);
    return found;
}

}  // namespace OrinChat
