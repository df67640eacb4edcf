/*
 * Runs whole App instances headless in a temporary folder and checks what they leave behind: exit
 * code, frame count, virtual clock, log lines and save file. Each run test builds its AppOptions,
 * constructs an App, registers its startup steps or frame driver, and only then calls Run(), which
 * does all the work before it returns. LeaveWriter is the witness for shutdown: a startup step
 * puts it in the world, and the "left" key it stores shows that the world was taken down in order.
 * Two static helpers, the headless frame limit and the edit distance between setting keys, are
 * also checked directly.
 */
#include "app/App.h"
#include "app/SettingKeys.h"

#include <gtest/gtest.h>

#include <csignal>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/storage/StorageService.h"
#include "tests/app/AppTestSupport.h"

namespace {

using namespace OrinChat;
using OrinChatTest::LogCapture;
using OrinChatTest::ReadFile;
using OrinChatTest::TempDir;
using OrinChatTest::WriteFile;

// Counts its frames in the save store and writes the leave time when it is disabled, the way
// the game records when the player left.
class LeaveWriter : public Engine::Component {
public:
    int raiseOnFrame = -1;  // raises SIGINT during this frame (0-based); -1: never
    int frames = 0;

protected:
    void Update() override {
        // The comparison uses the count before the increment, so raiseOnFrame = 4 raises in the
        // fifth update, and frames already reads 5 when that update ends.
        if (frames++ == raiseOnFrame) std::raise(SIGINT);
    }
    // Both keys are needed: "left" shows that the hook ran even when startup ended before any
    // frame, while "frames" shows how many updates came first.
    void OnDisable() override {
        Engine::KeyValueStore& store =
            Engine::World::Current()->Service<Engine::StorageService>().store();
        store.SetInt("frames", frames);
        store.SetString("left", "yes");
    }
};

// Sets no frame count and no content folder. A test must add options.frames, or end the run by a
// signal, a failed step or the time limit.
AppOptions Headless(const TempDir& dir) {
    AppOptions options;
    options.headless = true;
    options.savePath = dir / "save.sqlite";
    return options;
}

void AddWriter(App& app) {
    // The step runs inside Run(), not here, so the world has no writer until startup reaches it.
    // Returning true lets the next step run.
    app.AddStartupStep("writer", [](App& a) {
        a.world().CreateGameObject("Writer")->AddComponent<LeaveWriter>();
        return true;
    });
}

// Callers use this while the App is still in scope, so the values must be in the file by the time
// Run() returns, not only once the App is destroyed. They check the pointer before using it.
std::unique_ptr<Engine::SqliteKeyValueStore> Reopen(const TempDir& dir) {
    return Engine::SqliteKeyValueStore::Open(dir / "save.sqlite");
}

TEST(AppTest, FramesRunsExactlyNFramesOnTheVirtualClockAndSavesOnShutdown) {
    TempDir dir;
    AppOptions options = Headless(dir);
    options.frames = 30;
    App app(options);
    AddWriter(app);
    EXPECT_EQ(app.Run(), kExitOk);
    EXPECT_EQ(app.framesRun(), 30u);
    // 30 frames at 60 per second are 0.5 s of virtual time, however fast the machine runs them.
    EXPECT_NEAR(app.world().clock().Now(), 30 * App::kFrameTime, 1e-6);

    auto store = Reopen(dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("frames"), 30);
    EXPECT_EQ(store->GetString("left"), "yes");
}

// A driver that asks, before its second frame, for that frame to take 2.5 seconds.
class JumpingDriver final : public FrameDriver {
public:
    void BeforeFrame(App& app) override {
        // The counter is raised first, so it reads 2 just before the second frame. The request is
        // made once and has to be used up by that frame.
        if (++frames_ == 2) app.SetNextFrameDelta(2.5);
    }

private:
    int frames_ = 0;
};

TEST(AppTest, AFrameAskedToTakeLongerAdvancesTheClockByThatOnceAndThenByOneFrame) {
    TempDir dir;
    AppOptions options = Headless(dir);
    options.frames = 4;
    App app(options);
    app.SetFrameDriver(std::make_unique<JumpingDriver>());
    EXPECT_EQ(app.Run(), kExitOk);
    EXPECT_EQ(app.framesRun(), 4u);
    // One frame of 2.5 s and three ordinary ones give about 2.55 s. A delta that stayed in force
    // for frames two to four would give more than 7.5 s.
    EXPECT_NEAR(app.world().clock().Now(), 2.5 + 3 * App::kFrameTime, 1e-5);
}

TEST(AppTest, StopSignalEndsTheRunCleanlyAfterTheFrame) {
    TempDir dir;
    App app(Headless(dir));  // no --frames: only the signal ends it
    LeaveWriter* writer = nullptr;
    app.AddStartupStep("writer", [&writer](App& a) {
        writer = a.world().CreateGameObject("Writer")->AddComponent<LeaveWriter>();
        // Set during startup, before the first update can compare it with the frame count.
        writer->raiseOnFrame = 4;
        return true;
    });
    LogCapture log;
    EXPECT_EQ(app.Run(), kExitOk);
    // The signal arrives in the update with index 4; that frame is still completed and counted,
    // and no sixth one starts.
    EXPECT_EQ(app.framesRun(), 5u);
    EXPECT_TRUE(log.Contains("stop signal"));
    auto store = Reopen(dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetInt("frames"), 5);
    EXPECT_EQ(store->GetString("left"), "yes");
}

TEST(AppTest, StopSignalDuringStartupEndsTheRunBeforeTheNextStepWithTheUsualStatus) {
    for (int signal : {SIGTERM, SIGINT}) {
        TempDir dir;
        App app(Headless(dir));
        // Registered ahead of the step that raises the signal, so the writer is already in the
        // world and can record the shutdown.
        AddWriter(app);
        bool laterStepRan = false;
        app.AddStartupStep("long", [signal](App&) {
            std::raise(signal);
            return false;  // a step the signal cut short is not a failed step
        });
        // The assignment yields true, so this one expression both records that the step ran and
        // reports success.
        app.AddStartupStep("later", [&](App&) { return laterStepRan = true; });
        LogCapture log;
        EXPECT_EQ(app.Run(), kExitOk) << signal;
        EXPECT_FALSE(laterStepRan);
        EXPECT_EQ(app.framesRun(), 0u);
        EXPECT_TRUE(log.Contains("stop signal"));
        // The step returned false, yet no failure may be logged: the stop signal takes precedence
        // over the step's result.
        EXPECT_FALSE(log.Contains("failed"));
        auto store = Reopen(dir);
        ASSERT_TRUE(store);
        EXPECT_EQ(store->GetString("left"), "yes");  // the world still shut down
    }
}

TEST(AppTest, ATraceThatCannotBeWrittenEndsTheRunWithOne) {
    TempDir dir;
    struct Case {
        const char* what;
        std::string path;
        int exitCode;
        const char* logged;
    };
    // The two failures come at different moments. /dev/full opens normally and refuses the data
    // with "No space left on device", while a path in a missing folder already fails on opening.
    const Case cases[] = {
        {"written", dir / "trace.jsonl", kExitOk, nullptr},
        {"full disk", "/dev/full", kExitFailure, "No space left on device"},
        {"folder missing", dir / "missing/trace.jsonl", kExitFailure, "cannot open"},
    };
    for (const Case& c : cases) {
        AppOptions options = Headless(dir);
        options.savePath = AppOptions::kMemorySave;
        options.frames = 3;
        options.tracePath = c.path;
        App app(options);
        // Gives the trace at least one log line, which the search after the loop relies on.
        app.AddStartupStep("say", [](App&) {
            Engine::Log::Info("a line for the trace");
            return true;
        });
        LogCapture log;
        EXPECT_EQ(app.Run(), c.exitCode) << c.what;
        if (c.logged) {
            // Exactly one report is expected, even though the run has three frames and may have
            // more than one line to write.
            EXPECT_EQ(log.Count(c.logged), 1) << c.what;
        }
    }
    EXPECT_NE(ReadFile(dir / "trace.jsonl").find("\"ev\":\"log\""), std::string::npos);
}

TEST(AppTest, HeadlessLimitOutsideOneFrameToItsMaximumKeepsTheDefaultWithOneLogLine) {
    // One hour at 60 frames per second, 216000 frames.
    const uint64_t defaultFrames = 3600 * 60;
    struct Case {
        const char* value;  // null: not set
        uint64_t frames;
        bool logged;
    };
    // Seconds become frames at 60 per second: 0.5 gives 30 and 1000 gives 60000. A value of 0.001
    // is 0.06 of a frame, less than one, so the default stays. Plain 0 is not treated that way: it
    // is accepted without a log line and gives 0.
    const Case cases[] = {
        {nullptr, defaultFrames, false},
        {"0.5", 30, false},
        {"0", 0, false},
        {"1000", 60000, false},
        {"1e-30", defaultFrames, true},
        {"0.001", defaultFrames, true},
        {"-5", defaultFrames, true},
        {"1e30", defaultFrames, true},
        {"inf", defaultFrames, true},
        {"nan", defaultFrames, true},
    };
    for (const Case& c : cases) {
        Engine::Settings settings;
        if (c.value) settings.Override(App::kHeadlessLimitSetting, c.value);
        LogCapture log;
        EXPECT_EQ(App::HeadlessFrameLimit(settings), c.frames) << (c.value ? c.value : "unset");
        // The log line is recognised by the setting's name, so a rejected value has to be reported
        // together with its key.
        EXPECT_EQ(log.Count(App::kHeadlessLimitSetting), c.logged ? 1 : 0)
            << (c.value ? c.value : "unset");
    }
}

TEST(AppTest, SetOfAnUnknownKeyExitsTwoNamingTheNearestKnownKey) {
    TempDir dir;
    std::filesystem::create_directory(dir / "content");
    WriteFile(dir / "content/settings.json", R"({"ads.fill_rate": 1.0, "save.sync": "full"})");
    struct Case {
        const char* key;
        const char* nearest;  // null: known, the run goes on
    };
    // Known keys come from two places: the settings.json written above, and names that the file
    // lacks, such as app.headless_max_seconds. Each misspelt key is a small edit away from the key
    // it should suggest.
    const Case cases[] = {
        {"ads.fill_rate", nullptr},
        {"save.sync", nullptr},
        {"app.headless_max_seconds", nullptr},  // read in code only
        {"analytics.file", nullptr},
        {"render.font_face", nullptr},
        {"ads.fillrate", "ads.fill_rate"},
        {"save.snyc", "save.sync"},
        {"app.headless_max_second", "app.headless_max_seconds"},
        {"render.fonts", "render.font"},
    };
    for (const Case& c : cases) {
        AppOptions options = Headless(dir);
        options.savePath = AppOptions::kMemorySave;
        options.contentDir = dir / "content";
        options.frames = 1;
        options.settings = {{c.key, "1"}};
        App app(options);
        LogCapture log;
        EXPECT_EQ(app.Run(), c.nearest ? kExitUsage : kExitOk) << c.key;
        if (c.nearest) {
            EXPECT_EQ(app.framesRun(), 0u);
            // The closing quote is part of the search, so a suggestion of 'render.font_face' would
            // not pass for 'render.font'.
            EXPECT_EQ(log.Count(std::string("did you mean '") + c.nearest + "'"), 1) << c.key;
        }
    }
    // One inserted underscore. The next two need three insertions, and two replacements plus one
    // insertion.
    EXPECT_EQ(SettingKeys::EditDistance("ads.fillrate", "ads.fill_rate"), 1u);
    EXPECT_EQ(SettingKeys::EditDistance("", "abc"), 3u);
    EXPECT_EQ(SettingKeys::EditDistance("kitten", "sitting"), 3u);
}

TEST(AppTest, HeadlessRunWithoutFramesStopsAtItsSafetyLimit) {
    TempDir dir;
    AppOptions options = Headless(dir);
    options.settings = {{"app.headless_max_seconds", "0.5"}};
    App app(options);
    LogCapture log;
    // The limit of 0.5 s allows 30 frames. Reaching it has an exit code of its own, so a script
    // can tell it from a run that finished its requested frames.
    EXPECT_EQ(app.Run(), kExitTimeLimit);
    EXPECT_EQ(app.framesRun(), 30u);
    EXPECT_TRUE(log.Contains("--frames N"));
}

TEST(AppTest, FailedStartupStepExitsOneAndStillShutsTheWorldDown) {
    TempDir dir;
    AppOptions options = Headless(dir);
    options.frames = 10;
    App app(options);
    // Comes before the failing step, because steps run in the order they were added and the writer
    // must exist to witness the shutdown.
    AddWriter(app);
    bool laterStepRan = false;
    app.AddStartupStep("records", [](App&) { return false; });
    app.AddStartupStep("later", [&](App&) { return laterStepRan = true; });
    LogCapture log;
    EXPECT_EQ(app.Run(), kExitFailure);
    EXPECT_FALSE(laterStepRan);
    EXPECT_EQ(app.framesRun(), 0u);
    EXPECT_TRUE(log.Contains("'records'"));
    auto store = Reopen(dir);
    ASSERT_TRUE(store);
    EXPECT_EQ(store->GetString("left"), "yes");
}

TEST(AppTest, SettingsFileAndOverridesReachTheWorld) {
    TempDir dir;
    std::filesystem::create_directory(dir / "content");
    WriteFile(dir / "content/settings.json", R"({"net.url": "http://a", "ads.fill": 0.5})");
    AppOptions options = Headless(dir);
    options.frames = 1;
    options.contentDir = dir / "content";
    options.settings = {{"net.url", "http://b"}};
    App app(options);
    EXPECT_EQ(app.Run(), kExitOk);
    EXPECT_EQ(app.settings().GetString("net.url", ""), "http://b");
    EXPECT_FLOAT_EQ(app.settings().GetFloat("ads.fill", 0), 0.5f);
}

TEST(AppTest, SeedAndStartDateSettingsReachTheWorldBeforeTheStartupSteps) {
    struct Case {
        const char* start;              // clock.local_start; null: unset
        const char* localNowAtStartup;  // null: the real date-time
        int errors;
    };
    // The second date differs only in the "T" between date and time. It is refused with one error
    // line, but the run still goes on and ends with kExitOk.
    const Case cases[] = {
        {"2026-03-04 21:15:30", "2026-03-04 21:15:30", 0},
        {"2026-03-04T21:15:30", nullptr, 1},
        {nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        TempDir dir;
        AppOptions options = Headless(dir);
        options.frames = 1;
        options.settings = {{"random.seed", "77"}};
        if (c.start) options.settings.emplace_back(App::kClockStartSetting, c.start);
        App app(options);
        std::string seenDate;
        uint64_t seenSeed = 0;
        // Reads clock and seed from inside a startup step, so settings applied any later would be
        // missed. The locals are captured by reference and outlive Run().
        app.AddStartupStep("look", [&](App& a) {
            seenDate = a.world().clock().LocalNow().ToString();
            seenSeed = a.world().Service<Engine::Random>().seed();
            return true;
        });
        Engine::test::ProblemLogCapture log;
        EXPECT_EQ(app.Run(), kExitOk);
        EXPECT_EQ(seenSeed, 77u);
        if (c.localNowAtStartup)
            EXPECT_EQ(seenDate, c.localNowAtStartup);
        else
            EXPECT_NE(seenDate.rfind("2026-03-04 21:15", 0), 0u) << seenDate;
        EXPECT_EQ(log.Count(App::kClockStartSetting), c.errors) << log.Joined();
    }
}

TEST(AppTest, BadSaveFileOrContentFolderEndsTheRunWithOneAndTouchesNothing) {
    TempDir dir;
    std::string save = dir / "save.sqlite";
    WriteFile(save, "garbage");
    {
        AppOptions options = Headless(dir);
        options.frames = 5;
        App app(options);
        LogCapture log;
        EXPECT_EQ(app.Run(), kExitFailure);
        EXPECT_EQ(app.framesRun(), 0u);
        EXPECT_TRUE(log.Contains(save));
    }
    // The App above is already destroyed, so this also covers anything its destructor might write:
    // a file that cannot be opened as a save keeps its bytes.
    EXPECT_EQ(ReadFile(save), "garbage");
    {
        AppOptions options = Headless(dir);
        options.savePath = dir / "fresh.sqlite";
        options.contentDir = dir / "missing";
        App app(options);
        LogCapture log;
        EXPECT_EQ(app.Run(), kExitFailure);
        EXPECT_TRUE(log.Contains("missing"));
    }
    // A missing content folder must end the run without leaving a new, empty save file behind.
    EXPECT_FALSE(std::filesystem::exists(dir / "fresh.sqlite"));
}

}  // namespace
