#pragma once
// How a run of the game is set up: the `play` command line, or a test's own values.
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace OrinChat {

struct AppOptions {
    static constexpr const char* kMemorySave = ":memory:";

    // No display: the virtual clock, frames as fast as the machine allows.
    bool headless = false;
    // Run this many frames, then end the run with exit code 0.
    std::optional<int> frames;
    // The resource root; empty: AppPaths::DefaultContentDir().
    std::string contentDir;
    // The save file; empty: AppPaths::DefaultSavePath(), whose folders are created on demand.
    // kMemorySave: no file, the World's in-memory store (the gallery, throw-away runs).
    std::string savePath;
    // Where the automation trace goes; empty: no trace file.
    std::string tracePath;
    // Settings overrides (key, value), applied over `<content>/settings.json` in this order.
    std::vector<std::pair<std::string, std::string>> settings;
    // Where the rendering backend writes its screenshot; empty: none.
    std::string screenshotPath;
};

}  // namespace OrinChat
