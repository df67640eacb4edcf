#pragma once
// Where the game finds its content and keeps its save file when the command line does not say.
#include <string>

namespace OrinChat {

class AppPaths {
public:
    // The folder of the running executable; "" when it cannot be found.
    static std::string ExecutableDir();
    // The repository's content/ folder when this build's source tree still has one (a developer
    // build), else content/ next to the executable (an installed copy).
    static std::string DefaultContentDir();
    // save.sqlite in the user's data folder (Engine::UserFolders: $XDG_DATA_HOME/orin-chat when
    // XDG_DATA_HOME is an absolute path, else ~/.local/share/orin-chat); "" when no home folder
    // is known.
    static std::string DefaultSavePath();
    // The analytics event file of a run on `savePath`: kAnalyticsFileName in the save file's
    // folder; "" (no file) for an in-memory save.
    static constexpr const char* kAnalyticsFileName = "analytics.jsonl";
    static std::string AnalyticsPathBeside(const std::string& savePath);
    // Creates the folders above `path`. False with `error` set when that fails.
    static bool CreateParentFolders(const std::string& path, std::string& error);
};

}  // namespace OrinChat
