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
#include "engine/core/Trace.h"
#include "engine/core/World.h"

using namespace InformationCollection;
namespace fs = std::filesystem;

namespace {

class ShippedAdaptersTest : public ::testing::Test {
protected:
    void SetUp() override {
        dataHome_ = fs::temp_directory_path() / ("orin-ic-data-" + std::to_string(::getpid()));
        fs::remove_all(dataHome_);
        const char* old = std::getenv("XDG_DATA_HOME");
        if (old) oldDataHome_ = old;
        hadDataHome_ = old != nullptr;
        ::setenv("XDG_DATA_HOME", dataHome_.c_str(), 1);
        Engine::Resources::ClearCache();
        Engine::Resources::SetRoot(ORIN_SOURCE_DIR "/content");
    }
    void TearDown() override {
        if (hadDataHome_)
            ::setenv("XDG_DATA_HOME", oldDataHome_.c_str(), 1);
        else
            ::unsetenv("XDG_DATA_HOME");
        fs::remove_all(dataHome_);
    }
    std::vector<nlohmann::json> FileLines() {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dataHome_ / "orin-chat" / "analytics.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    fs::path dataHome_;
    std::string oldDataHome_;
    bool hadDataHome_ = false;
};

TEST_F(ShippedAdaptersTest, GameEventsReachTheTraceAndTheEventFile) {
    std::vector<nlohmann::json> trace;
    int id = Engine::Trace::AddListener([&](const nlohmann::json& line) {
        if (line["ev"] == "analytics") trace.push_back(line);
    });
    {
        Engine::World world;
        ICMgr* mgr = ICMgr::Creat();
        ASSERT_NE(mgr, nullptr);
        EXPECT_EQ(mgr->ICBases.size(), 2u);
        mgr->SendEvent("GameStart", IcSdkEnum::Umeng);
        mgr->SendEvent("LoginTime", "19:00", IcSdkEnum::All);
    }
    Engine::Trace::RemoveListener(id);

    ASSERT_EQ(trace.size(), 2u);
    EXPECT_EQ(trace[0]["name"], "GameStart");
    EXPECT_EQ(trace[0]["flags"], 5632);
    EXPECT_EQ(trace[1]["value"], "19:00");

    auto lines = FileLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["name"], "GameStart");
    EXPECT_EQ(lines[0]["flags"], 5632);
    EXPECT_TRUE(lines[0]["time"].is_string());
    EXPECT_EQ(lines[1]["name"], "LoginTime");
    EXPECT_EQ(lines[1]["flags"], 0);
}

TEST_F(ShippedAdaptersTest, FileNameThatLeavesTheDataDirectoryIsRefused) {
    ICConfigRecord record;
    record.isEnabled = true;
    record.options["file"] = "../escape.jsonl";
    AnalyticsFileMgr adapter;
    Engine::Log::SetStderrEnabled(false);
    adapter.Init(record);
    Engine::Log::SetStderrEnabled(true);
    EXPECT_TRUE(adapter.path().empty());
    adapter.SendEvent("GameStart");
    EXPECT_FALSE(fs::exists(dataHome_ / "escape.jsonl"));
}

}  // namespace
