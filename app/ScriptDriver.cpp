/*
 * Plays a parsed script one step at a time, from the start of each frame, while an inner driver
 * does the drawing and pumps platform input. BeforeFrame calls Run on the current step until one
 * asks for another frame, fails or ends the run, so several steps can finish within one frame.
 * Steps that span frames keep their progress in started_, framesLeft_ and dragFrame_, which the
 * loop relies on being set up afresh for each step. A trace listener added in Begin only raises
 * matched_; an `until` step reads it at the next frame's start. AfterFrame clears inputPending_,
 * which releases steps held back until earlier input was handled.
 */
#include "app/ScriptDriver.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/GameScriptHooks.h"
#include "app/RenderFrameDriver.h"
#include "app/TapTarget.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/Log.h"
#include "engine/core/Picture.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"

namespace OrinChat {
namespace {

constexpr const char* kHeadlessLimitSetting = "app.headless_max_seconds";

// 0.5 s gives 30 frames; 0.008 s is 0.48 of a frame and gives 0, so such a wait ends at once.
uint64_t FramesRounded(double seconds) {
    return static_cast<uint64_t>(std::llround(seconds * ScriptDriver::kFramesPerSecond));
}

// Rounds up, so 0.51 s (30.6 frames) gives 31. The small subtraction keeps a product that lands a
// hair above a whole number, through floating-point error, from costing an extra frame.
uint64_t FramesAtLeast(double seconds) {
    return static_cast<uint64_t>(std::ceil(seconds * ScriptDriver::kFramesPerSecond - 1e-9));
}

// Steps that look at the screen or end the run wait for the input fed before them to be handled.
bool WaitsForInput(ScriptCommand command) {
    // `until` must not be held back: it has to be listening before the frame that handles the
    // previous step's input, or it would miss the events that input causes.
    return command != ScriptCommand::Wait && command != ScriptCommand::Until &&
           command != ScriptCommand::Ad;
}

std::string Describe(const ScriptStep& step) {
    std::string text = "ev=" + step.name;
    for (const auto& [field, value] : step.fields)
        text += " " + field + "=" + value;
    return text;
}

// A whole number goes through an integer so that it prints as 5 rather than 5.0; 2.5 stays 2.5.
// The upper bound keeps huge values out of the cast.
std::string SecondsText(double seconds) {
    nlohmann::json number = seconds;
    if (seconds == std::floor(seconds) && seconds < 1e15) number = static_cast<int64_t>(seconds);
    return number.dump();
}

}  // namespace

ScriptDriver::ScriptDriver(Script script, std::unique_ptr<FrameDriver> inner)
    : script_(std::move(script)), inner_(std::move(inner)) {
    // With a plain driver in place of null, the forwarding calls need no check; a screenshot step
    // then fails for lack of a renderer.
    if (!inner_) inner_ = std::make_unique<FrameDriver>();
}

ScriptDriver::~ScriptDriver() {
    // The listener captures this, so it must not outlive the driver. End sets listener_ to 0,
    // which keeps it from being removed twice.
    if (listener_) Engine::Trace::RemoveListener(listener_);
}

ScriptDriver& ScriptDriver::InstallForGame(App& app, Script script) {
    // Headless, only the frames whose pixels are needed are drawn.
    auto drawing = app.options().headless ? RenderFrameDriver::Drawing::OnDemand
                                          : RenderFrameDriver::Drawing::EveryFrame;
    auto driver = std::make_unique<ScriptDriver>(std::move(script),
                                                 std::make_unique<RenderFrameDriver>(drawing));
    // Taken before ownership moves to the app, because `driver` can't be used after the move.
    ScriptDriver& ref = *driver;
    GameScriptHooks::Install(ref.hooks());
    app.SetFrameDriver(std::move(driver));
    return ref;
}

bool ScriptDriver::Begin(App& app) {
    if (!inner_->Begin(app)) return false;
    bool limitSet = false;
    for (const auto& [key, value] : app.options().settings)
        limitSet = limitSet || key == kHeadlessLimitSetting;
    if (!limitSet) app.settings().Override(kHeadlessLimitSetting, "0");
    listener_ = Engine::Trace::AddListener([this](const nlohmann::json& line) {
        if (listening_ && !matched_ && Matches(line)) matched_ = true;
    });
    return true;
}

// Indexing with current_ is valid because listening_ is on only while an `until` step is current:
// BeforeFrame turns it off before advancing.
bool ScriptDriver::Matches(const nlohmann::json& line) const {
    const ScriptStep& step = script_.steps[current_];
    auto ev = line.find("ev");
    if (ev == line.end() || !ev->is_string() || ev->get_ref<const std::string&>() != step.name)
        return false;
    for (const auto& [field, value] : step.fields) {
        auto member = line.find(field);
        if (member == line.end()) return false;
        if (member->is_string()) {
            if (member->get_ref<const std::string&>() != value) return false;
            continue;
        }
        // Parsing without exceptions turns text that is not JSON into a discarded value, so
        // `success=yes` against true is a mismatch, not a throw.
        nlohmann::json expected = nlohmann::json::parse(value, nullptr, false);
        if (expected.is_discarded() || *member != expected) return false;
    }
    return true;
}

void ScriptDriver::BeforeFrame(App& app) {
    inner_->BeforeFrame(app);
    if (app.quitRequested() || finished_) return;
    while (current_ < script_.steps.size()) {
        const ScriptStep& step = script_.steps[current_];
        // Returning leaves current_ alone, so the same step is tried again next frame, after
        // AfterFrame has cleared the flag.
        if (!started_ && inputPending_ && WaitsForInput(step.command)) return;
        Progress progress = Run(app, step);
        if (progress == Progress::NextFrame) return;
        // Cleared before the next step runs, otherwise it would skip its own setup and carry on
        // with this step's counters.
        started_ = false;
        listening_ = false;
        if (progress == Progress::Failed) {
            failed_ = finished_ = true;
            app.RequestQuit(kExitScriptStep);
            return;
        }
        // A failed step returns above, so stepsDone() leaves it out, while a `quit` step is
        // counted.
        ++current_;
        if (finished_) return;  // quit
    }
    if (inputPending_) return;
    finished_ = true;
    app.RequestQuit(kExitOk);
}

void ScriptDriver::AfterFrame(App& app) {
    inner_->AfterFrame(app);
    inputPending_ = false;
    frameRun_ = true;
}

void ScriptDriver::BeforeShutdown(App& app) {
    inner_->BeforeShutdown(app);
}

void ScriptDriver::End(App& app) {
    if (listener_) Engine::Trace::RemoveListener(listener_);
    listener_ = 0;
    inner_->End(app);
}

ScriptDriver::Progress ScriptDriver::Run(App& app, const ScriptStep& step) {
    switch (step.command) {
        case ScriptCommand::Wait:
            if (!started_) framesLeft_ = FramesRounded(step.seconds);
            started_ = true;
            return Wait();
        case ScriptCommand::Until:
            if (!started_) {
                framesLeft_ = FramesAtLeast(step.seconds);
                // Drops a match left by an earlier `until`; only trace lines written from here on
                // count.
                matched_ = false;
                listening_ = true;
            }
            started_ = true;
            return Until(step);
        case ScriptCommand::Tap:
            return Tap(app, step);
        case ScriptCommand::Open:
            return Hook(app, step, ScriptHooks::kOpen, step.number);
        case ScriptCommand::Tab:
            return Hook(app, step, ScriptHooks::kTab, step.number);
        case ScriptCommand::Back:
            return Hook(app, step, ScriptHooks::kBack, 0);
        case ScriptCommand::Choose:
            return Hook(app, step, ScriptHooks::kChoose, step.number);
        case ScriptCommand::Drag:
            if (!started_) {
                // At least one frame, since with a total of 0 Drag would finish without ever
                // pressing the pointer.
                framesLeft_ = std::max<uint64_t>(1, FramesRounded(step.seconds));
                dragFrame_ = 0;
            }
            started_ = true;
            return Drag(app, step);
        case ScriptCommand::Key:
            return Key(app, step);
        case ScriptCommand::Ad:
            app.world().Service<Engine::SimulatedAdNetwork>().ScriptOutcome(step.outcome);
            return Progress::Done;
        case ScriptCommand::Screenshot:
            return Screenshot(app, step);
        case ScriptCommand::Quit:
            finished_ = true;
            app.RequestQuit(kExitOk);
            return Progress::Done;
    }
    return Progress::Done;
}

// With 3 frames to wait, three calls return NextFrame and the fourth returns Done, so the next
// step starts at the fourth frame's beginning.
ScriptDriver::Progress ScriptDriver::Wait() {
    if (framesLeft_ == 0) return Progress::Done;
    --framesLeft_;
    return Progress::NextFrame;
}

ScriptDriver::Progress ScriptDriver::Until(const ScriptStep& step) {
    // Tested before the budget, so an event written during the last allowed frame still succeeds.
    if (matched_) return Progress::Done;
    if (framesLeft_ == 0)
        return Fail(step, "no trace event " + Describe(step) + " within " +
                              SecondsText(step.seconds) + " s");
    --framesLeft_;
    return Progress::NextFrame;
}

void ScriptDriver::Click(Engine::World& world, Engine::Vector2 pixel) {
    Engine::EventSystem& events = world.Service<Engine::EventSystem>();
    events.InjectClick(events.PixelToCanvas(pixel));
    inputPending_ = true;
}

// The target is looked up once, with no retry: a script must wait for a screen to appear before
// tapping on it.
ScriptDriver::Progress ScriptDriver::Tap(App& app, const ScriptStep& step) {
    TapTarget target = TapTarget::Named(app.world(), step.name);
    if (!target) return Fail(step, "nothing to tap: " + target.missing);
    Click(app.world(), target.pixel);
    return Progress::Done;
}

ScriptDriver::Progress ScriptDriver::Key(App& app, const ScriptStep& step) {
    Engine::EventSystem& events = app.world().Service<Engine::EventSystem>();
    inputPending_ = true;
    // Both: pressed in this frame, released in the next, as a player's key stroke.
    const bool down =
        step.motion == KeyMotion::Down || (step.motion == KeyMotion::Both && !started_);
    events.InjectKey(step.key, down);
    // The first call presses and keeps the step current; the second finds started_ set, so `down`
    // is false and the key is released.
    if (step.motion == KeyMotion::Both && !started_) {
        started_ = true;
        return Progress::NextFrame;
    }
    return Progress::Done;
}

ScriptDriver::Progress ScriptDriver::Hook(App& app, const ScriptStep& step, const char* hook,
                                          int argument) {
    ScriptHookResult result = hooks_.Call(hook, argument);
    // Must come before the test of `missing`, because a pending result carries that text too. The
    // frame budget is set on the first pending answer and not renewed by later ones.
    if (result.pending) {
        if (!started_) framesLeft_ = ScriptHookResult::kPendingFrames;
        started_ = true;
        if (framesLeft_ == 0) return Fail(step, result.missing);
        --framesLeft_;
        return Progress::NextFrame;
    }
    if (!result.missing.empty()) return Fail(step, result.missing);
    // The action may have changed the screen itself: the next step that looks waits a frame.
    inputPending_ = true;
    if (!result.tap) return Progress::Done;
    TapTarget target = TapTarget::Of(app.world(), result.tap);
    if (!target) return Fail(step, "nothing to tap: " + target.missing);
    Click(app.world(), target.pixel);
    return Progress::Done;
}

ScriptDriver::Progress ScriptDriver::Drag(App& app, const ScriptStep& step) {
    // Here framesLeft_ is the total and is not counted down. For 3 frames the moves go to 1/3, 2/3
    // and 3/3 of the way, the press comes before the first and the release after the last, and the
    // fourth call returns Done.
    if (dragFrame_ == framesLeft_) return Progress::Done;
    Engine::EventSystem& events = app.world().Service<Engine::EventSystem>();
    if (dragFrame_ == 0) events.InjectPointerDown(step.from);
    ++dragFrame_;
    const float t = static_cast<float>(dragFrame_) / static_cast<float>(framesLeft_);
    events.InjectPointerMove(Engine::Vector2::Lerp(step.from, step.to, t));
    if (dragFrame_ == framesLeft_) events.InjectPointerUp(step.to);
    inputPending_ = true;
    return Progress::NextFrame;
}

// Steps run before the current frame does, so the picture shows the previous frame.
ScriptDriver::Progress ScriptDriver::Screenshot(App& app, const ScriptStep& step) {
    auto* drawing = dynamic_cast<RenderFrameDriver*>(inner_.get());
    Engine::Renderer* renderer = drawing ? drawing->renderer() : nullptr;
    if (!renderer) return Fail(step, "no renderer draws this run, so there is no frame to write");
    // The first frame has not been drawn yet: take the screenshot once it has.
    if (!frameRun_) return Progress::NextFrame;
    // A run that draws on demand draws the last frame now.
    drawing->DrawPending(app);
    Engine::Picture frame;
    if (!renderer->ReadPixels(frame)) return Fail(step, "the last frame could not be read back");
    if (!Engine::WritePng(frame, step.name))
        return Fail(step, "the screenshot '" + step.name + "' could not be written");
    return Progress::Done;
}

// Only logs and returns Failed, so that callers can return its result directly; BeforeFrame then
// ends the run.
ScriptDriver::Progress ScriptDriver::Fail(const ScriptStep& step, const std::string& what) {
    Engine::Log::Error("orin-chat: script " + script_.source + " line " +
                       std::to_string(step.line) + " (`" + step.text + "`): " + what);
    return Progress::Failed;
}

}  // namespace OrinChat
