#pragma once
// Runs an automation script (ScriptParser.h) in a headless run: a frame driver around the one
// that draws (RenderFrameDriver), which goes through the script at every frame's start, on the
// virtual clock at 60 frames per second. Input goes the one way every input goes: pointer
// events fed to the World's EventSystem (its Inject helpers), handled in the frame's input phase.
//
// Steps and frames:
//   wait S       the next round(S * 60) frames run, then the next step starts.
//   until ...    frames run until a trace line of that kind with those members is written (the
//                driver listens to the trace); past ceil(S * 60) frames the script fails.
//                A member matches when a string equals VALUE, or when any other value equals
//                VALUE read as JSON (`value=4` matches 4 and 4.0, `success=true` matches true).
//   tap, back, choose, open
//                one click (pointer down and up) at the target's centre, handled in this frame;
//                `open` may act without a click (see ScriptHooks). A step that looks at the screen
//                (these, drag, screenshot) or ends the run (quit, the script's end) waits until the
//                frame that handles the previous step's input has run; wait, until and ad start at
//                once, so `tap X` then `until EV` sees what the tap causes in its own frame.
//   drag         pointer down at the start, then one move per frame for max(1, round(S * 60))
//                frames, the last one at the end point, followed by the pointer going up.
//   ad           the next video's outcome, scripted on the simulated ad network.
//   screenshot   the last frame, as a PNG (the first one waits for a frame to run). Headless, the
//                inner driver draws only on demand: the frame is drawn when the screenshot is
//                taken, so frames without a screenshot after them cost no drawing.
//   quit, end    the run ends with exit code 0.
// A step that cannot be done ends the run with kExitScriptStep and one log line naming the
// script line and what was missing.
//
// Since every step is bounded, the headless safety limit (`app.headless_max_seconds`) is off in a
// script run unless the command line sets it.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/FrameDriver.h"
#include "app/ScriptHooks.h"
#include "app/ScriptParser.h"

namespace Engine {
class World;
}

namespace OrinChat {

class ScriptDriver final : public FrameDriver {
public:
    static constexpr int kExitScriptStep = 3;
    static constexpr int kFramesPerSecond = 60;

    // `inner` draws the frames (a RenderFrameDriver; screenshots need one).
    ScriptDriver(Script script, std::unique_ptr<FrameDriver> inner);
    ~ScriptDriver() override;

    // Installs a driver for `script` around a new RenderFrameDriver, with the game's actions
    // (GameScriptHooks), on an app that PlayCommand::Install has set up.
    static ScriptDriver& InstallForGame(App& app, Script script);

    ScriptHooks& hooks() { return hooks_; }
    FrameDriver& inner() { return *inner_; }

    bool Begin(App& app) override;
    void BeforeFrame(App& app) override;
    void AfterFrame(App& app) override;
    void BeforeShutdown(App& app) override;
    void End(App& app) override;

    // Steps done so far; whether the run ended on a failed step.
    size_t stepsDone() const { return current_; }
    bool failed() const { return failed_; }

private:
    enum class Progress { Done, NextFrame, Failed };

    Progress Run(App& app, const ScriptStep& step);
    Progress Wait();
    Progress Key(App& app, const ScriptStep& step);
    Progress Until(const ScriptStep& step);
    Progress Tap(App& app, const ScriptStep& step);
    Progress Hook(App& app, const ScriptStep& step, const char* hook, int argument);
    Progress Drag(App& app, const ScriptStep& step);
    Progress Screenshot(App& app, const ScriptStep& step);
    // Clicks at `pixel` (output pixels) through the event system.
    void Click(Engine::World& world, Engine::Vector2 pixel);
    Progress Fail(const ScriptStep& step, const std::string& what);
    // Whether the trace line matches the running `until` step.
    bool Matches(const nlohmann::json& line) const;

    Script script_;
    std::unique_ptr<FrameDriver> inner_;
    ScriptHooks hooks_;
    size_t current_ = 0;
    // The current step has begun (its counters are set).
    bool started_ = false;
    uint64_t framesLeft_ = 0;
    uint64_t dragFrame_ = 0;
    // An `until` step listens; set by the trace listener on a match.
    bool listening_ = false;
    bool matched_ = false;
    // Input was fed this frame; steps that look at the screen wait for the frame to run.
    bool inputPending_ = false;
    bool frameRun_ = false;
    bool failed_ = false;
    bool finished_ = false;
    int listener_ = 0;
};

}  // namespace OrinChat
