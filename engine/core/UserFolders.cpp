/*
 * Composes an absolute path from the environment or the password database, read afresh on each
 * call; it neither creates the folder nor checks that it exists.
 */
#include "engine/core/UserFolders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

namespace Engine {
namespace fs = std::filesystem;

std::string UserFolders::DataDir() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "orin-chat").string();
    std::string home;
    if (const char* env = std::getenv("HOME"); env && env[0] == '/') {
        home = env;
    } else if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) {
        home = entry->pw_dir;
    }
    // Catches a missing password entry and a relative pw_dir, which the branch above accepts
    // unchecked.
    if (home.empty() || home[0] != '/') return {};
    return (fs::path(home) / ".local" / "share" / "orin-chat").string();
}

}  // namespace Engine
