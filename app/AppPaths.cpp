/*
 * Builds paths with std::filesystem and reports failure through return values: an empty string
 * when no location is known, or false with a message when folders cannot be made. Nothing is
 * cached, so every call looks again.
 */
#include "app/AppPaths.h"

#include <filesystem>

#include "app/AppOptions.h"
#include "engine/core/UserFolders.h"

namespace OrinChat {
namespace fs = std::filesystem;

std::string AppPaths::ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string AppPaths::DefaultContentDir() {
    return FindContentDir(ExecutableDir(), ORIN_SOURCE_DIR);
}

std::string AppPaths::FindContentDir(const std::string& exeDir, const std::string& sourceDir) {
    std::error_code ec;
    // An empty exeDir means the working directory. The ".." is folded as text, without touching
    // the disk: /opt/game/bin gives /opt/game/share/orin-chat/content.
    const fs::path installed =
        (fs::path(exeDir.empty() ? "." : exeDir) / kInstalledContentDir).lexically_normal();
    if (fs::is_directory(installed, ec)) return installed.string();
    if (!sourceDir.empty()) {
        const fs::path source = fs::path(sourceDir) / "content";
        if (fs::is_directory(source, ec)) return source.string();
    }
    return installed.string();
}

std::string AppPaths::DefaultSavePath() {
    std::string dir = Engine::UserFolders::DataDir();
    if (dir.empty()) return {};
    return (fs::path(dir) / "save.sqlite").string();
}

std::string AppPaths::AnalyticsPathBeside(const std::string& savePath) {
    if (savePath.empty() || savePath == AppOptions::kMemorySave) return {};
    // A bare file name has no parent, so the result is then relative to the working directory.
    return (fs::path(savePath).parent_path() / kAnalyticsFileName).string();
}

bool AppPaths::CreateParentFolders(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    // A bare name such as "save.sqlite" has an empty parent, which create_directories would
    // reject.
    if (parent.empty() || fs::is_directory(parent, ec)) return true;
    fs::create_directories(parent, ec);
    if (ec) {
        error = "cannot create the folder " + parent.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace OrinChat
