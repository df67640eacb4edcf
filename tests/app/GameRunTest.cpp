// The whole game, run headless as `orin-chat --headless` runs it, on the shipped content and a
// save file of its own: what the save file and the trace hold afterwards.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/PlayCommand.h"
#include "app/RenderFrameDriver.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"
#include "engine/render/InputEvent.h"
#include "engine/render/Renderer.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/app/AppTestSupport.h"
#include "tests/game/core/FirstStartKeys.h"
#include "tests/support/ScopedEnv.h"

namespace {

using namespace OrinChat;
using nlohmann::json;
using OrinChatTest::LogCapture;
using OrinChatTest::ReadFile;
using OrinChatTest::TempDir;

// Ends the run the way a player or the system does, during its `onFrame`-th frame.
class RunEnder : public Engine::Component {
public:
    std::function<void()> end;
    int onFrame = 3;

protected:
    void Update() override {
        if (frames_++ == onFrame && end) end();
    }

private:
    int frames_ = 0;
};

class GameRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Nothing of a run may reach the user data folder; it points at a folder of the test's
        // own, which must stay empty.
        dataHome_.emplace("XDG_DATA_HOME", dir_ / "data");
    }

    // One headless run of the game at local date-time `date`; `frames` empty: until `ender`
    // ends it (a run that never ends stops at a 10-second limit and fails the test).
    int Play(const std::string& date, std::optional<int> frames,
             std::function<void(App&, RunEnder&)> ender = {}) {
        AppOptions options;
        options.headless = true;
        options.frames = frames;
        options.contentDir = ORIN_SOURCE_DIR "/content";
        options.savePath = dir_ / "save.sqlite";
        options.tracePath = dir_ / "trace.jsonl";
        options.settings = {{"app.headless_max_seconds", "10"}};
        App app(options);
        app.world().virtualClock()->SetLocalNow(*Engine::DateTime::Parse(date));
        PlayCommand::Install(app);
        if (ender)
            app.AddStartupStep("ender", [&ender](App& a) {
                ender(a, *a.world().CreateGameObject("Ender")->AddComponent<RunEnder>());
                return true;
            });
        LogCapture quiet;
        const int code = app.Run();
        framesRun_ = app.framesRun();
        return code;
    }
    std::vector<json> Trace() const {
        std::vector<json> lines;
        std::istringstream in(ReadFile(dir_ / "trace.jsonl"));
        for (std::string line; std::getline(in, line);)
            lines.push_back(json::parse(line));
        return lines;
    }
    // Index of the first trace line holding every member of `part`; -1 when none does.
    static int Find(const std::vector<json>& lines, const json& part) {
        for (size_t i = 0; i < lines.size(); ++i) {
            bool all = true;
            for (auto& [k, v] : part.items())
                all = all && lines[i].contains(k) && lines[i][k] == v;
            if (all) return static_cast<int>(i);
        }
        return -1;
    }
    std::map<std::string, std::string> Save() const {
        auto store = Engine::SqliteKeyValueStore::Open(dir_ / "save.sqlite");
        std::map<std::string, std::string> out;
        if (!store) return out;
        for (const auto& e : store->Entries())
            out[e.key] = std::string(Engine::ValueKindName(e.kind)) + ":" + e.text;
        return out;
    }

    TempDir dir_;
    std::optional<Engine::test::ScopedEnv> dataHome_;
    uint64_t framesRun_ = 0;
};

