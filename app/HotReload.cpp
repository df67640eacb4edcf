/*
 * Polls the record files under Config and swaps changed character scripts into the running game.
 * Update paces Poll, which compares a new Scan with stamps_, clears the resource cache and hands
 * each changed script file to Reload. Reload replaces the shared script, then destroys and reopens
 * that character's screens, asking FallBack for a new position when the save names a node that is
 * gone. The reply list from FallBack waits in pendingReplies_ until the trace listener added in
 * Start sees a live reply.
 */
#include "app/HotReload.h"

#include <algorithm>
#include <charconv>
#include <regex>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/conversation/OpenConversationScreen.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/SaveText.h"
#include "game/core/StoryRecords.h"
#include "game/social/UIButtonToGo.h"
#include "game/social/ceshisMain.h"

namespace OrinChat {
namespace {

std::string Pos(int chapter, std::pair<int, int> at) {
    return "(" + std::to_string(chapter) + ", " + std::to_string(at.first) + ", " +
           std::to_string(at.second) + ")";
}

// Goes depth first. An object pending destruction is skipped with its whole subtree, so a screen
// already on its way out is not rebuilt again.
void Collect(Engine::GameObject* object, std::vector<UI_SpeakToPlay*>& out) {
    if (object->destroyPending()) return;
    if (auto* screen = object->GetComponent<UI_SpeakToPlay>()) out.push_back(screen);
    for (size_t i = 0; i < object->childCount(); ++i)
        Collect(object->GetChild(i), out);
}

// The nearest node before (section, node) in reading order that the chapter has.
std::optional<std::pair<int, int>> Earlier(const GoLevelsNumber& chapter, int section, int node) {
    const int sections = static_cast<int>(chapter.allLevesSpeak.size());
    // A section past the end starts at the last existing one: section 7 of 4 starts at s = 3, and
    // as 3 is not `section`, its last node is taken.
    for (int s = std::min(section, sections - 1); s >= 0; --s) {
        const int count =
            static_cast<int>(chapter.allLevesSpeak[static_cast<size_t>(s)].allSpeakData.size());
        // In the starting section only nodes before `node` count, and the section may have shrunk:
        // node 5 of a section now 3 long gives min(4, 2) = 2. Node 0 or an empty section gives -1,
        // and the search moves one section back.
        const int last = s == section ? std::min(node - 1, count - 1) : count - 1;
        if (last >= 0) return std::pair{s, last};
    }
    return std::nullopt;
}

}  // namespace

void HotReload::Install(App& app) {
    if (app.options().headless) return;
    app.AddStartupStep("hot reload", [](App& a) {
        a.world().CreateGameObject("HotReload")->AddComponent<HotReload>();
        return true;
    });
}

// Entries read k_section_node, and k = -2 marks a jump. With "1|0_0_0|1_0_2|-2_0_5" and a section
// 0 cut to four nodes, (0, 5) is missing, Earlier gives (0, 3), and the position becomes
// "1|0_0_0|1_0_2|-2_0_3" with the replies "0_0_0|1_0_2".
std::optional<HotReload::Fallback> HotReload::FallBack(const PlayerNumberConfig& script,
                                                       const std::string& saved) {
    std::vector<std::string> parts = SaveText::Split(saved, '|');
    std::optional<int> chapterIndex = parts.empty() ? std::nullopt : SaveText::ParseInt(parts[0]);
    if (!chapterIndex) return std::nullopt;
    const GoLevelsNumber* chapter = script.Chapter(*chapterIndex);
    if (!chapter) return std::nullopt;
    std::string kept;
    for (size_t i = 1; i < parts.size(); ++i) {
        std::vector<std::string> f = SaveText::Split(parts[i], '_');
        if (f.size() != 3) return std::nullopt;
        std::optional<int> k = SaveText::ParseInt(f[0]), s = SaveText::ParseInt(f[1]),
                           n = SaveText::ParseInt(f[2]);
        if (!k || !s || !n) return std::nullopt;
        if (script.Node(*chapterIndex, *s, *n)) {
            // Jump entries live in the position only, never in the reply list.
            if (*k != -2) kept += (kept.empty() ? "" : "|") + parts[i];
            continue;
        }
        std::optional<std::pair<int, int>> to = Earlier(*chapter, *s, *n);
        // With no earlier node there is no fallback, and Reload rebuilds the screen without a
        // corrected position.
        if (!to) return std::nullopt;
        // The fallback node is answered again: a kept reply at that very node goes.
        const std::string again =
            "_" + std::to_string(to->first) + "_" + std::to_string(to->second);
        // Repeats because several replies at the end of the list may sit on the fallback node. For
        // (0, 3), "0_0_0|1_0_3" shrinks to "0_0_0". The leading underscore in `again` keeps
        // "1_10_3" from matching.
        while (!kept.empty()) {
            size_t bar = kept.rfind('|');
            std::string last = bar == std::string::npos ? kept : kept.substr(bar + 1);
            if (last.size() < again.size() ||
                last.compare(last.size() - again.size(), again.size(), again) != 0 ||
                std::count(last.begin(), last.end(), '_') != 2)
                break;
            kept = bar == std::string::npos ? std::string() : kept.substr(0, bar);
        }
        Fallback fallback;
        fallback.chapter = *chapterIndex;
        fallback.from = {*s, *n};
        fallback.to = *to;
        fallback.replies = kept;
        // The second bar is added only after a reply, so an empty list gives "1|-2_0_3" and no
        // empty entry.
        fallback.position = std::to_string(*chapterIndex) + "|" + kept + (kept.empty() ? "" : "|") +
                            "-2_" + std::to_string(to->first) + "_" + std::to_string(to->second);
        return fallback;
    }
    return std::nullopt;
}

void HotReload::Start() {
    // The baseline: without it the first poll would take every file for changed.
    stamps_ = Scan();
    lastPoll_ = Engine::Time::realtimeSinceStartup();
    // The player's reply in a corrected conversation: its reply list becomes the corrected one
    // before the reply is added to it (both in the reply's own transaction).
    traceId_ = Engine::Trace::AddListener([this](const nlohmann::json& line) {
        // The defaults let trace lines without these keys pass through as no match.
        if (line.value("ev", "") != "reply" || line.value("mode", "") != "live") return;
        auto it = pendingReplies_.find(line.value("ai", 0));
        if (it == pendingReplies_.end()) return;
        // For character 3 in chapter 1 the key is "PlayerIDLevel_3_1".
        if (Engine::KeyValueStore* store = FenAllData::Store())
            store->SetString("PlayerIDLevel_" + std::to_string(it->first) + "_" +
                                 std::to_string(it->second.first),
                             it->second.second);
        // Dropped after one use, or the next reply would reset the list and lose the one before
        // it.
        pendingReplies_.erase(it);
    });
}

void HotReload::OnDestroy() {
    // The listener captures `this`, so it must not outlive the component. An id of 0 means none is
    // registered.
    if (traceId_) Engine::Trace::RemoveListener(traceId_);
    traceId_ = 0;
}

void HotReload::Update() {
    const double now = Engine::Time::realtimeSinceStartup();
    if (now - lastPoll_ < kPollSeconds) return;
    // Counts from now, not from the missed due time, so a long frame is followed by one poll and
    // not a burst.
    lastPoll_ = now;
    Poll();
}

// Keys are paths relative to Config with forward slashes, the form ScriptCharacter matches.
std::map<std::string, HotReload::Stamp> HotReload::Scan() const {
    std::map<std::string, Stamp> stamps;
    std::error_code ec;
    const std::filesystem::path root = std::filesystem::path(Engine::Resources::Root()) / "Config";
    // The error_code overloads make a missing or unreadable folder end the walk instead of
    // throwing.
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        std::error_code e1, e2;
        auto time = it->last_write_time(e1);
        auto size = it->file_size(e2);
        // A file that vanishes between the two queries is left out, and the walk goes on.
        if (!e1 && !e2) stamps[it->path().lexically_relative(root).generic_string()] = {time, size};
    }
    return stamps;
}

