#include "app/App.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <optional>
#include <sstream>

#include "InformationCollection/AnalyticsFileMgr.h"
#include "OrinBasic/AD/MSynchronizationContext.h"
#include "app/AppPaths.h"
#include "app/PauseSignals.h"
#include "app/RealTimeFrameDriver.h"
#include "app/SettingKeys.h"
#include "app/StopSignals.h"
#include "engine/assets/ContentFile.h"
#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/StopRequest.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/media/AudioDevice.h"
#include "engine/media/SdlAudioDevice.h"
#include "engine/net/NetService.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "engine/storage/StorageService.h"

namespace OrinChat {
namespace fs = std::filesystem;

App::App(AppOptions options) : options_(std::move(options)) {
    if (options_.headless)
        driver_ = std::make_unique<FrameDriver>();
    else
        driver_ = std::make_unique<RealTimeFrameDriver>();
    std::unique_ptr<Engine::Clock> clock;
    if (options_.headless)
        clock = std::make_unique<Engine::VirtualClock>();
    else
        clock = std::make_unique<Engine::RealClock>();
    world_ = std::make_unique<Engine::World>(std::move(clock));
    // Ad units hand results from an ad network's threads to the main thread through the world's
    // posting context; it is made here, with the world and on the main thread, so that no
    // other thread is ever taken for the main one.
    world_->Service<OrinBasic::AD::MSynchronizationContext>();
    // A window run is heard when a sound card opens; a headless run, and a window on a machine
    // without one (a log line says so), keep the silent device.
    if (!options_.headless) {
        if (auto device = Engine::SdlAudioDevice::Open()) {
            Engine::AudioDevice::Install(std::move(device));
            installedAudio_ = true;
        }
    }
}

App::~App() {
    world_.reset();
    if (installedAudio_) Engine::AudioDevice::Install(nullptr);
}

void App::AddStartupStep(std::string name, StartupStep step) {
    steps_.push_back({std::move(name), std::move(step)});
}

void App::SetFrameDriver(std::unique_ptr<FrameDriver> driver) {
    // A null driver is ignored, which keeps driver_ non-null for the unchecked calls in Run,
    // RunFrame and Finish.
    if (driver) driver_ = std::move(driver);
}

// The first nonzero code sticks: RequestQuit(0) then RequestQuit(3) ends with 3, and a
// RequestQuit(1) after that changes nothing.
void App::RequestQuit(int exitCode) {
    if (quitRequested_) {
        // A failure found after the quit (a screenshot or trace that could not be written) still
        // makes the run fail.
        if (exitCode_ == kExitOk) exitCode_ = exitCode;
        return;
    }
    quitRequested_ = true;
    exitCode_ = exitCode;
}

Engine::Settings& App::settings() {
    return world_->Service<Engine::Settings>();
}

Engine::KeyValueStore& App::store() {
    return world_->Service<Engine::StorageService>().store();
}

int App::Run() {
    if (ran_) {
        Engine::Log::Error("App::Run: an App runs once; make a new one for another run");
        return kExitFailure;
    }
    ran_ = true;
    StopSignals signals;
    if (!options_.headless) pauseSignals_ = std::make_unique<PauseSignals>();
    if (!Prepare() || !driver_->Begin(*this)) {
        if (exitCode_ == kExitOk) exitCode_ = kExitFailure;
    } else if (RunStartupSteps()) {
        const uint64_t limit = HeadlessFrameLimit();
        while (!quitRequested_ && !StopSignalled()) {
            if (options_.frames && framesRun_ >= static_cast<uint64_t>(*options_.frames)) break;
            if (limit && framesRun_ >= limit) {
                Engine::Log::Error("orin-chat: the headless run reached its limit of " +
                                   std::to_string(limit) +
                                   " frames without a quit request; pass --frames N, or --set "
                                   "app.headless_max_seconds=0 for no limit");
                RequestQuit(kExitTimeLimit);
                break;
            }
            RunFrame();
        }
    }
    pauseSignals_.reset();
    Finish();
    return exitCode_;
}

bool App::StopSignalled() {
    if (!Engine::StopRequest::Requested()) return false;
    if (!stopLogged_) Engine::Log::Info("orin-chat: stop signal received; shutting down");
    stopLogged_ = true;
    return true;
}

uint64_t App::HeadlessFrameLimit() {
    if (!options_.headless || options_.frames) return 0;
    return HeadlessFrameLimit(settings());
}

uint64_t App::HeadlessFrameLimit(const Engine::Settings& settings) {
    double seconds = settings.GetFloat(kHeadlessLimitSetting, kDefaultHeadlessLimitSeconds);
    // Zero has to be caught before the range test, which would otherwise reject it as shorter than
    // a frame and put the default back.
    if (seconds == 0) return 0;
    // Outside input: anything but a finite number from one frame to the maximum would end the
    // run at once or never, so it keeps the default.
    if (!std::isfinite(seconds) || seconds < kFrameTime || seconds > kMaxHeadlessLimitSeconds) {
        std::ostringstream text;
        text << "orin-chat: setting " << kHeadlessLimitSetting << " is " << seconds
             << "; it must be 0 (no limit) or a number of seconds from one frame (" << kFrameTime
             << ") to " << static_cast<int64_t>(kMaxHeadlessLimitSeconds) << ". The default of "
             << kDefaultHeadlessLimitSeconds << " seconds applies";
        Engine::Log::Error(text.str());
        seconds = kDefaultHeadlessLimitSeconds;
    }
    // Rounds up to whole frames; the 1e-6 keeps a quotient a hair above a whole number from
    // costing an extra frame. The float kFrameTime is slightly over 1/60, so 3600 s gives about
    // 215999.99 and thus 216000 frames. The smallest accepted value, one frame's time, gives 1, so
    // an accepted value does not turn into the 0 that means no limit.
    return static_cast<uint64_t>(std::ceil(seconds / kFrameTime - 1e-6));
}

void App::RunFrame() {
    driver_->BeforeFrame(*this);
    if (quitRequested_) return;
    const auto started = std::chrono::steady_clock::now();
    if (pauseSignals_) pauseSignals_->Poll(*world_);
    const double delta = nextFrameDelta_ > 0 ? nextFrameDelta_ : kFrameTime;
    nextFrameDelta_ = 0;
    world_->Step(static_cast<float>(delta));
    driver_->AfterFrame(*this);
    ++framesRun_;
    if (options_.headless) PaceWhileTransfersRun(started, delta);
}

void App::PaceWhileTransfersRun(std::chrono::steady_clock::time_point started, double delta) {
    // A headless frame takes far less than its game time; while an HTTP transfer runs, the
    // frame lasts its game time in wall time too, so that an answer arrives within the game
    // seconds a script waits for it. The wait ends early when a transfer has news.
    Engine::NetService* net = world_->FindService<Engine::NetService>();
    if (!net || net->InFlight() == 0) return;
    const auto end = started + std::chrono::duration<double>(delta);
    const double left =
        std::chrono::duration<double>(end - std::chrono::steady_clock::now()).count();
    if (left > 0) net->Wait(left);
}

bool App::Prepare() {
    if (!options_.tracePath.empty()) {
        if (!Engine::Trace::Open(options_.tracePath)) return false;  // it logged why
        traceOpened_ = true;
    }

    contentDir_ = options_.contentDir.empty() ? AppPaths::DefaultContentDir() : options_.contentDir;
    std::error_code ec;
    if (!fs::is_directory(contentDir_, ec)) {
        Engine::Log::Error("orin-chat: the content folder '" + contentDir_ +
                           "' does not exist; pass --content DIR");
        return false;
    }
    Engine::Resources::SetRoot(contentDir_);

    Engine::Settings& s = settings();
    const std::string settingsFile = (fs::path(contentDir_) / "settings.json").string();
    // A settings file that cannot be read leaves every setting at its default.
    if (auto root = Engine::ContentFile::ReadJson(settingsFile, contentDir_,
                                                  "settings: '" + settingsFile + "'"))
        s.Load(*root, settingsFile);
    bool known = true;
    // Goes through the whole list before giving up, so one run logs all the unknown keys.
    for (auto& [key, value] : options_.settings) {
        if (std::string problem = SettingKeys::Check(s, key); !problem.empty()) {
            Engine::Log::Error("orin-chat: --set " + key + "=" + value + ": " + problem);
            known = false;
        }
        s.Override(key, value);
    }
    if (!known) {
        exitCode_ = kExitUsage;
        return false;
    }
    // The world's draws start from the seed of the settings as loaded (random.seed).
    world_->Service<Engine::Random>().SeedFromSettings();
    StartClock();
    return OpenSave();
}

void App::StartClock() {
    Engine::Settings& s = settings();
    if (!s.Has(kClockStartSetting)) return;
    const std::string text = s.GetString(kClockStartSetting);
    Engine::VirtualClock* clock = world_->virtualClock();
    if (!clock) {
        Engine::Log::Warning(std::string("orin-chat: ") + kClockStartSetting +
                             " applies to headless runs only; the window runs on the real date");
        return;
    }
    std::optional<Engine::DateTime> start = Engine::DateTime::Parse(text);
    if (!start) {
        Engine::Log::Error(std::string("orin-chat: setting ") + kClockStartSetting + " = '" + text +
                           "' is not a local date-time of the form 2026-03-04 21:15:30; the "
                           "run starts at the real date-time");
        return;
    }
    clock->SetLocalNow(*start);
}

bool App::OpenSave() {
    savePath_ = options_.savePath;
    if (savePath_ == AppOptions::kMemorySave) {  // the World's own in-memory store
        UseAnalyticsFileBesideSave();
        return true;
    }
    // Parent folders are created for the default path alone; a path from the options goes to Open
    // as given.
    if (savePath_.empty()) {
        savePath_ = AppPaths::DefaultSavePath();
        if (savePath_.empty()) {
            Engine::Log::Error(
                "orin-chat: no home folder is known for the save file; pass --save PATH");
            return false;
        }
        std::string error;
        if (!AppPaths::CreateParentFolders(savePath_, error)) {
            Engine::Log::Error("orin-chat: save file '" + savePath_ + "': " + error);
            return false;
        }
    }
    save_ = Engine::SqliteKeyValueStore::Open(savePath_,
                                              Engine::SqliteKeyValueStore::Mode::ReadWrite, nullptr,
                                              Engine::SqliteKeyValueStore::SyncSetting(settings()));
    if (!save_) return false;  // it logged why
    // The service gets a plain pointer; save_ stays the owner.
    world_->Service<Engine::StorageService>().Use(save_.get());
    UseAnalyticsFileBesideSave();
    return true;
}

void App::UseAnalyticsFileBesideSave() {
    Engine::Settings& s = settings();
    if (!s.Has(InformationCollection::AnalyticsFileMgr::kFileSetting))
        s.Override(InformationCollection::AnalyticsFileMgr::kFileSetting,
                   AppPaths::AnalyticsPathBeside(savePath_));
}

bool App::RunStartupSteps() {
    // By index: a step may add further steps. A stop signal ends the start-up between steps,
    // and a step it cut short has not failed: the run ends with the status of a stopped run.
    for (size_t i = 0; i < steps_.size() && !quitRequested_; ++i) {
        if (StopSignalled()) return false;
        // Copied, because a step that adds steps can make steps_ reallocate and leave a reference
        // to this one dangling.
        NamedStep step = steps_[i];
        const bool ok = step.step(*this);
        if (StopSignalled()) return false;
        if (!ok) {
            Engine::Log::Error("orin-chat: startup step '" + step.name +
                               "' failed; the game does not start");
            exitCode_ = kExitFailure;
            return false;
        }
    }
    // A quit request also leaves the loop above but returns true here; Run's frame loop then ends
    // before its first frame.
    return !StopSignalled();
}

void App::Finish() {
    // The order follows from who needs whom: BeforeShutdown still sees the live World, shutdown
    // handlers may write to the store, so Save comes after them, and the trace closes last so that
    // it can take lines from all of these.
    driver_->BeforeShutdown(*this);
    world_->Shutdown();
    driver_->End(*this);
    if (save_) save_->Save();
    // Close reports a trace write or close that failed during the run (logged when it happened).
    if (traceOpened_ && !Engine::Trace::Close() && exitCode_ == kExitOk) exitCode_ = kExitFailure;
    traceOpened_ = false;
}

}  // namespace OrinChat
