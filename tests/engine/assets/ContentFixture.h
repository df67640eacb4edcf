#pragma once
// Test helpers: a content root of its own in a temporary folder, and a capture of log lines.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"

namespace AssetsTest {

// A fresh content root; the previous root is restored (and all caches dropped) afterwards.
class TempContent {
public:
    TempContent() : previous_(Engine::Resources::Root()) {
        static std::atomic<int> counter{0};
        root_ = std::filesystem::temp_directory_path() /
                ("orin-assets-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::create_directories(root_);
        Engine::Resources::SetRoot(root_.string());
    }
    ~TempContent() {
        Engine::Resources::SetRoot(previous_);
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    TempContent(const TempContent&) = delete;
    TempContent& operator=(const TempContent&) = delete;

    void Write(const std::string& relative, const std::string& text) const {
        std::filesystem::path file = root_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
    // The root's folder name, as log lines show it.
    std::string Folder() const { return root_.filename().string(); }

private:
    std::string previous_;
    std::filesystem::path root_;
};

// Collects warning and error lines while it lives; standard error stays quiet meanwhile.
using LogCapture = Engine::test::ProblemLogCapture;

}  // namespace AssetsTest
