/*
 * Exercises the log file writer through real files: lines go into the engine log or straight into
 * the writer, and the tests read the file back and compare it line by line. Writing is queued, so
 * a test calls Flush or Release before it reads. The last case also runs the XDebug path, where a
 * worker thread's lines must reach both the file and the trace while the main thread steps the
 * world. Log listeners, the XDebug mask and environment variables are process-wide, so the tests
 * that change them put them back.
 */
#include "OrinBasic/XDebug/LogWriteOut.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include <nlohmann/json.hpp>

#include "OrinBasic/XDebug/XDebug.h"
#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace {

namespace fs = std::filesystem;
using OrinBasic::LogWriteOut;

// A fresh file path in a temporary folder of its own; the engine log's standard error output is
// silenced meanwhile.
class LogWriteOutTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id keeps parallel runs apart and the counter keeps tests within one run
        // apart. The folder is only cleared here, not created, so a test that needs it beforehand
        // creates it itself.
        dir_ = fs::temp_directory_path() /
               ("orin-logwriteout-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(dir_);
        Engine::Log::SetStderrEnabled(false);
    }
    void TearDown() override {
        Engine::Log::SetStderrEnabled(true);
        fs::remove_all(dir_);
    }
    // A file that cannot be opened gives an empty vector, so a missing log shows up as a failed
    // size check in the caller.
    std::vector<std::string> FileLines(const fs::path& file) const {
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        return lines;
    }
    fs::path dir_;
};

TEST_F(LogWriteOutTest, EngineLogLinesReachTheFileStampedInOrder) {
    fs::path file = dir_ / "sub" / "debug.log";  // missing folders are created
    LogWriteOut writer(file);
    ASSERT_TRUE(writer.IsOpen());
    Engine::Log::Info("first");
    Engine::Log::Error("[net]second");
    // Handing a message directly to the writer allows a stack text to be given. Its two lines
    // follow the message without a stamp of their own, so three messages make five file lines.
    writer.OnLogMessageThread("third", "at A\nat B", Engine::LogLevel::Warning);
    // The writer is still open when the file is read, so the queued lines have to be on disk
    // first.
    ASSERT_TRUE(writer.Flush());

    std::vector<std::string> lines = FileLines(file);
    ASSERT_EQ(lines.size(), 5u);
    // The stamp is 20 characters long: 10 for the date, a space, 8 for the time and a space. That
    // is why the checks below compare from substr(20). match_continuous ties the match to the
    // start of the line.
    const std::regex stamp(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2} )");
    for (int i : {0, 1, 2})
        EXPECT_TRUE(std::regex_search(lines[i], stamp, std::regex_constants::match_continuous))
            << lines[i];
    EXPECT_EQ(lines[0].substr(20), "[info] first");
    EXPECT_EQ(lines[1].substr(20), "[error] [net]second");
    EXPECT_EQ(lines[2].substr(20), "[warning] third");
    EXPECT_EQ(lines[3], "at A");
    EXPECT_EQ(lines[4], "at B");
}

TEST_F(LogWriteOutTest, ReleaseDrainsTheQueueJoinsTheWriterAndStopsTheCapture) {
    fs::path file = dir_ / "debug.log";
    fs::create_directories(dir_);
    // The temporary stream closes at the end of this statement, so its line is on disk before the
    // writer opens the same file.
    std::ofstream(file) << "kept from before\n";  // the file is appended to
    {
        LogWriteOut writer(file);
        // Lines logged from several threads at once, released without a flush.
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([t] {
                for (int i = 0; i < 50; ++i)
                    Engine::Log::Info("t" + std::to_string(t) + " " + std::to_string(i));
            });
        // Joining first means all 200 lines have been logged before the release; whatever is
        // logged after it is not written.
        for (auto& thread : threads)
            thread.join();
        writer.Release();
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_FALSE(writer.Flush());
        Engine::Log::Info("after release");
        writer.OnLogMessageThread("after release", "", Engine::LogLevel::Info);
        writer.Release();  // a second release does nothing
    }

    std::vector<std::string> lines = FileLines(file);
    // One line from before plus 4 threads times 50 lines; the two "after release" messages must
    // not add to this.
    ASSERT_EQ(lines.size(), 201u);
    EXPECT_EQ(lines[0], "kept from before");
    // Each thread's lines keep their order.
    std::vector<int> next(4, 0);
    for (size_t i = 1; i < lines.size(); ++i) {
        // Cuts off stamp and level: "... [info] t2 17" becomes "t2 17", and its second character
        // gives thread 2. Threads may interleave in any way, so next holds the number expected
        // from each one. The range checks guard the index into next.
        std::string text = lines[i].substr(lines[i].find("] ") + 2);
        int t = text[1] - '0';
        ASSERT_GE(t, 0);
        ASSERT_LT(t, 4);
        EXPECT_EQ(text, "t" + std::to_string(t) + " " + std::to_string(next[t]++));
    }
    EXPECT_EQ(next, (std::vector<int>{50, 50, 50, 50}));
}

