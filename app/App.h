#pragma once
// One run of the game: the World (real clock in a window, virtual clock headless; frames of
// 1/60 s), its settings, the save store, the trace, and the frame loop.
//
// Plugging in (before Run):
//   app.AddStartupStep("scene", [](App& app) { ...; return true; });   // in order, once
//   app.SetFrameDriver(std::make_unique<MyWindowDriver>());             // around every frame
// Run() then:
//   1. opens the trace (--trace), sets the content root, loads <content>/settings.json and the
//      --set overrides into the World's Settings service, seeds the World's Random from them
//      (random.seed), starts a headless run's clock at `clock.local_start` when it is set (so
//      that two headless runs with the same seed write the same trace), opens the save file
//      (synced as the setting `save.sync` says) and attaches it to the World's StorageService
//      (AppOptions::kMemorySave: the World keeps its in-memory store) and, unless the settings
//      name one, sets `analytics.file` to the file beside the save;
//   2. FrameDriver::Begin;
//   3. the startup steps, in the order they were added;
//   4. frames: FrameDriver::BeforeFrame, World::Step(1/60), FrameDriver::AfterFrame, until
//      RequestQuit, --frames N frames, SIGINT/SIGTERM (exit code 0; also during 1 to 3, which
//      a signal cuts short, see Engine::StopRequest), or, headless without
//      --frames, the safety limit of `app.headless_max_seconds` of game time (default 3600,
//      0 for none, any other value outside one frame to 1e7 seconds keeps the default with one
//      log line; exit code 3, since a game that never asks to quit headless is stuck);
//   5. World::Shutdown (OnDisable handlers such as leave-time writers run and may still save),
//      FrameDriver::End, the save store's Save(), the trace is closed.
// A `--set` of a key that no setting has ends the run in 1 with exit code 2 (SettingKeys).
// A failure in 1 to 3, or a trace or screenshot that could not be written (a full disk), ends
// the run with exit code 1 and one log line naming what failed; the World still shuts down.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/FrameDriver.h"

namespace Engine {
class KeyValueStore;
class Settings;
class SqliteKeyValueStore;
class World;
}  // namespace Engine

namespace OrinChat {

enum ExitCode : int {
    kExitOk = 0,
    kExitFailure = 1,        // the run could not start, or a startup step failed
    kExitUsage = 2,          // the command line or a value on it is wrong
    kExitTimeLimit = 3,      // a headless run reached its safety limit without a quit request
    kExitInterrupted = 130,  // a tool that makes many runs was stopped by SIGINT or SIGTERM
};

class PauseSignals;

class App {
public:
    // A startup step returns false to stop the run; it logs why.
    using StartupStep = std::function<bool(App&)>;

    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr const char* kHeadlessLimitSetting = "app.headless_max_seconds";
    static constexpr double kDefaultHeadlessLimitSeconds = 3600;
    // The local date-time a headless run starts at ("2026-03-04 21:15:30"); unset: the real one.
    static constexpr const char* kClockStartSetting = "clock.local_start";
    // About 116 days of game time; a larger limit is no limit in practice and is refused.
    static constexpr double kMaxHeadlessLimitSeconds = 1e7;

    explicit App(AppOptions options);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    void AddStartupStep(std::string name, StartupStep step);
    // Replaces the driver (by default: headless, none; else RealTimeFrameDriver).
    void SetFrameDriver(std::unique_ptr<FrameDriver> driver);
    FrameDriver& frameDriver() { return *driver_; }

    // Ends the run once the current frame (or startup step) is done. After a first request, a
    // later failing code still replaces an exit code of 0.
    void RequestQuit(int exitCode = kExitOk);
    bool quitRequested() const { return quitRequested_; }

    // The whole run; returns the process exit code. Once per App.
    int Run();

    const AppOptions& options() const { return options_; }
    Engine::World& world() { return *world_; }
    // Frames a headless run without --frames may take under `settings`; 0: no limit.
    static uint64_t HeadlessFrameLimit(const Engine::Settings& settings);

    // The World's Settings service; loaded once Run has begun.
    Engine::Settings& settings();
    // The World's store: the save file once Run has opened it (before that, and for
    // AppOptions::kMemorySave, the World's in-memory store).
    Engine::KeyValueStore& store();
    // Resolved by Run: the content root and the save file actually used.
    const std::string& contentDir() const { return contentDir_; }
    const std::string& savePath() const { return savePath_; }
    uint64_t framesRun() const { return framesRun_; }
    // The frame about to run advances the clock by `seconds` instead of one frame's time: a
    // driver on a clock that jumps to the next scheduled event runs that event in the frame
    // itself (once; the frames after it take one frame's time again).
    void SetNextFrameDelta(double seconds) { nextFrameDelta_ = seconds; }

private:
    struct NamedStep {
        std::string name;
        StartupStep step;
    };

    bool Prepare();
    // Applies `clock.local_start` to a headless run's clock; a malformed value is logged and the
    // real date-time kept.
    void StartClock();
    bool OpenSave();
    // Unless the settings name one, the analytics event file is the one beside the save file
    // (none for an in-memory save): the run's data stay together, and throw-away runs leave
    // nothing in the user's folders.
    void UseAnalyticsFileBesideSave();
    // False when the run ends before its frames (a failed step, a quit request, a stop signal).
    bool RunStartupSteps();
    // Whether SIGINT or SIGTERM asked the run to stop; logs that once.
    bool StopSignalled();
    uint64_t HeadlessFrameLimit();
    void RunFrame();
    void PaceWhileTransfersRun(std::chrono::steady_clock::time_point started, double delta);
    void Finish();

    // Window runs: Ctrl+Z and `fg` from the terminal pause and resume the application.
    std::unique_ptr<PauseSignals> pauseSignals_;

    AppOptions options_;
    // Declared before the World: it outlives the World's shutdown, which may still save; the
    // driver likewise outlives what the World's render systems hold of it.
    std::unique_ptr<Engine::SqliteKeyValueStore> save_;
    std::unique_ptr<FrameDriver> driver_;
    std::unique_ptr<Engine::World> world_;
    std::vector<NamedStep> steps_;
    std::string contentDir_;
    std::string savePath_;
    uint64_t framesRun_ = 0;
    double nextFrameDelta_ = 0;  // 0: one frame's time
    int exitCode_ = kExitOk;
    bool quitRequested_ = false;
    bool traceOpened_ = false;
    bool installedAudio_ = false;  // this run put the sound card in as the audio device
    bool ran_ = false;
    bool stopLogged_ = false;
};

}  // namespace OrinChat