void HotReload::Poll() {
    std::map<std::string, Stamp> now = Scan();
    std::vector<std::string> changed;
    for (const auto& [file, stamp] : now)
        if (auto it = stamps_.find(file); it == stamps_.end() || it->second != stamp)
            changed.push_back(file);
    // A record deleted, or replaced by a folder, a FIFO or anything else that is not a plain
    // file, is never read: what the game runs with stays as it is.
    for (const auto& [file, stamp] : stamps_) {
        if (now.count(file)) continue;
        const std::optional<int> character = ScriptCharacter(file);
        Engine::Log::Warning(
            "hot reload: Config/" + file + " was removed or is no longer a plain file; " +
            (character ? "the running script of character " + std::to_string(*character)
                       : std::string("the record as the game loaded it")) +
            " is kept; save a plain file there to load it again");
    }
    // Stored before the early return and the reloads, so a change or removal is reported once. A
    // script that fails to load is tried again only when its stamp changes again.
    stamps_ = std::move(now);
    if (changed.empty()) return;
    // Every record is read again on its next use; the open conversations of changed scripts are
    // rebuilt now.
    Engine::Resources::ClearCache();
    for (const std::string& file : changed) {
        Engine::Log::Info("hot reload: Config/" + file + " changed");
        if (std::optional<int> character = ScriptCharacter(file)) Reload(*character);
    }
}

