/*
 * Checks a save in two independent passes: the energy is clamped into its range, then each
 * character's position is compared with the reply list of the chapter it names. Only the energy is
 * corrected; a position that disagrees is logged and left alone. PositionProblem makes that
 * comparison on two plain strings and needs no store.
 */
#include "game/core/SaveCheck.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "engine/core/Log.h"
#include "game/core/FenAllData.h"
#include "game/core/SaveText.h"

using Engine::KeyValueStore;
using Engine::ValueKind;

namespace {

constexpr std::string_view kEnergy = "StartDianNumber_";
constexpr std::string_view kPosition = "PlayerInNowLeves_";
// Values shown in a log line are cut to this many bytes: a position may hold thousands of
// entries.
constexpr size_t kShownBytes = 80;

std::string Shown(const std::string& value) {
    if (value.size() <= kShownBytes) return "\"" + value + "\"";
    return "\"" + value.substr(0, kShownBytes) + "…\" (" + std::to_string(value.size()) + " bytes)";
}

// True for one entry of three fields, "-2" and two integers, such as "-2_3_5".
bool IsJumpEntry(std::string_view entries) {
    const std::vector<std::string> f = SaveText::Split(entries, '_');
    return f.size() == 3 && f[0] == "-2" && SaveText::ParseInt(f[1]) && SaveText::ParseInt(f[2]);
}

void CheckEnergy(KeyValueStore& store) {
    // An energy that is absent or not stored as an integer is left untouched.
    if (store.KindOf(std::string(kEnergy)) != ValueKind::Int) return;
    const int energy = store.GetInt(std::string(kEnergy));
    const int kept = std::clamp(energy, SaveCheck::kMinEnergy, SaveCheck::kMaxEnergy);
    if (kept == energy) return;
    FenAllData::ChangeDianNumber2(kept);
    Engine::Log::Warning(
        "save: the energy " + std::string(kEnergy) + " was " + std::to_string(energy) +
        ", outside " + std::to_string(SaveCheck::kMinEnergy) + " to " +
        std::to_string(SaveCheck::kMaxEnergy) + "; it is set to " + std::to_string(kept));
}

void CheckPositions(const KeyValueStore& store) {
    for (const Engine::StoredValue& entry : store.Entries()) {
        // rfind from position 0 can match only at the start, so this is a prefix test.
        if (entry.kind != ValueKind::String || entry.key.rfind(kPosition, 0) != 0) continue;
        const std::string id = entry.key.substr(kPosition.size());
        const std::optional<int> number = SaveText::ParseInt(id);
        // The number must print back to the same text, so a suffix such as "07" is not taken for
        // character 7.
        if (!number || std::to_string(*number) != id) continue;
        // The chapter is the text before the first bar; without a bar, find returns npos and the
        // whole text is parsed.
        const std::optional<int> chapter =
            SaveText::ParseInt(std::string_view(entry.text).substr(0, entry.text.find('|')));
        if (!chapter) {
            Engine::Log::Warning("save: " + entry.key + " holds " + Shown(entry.text) +
                                 ", which does not start with a chapter number");
            continue;
        }
        const std::string listKey = "PlayerIDLevel_" + id + "_" + std::to_string(*chapter);
        // With no stored list for that chapter there is nothing to compare.
        if (store.KindOf(listKey) != ValueKind::String) continue;
        const std::string list = store.GetString(listKey);
        if (std::string why = SaveCheck::PositionProblem(entry.text, list); !why.empty())
            Engine::Log::Warning("save: " + entry.key + " holds " + Shown(entry.text) + " but " +
                                 listKey + " holds " + Shown(list) + " (" + why +
                                 "); the conversation restores from the position");
    }
}

}  // namespace

// Returns an empty string when position and list agree, otherwise the reason for the log.
std::string SaveCheck::PositionProblem(const std::string& position, const std::string& list) {
    const size_t bar = position.find('|');
    if (bar == std::string::npos) return "no reply entries after the chapter";
    const std::string_view entries = std::string_view(position).substr(bar + 1);
    // "0|0" passes with an empty list, although its entry "0" has no counterpart there.
    if (position == "0|0" && list.empty()) return "";
    if (!list.empty() && entries == list) return "";
    if (IsJumpEntry(entries)) return "";
    // Entries are counted as bars plus one: position "2|0_1|0_2" against list "0_1" gives "2
    // entries against 1 in the list".
    const size_t held = std::count(entries.begin(), entries.end(), '|') + 1;
    const size_t listed = list.empty() ? 0 : std::count(list.begin(), list.end(), '|') + 1;
    return std::to_string(held) + " entries against " + std::to_string(listed) + " in the list";
}

void SaveCheck::Run(KeyValueStore& store) {
    CheckEnergy(store);
    CheckPositions(store);
}
