#pragma once
// Small helpers of the app tests: a temporary folder and a log capture.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace OrinChatTest {

// A temporary folder, and a file read back whole.
using Engine::test::ReadFile;
using Engine::test::TempDir;

inline void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Collects engine log lines and keeps them off standard error.
using Engine::test::LogCapture;

}  // namespace OrinChatTest
