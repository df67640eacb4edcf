#include "app/AppPaths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace OrinChat {
namespace fs = std::filesystem;

std::string AppPaths::ExecutableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? std::string() : exe.parent_path().string();
}

std::string AppPaths::DefaultContentDir() {
    std::error_code ec;
    fs::path source = fs::path(ORIN_SOURCE_DIR) / "content";
    if (fs::is_directory(source, ec)) return source.string();
    std::string exeDir = ExecutableDir();
    return (fs::path(exeDir.empty() ? "." : exeDir) / "content").string();
}

std::string AppPaths::DefaultSavePath() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "orin-chat" / "save.sqlite").string();
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0] == '/') {
        home = env;
    } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        home = entry->pw_dir;
    }
    if (home.empty()) return {};
    return (fs::path(home) / ".local" / "share" / "orin-chat" / "save.sqlite").string();
}

bool AppPaths::CreateParentFolders(const std::string& path, std::string& error) {
    std::error_code ec;
    fs::path parent = fs::path(path).parent_path();
    if (parent.empty() || fs::is_directory(parent, ec)) return true;
    fs::create_directories(parent, ec);
    if (ec) {
        error = "cannot create the folder " + parent.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace OrinChat