TEST_F(LogWriteOutTest, AFileThatCannotBeOpenedIsReportedAndNothingIsCaptured) {
    fs::create_directories(dir_);
    std::ofstream(dir_ / "plain") << "x";
    std::vector<std::string> errors;
    // Registered before the writer is built, so that an error reported during construction is
    // caught. It captures a local by reference and is therefore removed before the test ends.
    int id = Engine::Log::AddListener([&](Engine::LogLevel level, const std::string& text) {
        if (level == Engine::LogLevel::Error) errors.push_back(text);
    });
    {
        LogWriteOut writer(dir_ / "plain" / "debug.log");  // a file where a folder should be
        EXPECT_FALSE(writer.IsOpen());
        EXPECT_FALSE(writer.Flush());
        writer.OnLogMessageThread("lost", "", Engine::LogLevel::Info);
        writer.Release();
    }
    Engine::Log::RemoveListener(id);
    // Opening, flushing, logging and releasing together give a single error, which names the path.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("plain/debug.log"), std::string::npos) << errors[0];
}

TEST(LogWriteOutPath, TheDefaultFileIsInTheUserDataFolderAndARelativeDataHomeIsIgnored) {
    // The values are copied into strings because setenv may invalidate the pointers from getenv.
    // Afterwards the pointers are only compared with null, to tell an unset variable from an empty
    // one.
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
    ::setenv("HOME", "/tmp/orin-home", 1);
    ::setenv("XDG_DATA_HOME", "/tmp/orin-xdg", 1);
    EXPECT_EQ(LogWriteOut::DefaultPath(), fs::path("/tmp/orin-xdg/orin-chat/debug.log"));
    ::setenv("XDG_DATA_HOME", "relative/xdg", 1);
    // With a relative data home the path is built from HOME and .local/share instead.
    EXPECT_EQ(LogWriteOut::DefaultPath(),
              fs::path("/tmp/orin-home/.local/share/orin-chat/debug.log"));
    // The checks above are EXPECT and not ASSERT, so this restore runs even when one of them
    // fails.
    for (auto [name, had, value] : {std::tuple{"XDG_DATA_HOME", oldXdg != nullptr, savedXdg},
                                    std::tuple{"HOME", oldHome != nullptr, savedHome}}) {
        if (had)
            ::setenv(name, value.c_str(), 1);
        else
            ::unsetenv(name);
    }
}

TEST_F(LogWriteOutTest, XDebugLinesOfAWorkerReachTheFileAndTheTraceWhileTheMainThreadSteps) {
    fs::path file = dir_ / "debug.log";
    LogWriteOut writer(file);
    ASSERT_TRUE(writer.IsOpen());
    Engine::World world;
    std::vector<std::string> traced;
    bool offMain = false;
    const std::thread::id main = std::this_thread::get_id();
    int listener = Engine::Trace::AddListener([&](const nlohmann::json& line) {
        // Once set, the flag stays set, so a single call from another thread is enough to fail the
        // check at the end.
        offMain = offMain || std::this_thread::get_id() != main;
        if (line["ev"] == "log") traced.push_back(line["text"]);
    });
    // With every bit set, any key other than 0 passes the mask, so the worker needs no key of its
    // own.
    OrinBasic::XDebug::SetLogActive(0xFFFFFFFFu);
    constexpr int kLines = 100;
    std::thread worker([] {
        for (int i = 0; i < kLines; ++i)
            OrinBasic::XDebug::Log("worker " + std::to_string(i));
    });
    for (int frame = 0; frame < 100; ++frame)
        world.Step();
    worker.join();
    // The worker may log after the last step of the loop. One more step after the join brings
    // those remaining lines to the trace.
    world.Step();
    OrinBasic::XDebug::SetLogActive(0);
    Engine::Trace::RemoveListener(listener);
    ASSERT_TRUE(writer.Flush());

    ASSERT_EQ(traced.size(), static_cast<size_t>(kLines));
    for (int i = 0; i < kLines; ++i)
        EXPECT_EQ(traced[i], "[NoName]worker " + std::to_string(i));
    EXPECT_FALSE(offMain) << "the trace is written on the main thread only";
    std::vector<std::string> lines = FileLines(file);
    ASSERT_EQ(lines.size(), static_cast<size_t>(kLines));
    // The key name is part of the logged text, while the level in front of it is added in the
    // file; the trace text above has no level.
    EXPECT_EQ(lines.back().substr(20), "[info] [NoName]worker " + std::to_string(kLines - 1));
}

}  // namespace
