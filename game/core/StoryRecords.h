#pragma once
// Loading the story records by their resource paths under the content root:
//   "Config/Player_0"                         PlayConfig, one
//   "Config/Load_0"                           LoadConfig, one
//   "Config/AiShowLook/PlayerShow_" + n       LevelConfig, n = 1 to PlayConfig.AiNumberToPlaye
//   "Config/ImageConfig/ConfigToImage_" + n   PlayImageConfig, n = 1 to the same number
//   "Config/AllAi/PlayerAi_" + id             PlayerNumberConfig, one per character
// Numbers are decimal without leading zeros. A missing profile or image-set file is skipped
// without a word (the numbering may have gaps); a malformed file is reported by the resource
// loader in one line naming the file and the place, and left out. Records are read-only and stay
// loaded for the run.
#include <map>
#include <memory>
#include <string>

#include "game/core/LevelConfig.h"
#include "game/core/LoadConfig.h"
#include "game/core/PlayConfig.h"
#include "game/core/PlayImageConfig.h"
#include "game/core/PlayerNumberConfig.h"

class StoryRecords {
public:
    // The most profiles and image sets that are looked for; a larger `AiNumberToPlaye` is a
    // content error (one log line) and is read as this number.
    static constexpr int MaxCharacters = 10000;

    static std::string PlayConfigPath() { return "Config/Player_0"; }
    static std::string LoadConfigPath() { return "Config/Load_0"; }
    static std::string ProfilePath(int n) {
        return "Config/AiShowLook/PlayerShow_" + std::to_string(n);
    }
    static std::string ImageSetPath(int n) {
        return "Config/ImageConfig/ConfigToImage_" + std::to_string(n);
    }
    static std::string ScriptPath(int id) { return "Config/AllAi/PlayerAi_" + std::to_string(id); }

    // Null when the file is missing or malformed.
    static std::shared_ptr<const PlayConfig> LoadPlayConfig();
    static std::shared_ptr<const LoadConfig> LoadLoadConfig();
    static std::shared_ptr<const PlayerNumberConfig> LoadScript(int id);

    // Profiles 1 to `count`, kept by their file number (the character id).
    static std::map<int, std::shared_ptr<const LevelConfig>> LoadProfiles(int count);
    // Image sets 1 to `count`, kept by their own `PlayerID`, not by the file number. A second set
    // for a `PlayerID` already held is reported and left out.
    static std::map<int, std::shared_ptr<const PlayImageConfig>> LoadImageSets(int count);

private:
    static int CheckedCount(int count, const char* what);
};
