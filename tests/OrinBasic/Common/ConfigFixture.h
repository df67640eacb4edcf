#pragma once
// A content folder of its own for a test, made current while the fixture lives.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "tests/support/TempDir.h"

namespace OrinBasicTest {

class ContentFolder : public ::testing::Test {
protected:
    ContentFolder() : previousRoot_(Engine::Resources::Root()) {
        Engine::Resources::SetRoot(dir_.path().string());
    }
    ~ContentFolder() override { Engine::Resources::SetRoot(previousRoot_); }

    void Write(const std::string& path, const std::string& text) {
        const std::filesystem::path file = dir_.path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        Engine::Resources::ClearCache();
    }

private:
    Engine::test::TempDir dir_;
    std::string previousRoot_;
};

}  // namespace OrinBasicTest