TEST_F(GameRunTest, FreshSaveRunsAFirstStartAndLeavesItsKeysAndTheLeaveTime) {
    ASSERT_EQ(Play("2026-03-04 21:15:30", 30), kExitOk);
    EXPECT_EQ(framesRun_, 30u);

    auto save = Save();
    for (auto& [key, value] : FirstStartKeys())
        EXPECT_EQ(save[key], value) << key;
    EXPECT_EQ(save["EndTime_"], "string:2026-03-04 21:15:30");  // 0.5 s of play
    int albumStates = 0;
    for (auto& [key, value] : save)
        if (key.rfind("AiImageToShow_", 0) == 0) {
            ++albumStates;
            EXPECT_EQ(value, "int:0") << key;
        }
    EXPECT_GT(albumStates, 0);  // every picture of the shipped image sets has its state

    auto trace = Trace();
    const int erased = Find(trace, {{"ev", "save"}, {"kind", "delete_all"}});
    const int firstRun = Find(trace, {{"ev", "log"}, {"level", "info"}, {"text", "首次运行"}});
    const int counter =
        Find(trace, {{"ev", "save"}, {"key", "PlayerGoCanSee"}, {"kind", "int"}, {"value", 0}});
    const int started = Find(trace, {{"ev", "analytics"}, {"name", "GameStart"}, {"flags", 5632}});
    const int left = Find(trace, {{"ev", "save"},
                                  {"key", "EndTime_"},
                                  {"kind", "string"},
                                  {"value", "2026-03-04 21:15:30"}});
    EXPECT_GE(erased, 0);
    EXPECT_GT(firstRun, erased);
    EXPECT_GT(counter, erased);
    EXPECT_GT(started, firstRun);
    EXPECT_GT(left, started);
    ASSERT_GE(left, 0);
    EXPECT_NEAR(trace[left]["t"].get<double>(), 0.5, 1e-3);
    for (const json& line : trace)
        EXPECT_TRUE(line["t"].is_number() && line["ev"].is_string()) << line.dump();

    // The file adapter wrote the start event beside the save file, and nothing went to the user
    // data folder.
    EXPECT_NE(ReadFile(dir_ / "analytics.jsonl").find("\"GameStart\""), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "data"));
}

TEST_F(GameRunTest, SecondRunIsALaterStartThatKeepsTheSave) {
    ASSERT_EQ(Play("2026-03-04 21:15:30", 10), kExitOk);
    ASSERT_EQ(Play("2026-03-04 22:00:00", 10), kExitOk);

    auto save = Save();
    EXPECT_EQ(save["PlayerGoCanSee"], "int:1");
    EXPECT_EQ(save["StartDianNumber_"], "int:100");
    EXPECT_EQ(save["EndTime_"], "string:2026-03-04 22:00:00");
    auto trace = Trace();
    EXPECT_EQ(Find(trace, {{"ev", "save"}, {"kind", "delete_all"}}), -1);
    EXPECT_EQ(Find(trace, {{"ev", "log"}, {"text", "首次运行"}}), -1);
    EXPECT_GE(Find(trace, {{"ev", "analytics"}, {"name", "GameStart"}, {"flags", 5632}}), 0);
}

TEST_F(GameRunTest, ClosingTheWindowOrAStopSignalStillWritesTheLeaveTime) {
    struct Case {
        const char* how;
        std::function<void(App&)> end;
    };
    const std::vector<Case> cases = {
        {"window closed",
         [](App& app) {
             auto& driver = dynamic_cast<RenderFrameDriver&>(app.frameDriver());
             driver.renderer()->InjectEvent(Engine::InputEvent::QuitRequest());
         }},
        {"SIGINT", [](App&) { std::raise(SIGINT); }},
        {"SIGTERM", [](App&) { std::raise(SIGTERM); }},
    };
    for (const Case& c : cases) {
        for (const char* file : {"save.sqlite", "save.sqlite-wal", "save.sqlite-shm"})
            std::filesystem::remove(dir_ / file);
        const int code = Play("2026-03-04 21:15:30", std::nullopt,
                              [&c](App& app, RunEnder& e) { e.end = [&c, &app] { c.end(app); }; });
        EXPECT_EQ(code, kExitOk) << c.how;
        EXPECT_LE(framesRun_, 5u) << c.how;
        EXPECT_EQ(Save()["EndTime_"], "string:2026-03-04 21:15:30") << c.how;
    }
}

