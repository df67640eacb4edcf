/*
 * Loads each kind of story record through the resource loader by the path that belongs to it. The
 * single records and the scripts hand the loader's result straight on, null included. The two bulk
 * loaders walk the file numbers from 1 to a capped count and collect what loads into a map, which
 * can therefore be empty or have gaps.
 */
#include "game/core/StoryRecords.h"

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/StopRequest.h"

using Engine::Resources;

std::shared_ptr<const PlayConfig> StoryRecords::LoadPlayConfig() {
    return Resources::Load<PlayConfig>(PlayConfigPath());
}

std::shared_ptr<const LoadConfig> StoryRecords::LoadLoadConfig() {
    return Resources::Load<LoadConfig>(LoadConfigPath());
}

std::shared_ptr<const PlayerNumberConfig> StoryRecords::LoadScript(int id) {
    return Resources::Load<PlayerNumberConfig>(ScriptPath(id));
}

// Caps the number of file lookups, so a count of 20000 is logged and read as 10000. Zero or a
// negative count passes through unchanged and the callers' loops then do not run. Both bulk
// loaders call this, so each of them reports an oversized count.
int StoryRecords::CheckedCount(int count, const char* what) {
    if (count <= MaxCharacters) return count;
    Engine::Log::Error(Resources::DisplayName(PlayConfigPath(), ".json") + ": AiNumberToPlaye " +
                       std::to_string(count) + " is more than " + std::to_string(MaxCharacters) +
                       "; only " + what + " 1 to " + std::to_string(MaxCharacters) +
                       " are looked for. Set it to the number of characters");
    return MaxCharacters;
}

std::map<int, std::shared_ptr<const LevelConfig>> StoryRecords::LoadProfiles(int count) {
    std::map<int, std::shared_ptr<const LevelConfig>> profiles;
    // A stop request (SIGINT, SIGTERM) ends the file lookups early: the run is ending.
    for (int n = 1, last = CheckedCount(count, "profiles");
         n <= last && !Engine::StopRequest::Requested(); ++n)
        if (auto profile = Resources::Load<LevelConfig>(ProfilePath(n)))
            profiles.emplace(n, profile);
    // After a stop request the map holds only the profiles loaded up to then.
    return profiles;
}

std::map<int, std::shared_ptr<const PlayImageConfig>> StoryRecords::LoadImageSets(int count) {
    std::map<int, std::shared_ptr<const PlayImageConfig>> sets;
    for (int n = 1, last = CheckedCount(count, "image sets");
         n <= last && !Engine::StopRequest::Requested(); ++n) {
        auto set = Resources::Load<PlayImageConfig>(ImageSetPath(n));
        if (!set) continue;
        // emplace does not replace an existing entry, so the lower file number wins: if files 2
        // and 5 both carry PlayerID 3, the set from file 2 stays and file 5 is reported.
        auto [it, added] = sets.emplace(set->PlayerID, set);
        if (!added)
            Engine::Log::Error(Resources::DisplayName(ImageSetPath(n), ".json") + ": PlayerID " +
                               std::to_string(set->PlayerID) +
                               " already has an image set; this one is left out. Give every "
                               "image set its own PlayerID");
    }
    return sets;
}
