/*
 * Runs the adapters configured in the repository's own content and checks what reaches the trace
 * and the event file. One test sends events through the manager; the other drives the file adapter
 * alone, with and without a usable path. The fixture points the user data folder at an empty
 * temporary one, so both can show that nothing is written there. The file setting is made before
 * the manager or adapter is set up.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "InformationCollection/AnalyticsFileMgr.h"
#include "InformationCollection/ICConfigRecord.h"
#include "InformationCollection/ICMgr.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "tests/support/LogCapture.h"

using namespace InformationCollection;
namespace fs = std::filesystem;

namespace {

// A world whose settings name the event file in a folder of the test's own; the user data
// folder points at another such folder, which must stay empty.
class ShippedAdaptersTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("orin-ic-data-" + std::to_string(::getpid()));
        // Leftovers of an earlier run with the same process id would spoil the check for an empty
        // data folder.
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
        const char* old = std::getenv("XDG_DATA_HOME");
        // The value is copied because the setenv below may invalidate the pointer. The separate
        // flag tells an unset variable from an empty one, so TearDown can restore either state.
        if (old) oldDataHome_ = old;
        hadDataHome_ = old != nullptr;
        ::setenv("XDG_DATA_HOME", (dir_ / "data").c_str(), 1);
        Engine::Resources::ClearCache();
        Engine::Resources::SetRoot(ORIN_SOURCE_DIR "/content");
    }
    void TearDown() override {
        if (hadDataHome_)
            ::setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        fs::remove_all(dir_);
    }
    // Expects one JSON value per line; a malformed line makes parse throw and fails the test. A
    // file that cannot be opened gives an empty list.
    std::vector<nlohmann::json> FileLines(const fs::path& file) {
        std::vector<nlohmann::json> lines;
        std::ifstream in(file);
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
    bool DataFolderEmpty() const { return fs::is_empty(dir_ / "data"); }

    fs::path dir_;
    std::string oldDataHome_;
    bool hadDataHome_ = false;
};

TEST_F(ShippedAdaptersTest, GameEventsReachTheTraceAndTheEventFile) {
    std::vector<nlohmann::json> trace;
    int id = Engine::Trace::AddListener([&](const nlohmann::json& line) {
        if (line["ev"] == "analytics") trace.push_back(line);
    });
    const fs::path file = dir_ / "events.jsonl";
    {
        // The world ends with this block and closes the adapters, so the file is read only after
        // they have finished with it.
        Engine::World world;
        world.Service<Engine::Settings>().Override(AnalyticsFileMgr::kFileSetting, file.string());
        ICMgr* mgr = ICMgr::Creat();
        ASSERT_NE(mgr, nullptr);
        EXPECT_EQ(mgr->ICBases.size(), 2u);
        mgr->SendEvent("GameStart", IcSdkEnum::Umeng);
        mgr->SendEvent("LoginTime", "19:00", IcSdkEnum::All);
    }
    Engine::Trace::RemoveListener(id);

    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0]["name"], "GameStart");
    // Flags are recorded as their number: Umeng is 5632 and All is 0.
    EXPECT_EQ(trace[0]["flags"], 5632);
    EXPECT_EQ(trace[1]["value"], "19:00");

    auto lines = FileLines(file);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "GameStart");
    EXPECT_EQ(lines[0]["flags"], 5632);
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[1]["name"], "LoginTime");
    EXPECT_EQ(lines[1]["flags"], 0);
    EXPECT_TRUE(DataFolderEmpty());
}

TEST_F(ShippedAdaptersTest, TheFileAdapterWritesOnlyWhereTheSettingSaysAndChecksItsWrites) {
    struct Case {
        const char* what;
        const char* setting;  // null: not set
        const char* logged;   // a part of the one log line; null: none
    };
    // On Linux /dev/full can be opened but refuses every write for lack of space, so it tests the
    // write check, while the missing folder tests the open.
    const Case cases[] = {
        {"no setting", nullptr, nullptr},
        {"empty", "", nullptr},
        {"missing folder", "/nonexistent/orin/events.jsonl", "cannot open"},
        {"full disk", "/dev/full", "No space left on device"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case starts the line count at zero.
        Engine::test::ProblemLogCapture log;
        Engine::World world;
        if (c.setting)
            world.Service<Engine::Settings>().Override(AnalyticsFileMgr::kFileSetting, c.setting);
        AnalyticsFileMgr adapter;
        adapter.Init(ICConfigRecord());
        // Three events with at most one expected log line show that a failure is reported once and
        // not again for each event.
        for (int i = 0; i < 3; ++i)
            adapter.SendEvent("GameStart");
        adapter.Close();
        // The path is empty unless the file could be opened; it stays set after a failed write and
        // after Close.
        EXPECT_EQ(adapter.path(),
                  c.setting && std::string(c.setting) == "/dev/full" ? "/dev/full" : "")
            << c.what;
        EXPECT_EQ(log.lines.size(), c.logged ? 1u : 0u) << c.what;
        if (c.logged) {
            EXPECT_EQ(log.Count(c.logged), 1) << c.what << ": " << log.Joined();
        }
    }
    // Without a usable setting the adapter writes nothing at all, rather than falling back to the
    // user data folder.
    EXPECT_TRUE(DataFolderEmpty());
}

}  // namespace