TEST_F(GameRunTest, AHeadlessRunOnASaveThatCannotBeWrittenFailsAndLeavesItUntouched) {
    ASSERT_EQ(Play("2026-03-04 21:15:30", 10), kExitOk);
    namespace fs = std::filesystem;
    const fs::path save = dir_ / "save.sqlite";
    const std::string before = ReadFile(save);
    fs::permissions(save, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::permissions(dir_.path(), fs::perms::owner_all | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read |
                                     fs::perms::others_exec);
    fs::create_directories(dir_ / "nobody");
    fs::permissions(dir_ / "nobody", fs::perms::all);
    // The superuser may write any file: the run is an ordinary user's then.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(10);
        ::setenv("XDG_DATA_HOME", (dir_ / "nobody").c_str(), 1);
        std::ostringstream out, err;
        LogCapture log;
        const int code = CommandLine::Run({"--headless", "--frames", "5", "--save", save.string(),
                                           "--content", ORIN_SOURCE_DIR "/content"},
                                          out, err);
        // The game ran on the file as it is; its first refused write was reported, once.
        if (log.Count("was not written") != 1 || log.Contains("cannot be opened")) _exit(20);
        _exit(code);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kExitFailure);
    EXPECT_EQ(ReadFile(save), before);
    EXPECT_FALSE(fs::exists(dir_ / "save.sqlite-wal"));
    EXPECT_FALSE(fs::exists(dir_ / "save.sqlite-shm"));
}

}  // namespace

namespace {

using Engine::test::ScopedEnv;

TEST(GameRunFiles, TheAnalyticsFileIsBesideTheSaveUnlessTheSettingNamesOne) {
    TempDir dir;
    // The home folder and the user data folder are folders of the test's own; a relative
    // XDG_DATA_HOME is ignored, so the default save goes below the home folder.
    ScopedEnv home("HOME", dir / "home");
    ScopedEnv dataHome("XDG_DATA_HOME", "relative/data");
    const std::string defaultFolder = dir / "home/.local/share/orin-chat";
    struct Case {
        const char* what;
        std::string save;
        std::string setting;   // "": not set
        std::string expected;  // where the events go; "": no file anywhere
    };
    const Case cases[] = {
        {"beside the save", dir / "a/save.sqlite", "", dir / "a/analytics.jsonl"},
        {"in-memory save", AppOptions::kMemorySave, "", ""},
        {"named by the setting", AppOptions::kMemorySave, dir / "named.jsonl", dir / "named.jsonl"},
        {"default save", "", "", defaultFolder + "/analytics.jsonl"},
    };
    for (const Case& c : cases) {
        std::filesystem::create_directories(dir / "a");
        AppOptions options;
        options.headless = true;
        options.frames = 2;
        options.contentDir = ORIN_SOURCE_DIR "/content";
        options.savePath = c.save;
        if (!c.setting.empty()) options.settings = {{"analytics.file", c.setting}};
        {
            App app(options);
            PlayCommand::Install(app);
            LogCapture quiet;
            ASSERT_EQ(app.Run(), kExitOk) << c.what;
        }
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir.path()))
            if (entry.path().extension() == ".jsonl") found.push_back(entry.path().string());
        if (c.expected.empty()) {
            EXPECT_TRUE(found.empty()) << c.what << ": " << found.front();
        } else {
            ASSERT_EQ(found, std::vector<std::string>{c.expected}) << c.what;
            EXPECT_NE(ReadFile(c.expected).find("\"GameStart\""), std::string::npos) << c.what;
        }
        if (c.save.empty()) {
            EXPECT_TRUE(std::filesystem::exists(defaultFolder + "/save.sqlite"));
        }
        EXPECT_FALSE(std::filesystem::exists("relative")) << c.what;
        std::filesystem::remove_all(dir / "a");
        std::filesystem::remove_all(dir / "home");
        std::filesystem::remove(dir / "named.jsonl");
    }
}

}  // namespace