std::optional<int> HotReload::ScriptCharacter(const std::string& file) {
    static const std::regex script("AllAi/PlayerAi_([0-9]+)\\.json");
    std::smatch m;
    if (!std::regex_match(file, m, script)) return std::nullopt;
    const std::string digits = m[1];
    int id = 0;
    // from_chars reports overflow instead of throwing: 2147483647 fits, 2147483648 ends in the
    // error branch.
    auto [last, result] = std::from_chars(digits.data(), digits.data() + digits.size(), id);
    if (result != std::errc() || last != digits.data() + digits.size()) {
        Engine::Log::Error("hot reload: Config/" + file + ": the number " + digits +
                           " is too large for a character id; the file is skipped (name it with "
                           "an id up to 2147483647)");
        return std::nullopt;
    }
    return id;
}

// Loads the new script before touching anything, so a script that does not load leaves the running
// conversation as it was.
void HotReload::Reload(int character) {
    GameMain* game = GameMain::Ins;
    if (!game) return;
    auto loaded = game->tmpAllData.find(character);
    if (loaded == game->tmpAllData.end()) return;  // loaded fresh when the character comes
    std::shared_ptr<const PlayerNumberConfig> script = StoryRecords::LoadScript(character);
    if (!script) {
        Engine::Log::Error("hot reload: the changed script of character " +
                           std::to_string(character) +
                           " does not load (see the line before); the running one is kept");
        return;
    }
    // Must come before the slot is overwritten: the map may hold the last owner, while list items
    // and screens use raw pointers into the old script.
    retired_.push_back(loaded->second);
    loaded->second = script;

    // Gathered first, because the loop below destroys and creates objects in the tree being
    // walked.
    std::vector<UI_SpeakToPlay*> screens;
    Engine::World* world = gameObject()->world();
    for (const auto& root : world->roots())
        Collect(root.get(), screens);
    for (UI_SpeakToPlay* old : screens) {
        if (old->AiID() != character) continue;
        // The links and the front state are read while the old screen is still untouched, then
        // passed to the new one.
        ceshisMain* hub = old->tmpCeshiMain.Get();
        UIButtonToGo* item = old->tmpMyButton.Get();
        const bool inFront = old->ShowMeToO;
        std::string restoreFrom;
        // An earlier correction is void: FallBack starts again from the save, which still holds
        // the uncorrected position, against the newest script.
        pendingReplies_.erase(character);
        const std::string saved = FenAllData::ShowPlayerInNowLeves(character).value_or("");
        if (std::optional<Fallback> fallback = FallBack(*script, saved)) {
            Engine::Log::Warning(
                "hot reload: character " + std::to_string(character) + ": the saved position " +
                Pos(fallback->chapter, fallback->from) + " no longer exists in " +
                Engine::Resources::DisplayName(StoryRecords::ScriptPath(character), ".json") +
                "; the conversation goes on from " + Pos(fallback->chapter, fallback->to) +
                ", the nearest earlier node of that chapter");
            restoreFrom = fallback->position;
            pendingReplies_[character] = {fallback->chapter, fallback->replies};
        }
        // Gone at the end of the frame; its delayed calls until then read the retired script.
        old->gameObject()->SetActive(false);
        world->Destroy(old->gameObject());
        UI_SpeakToPlay* fresh = OpenConversationScreen(*game, *script, hub, item, false);
        if (!fresh) continue;
        // The list item and the hub's map follow the new screen.
        if (item) {
            // A raw pointer: the tmpAllData slot set above owns the script, and retired_ takes
            // over at the next reload.
            item->tmpAllData = script.get();
            item->tmp = fresh->gameObject();
        }
        if (hub) hub->tmpAllSpeakToPlayer[character] = fresh;
        fresh->restoreFrom = restoreFrom;
        if (inFront) SlideConversationIn(*fresh);
    }
}

}  // namespace OrinChat
