#pragma once
// Where the game finds its content and keeps its save file when the command line does not say.
#include <string>

namespace OrinChat {

class AppPaths {
public:
    // The folder of the running executable; "" when it cannot be found.
    static std::string ExecutableDir();
    // Where an installed game keeps its content, relative to the folder of its executable.
    static constexpr const char* kInstalledContentDir = "../share/orin-chat/content";
    // The content folder of an installed copy (kInstalledContentDir beside the executable) when
    // there is one, else the content/ folder of this build's source tree (a run from the build
    // folder), else the installed location, so that the error names where it was looked for.
    static std::string DefaultContentDir();
    // The same choice for an executable in `exeDir` ("" when unknown) and a source tree at
    // `sourceDir`.
    static std::string FindContentDir(const std::string& exeDir, const std::string& sourceDir);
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
