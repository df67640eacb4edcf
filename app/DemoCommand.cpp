/*
 * Opens one framework demo in place of the game. A table pairs each demo's name with a function
 * that sets up its scene; the help text, the name check and the lookup in Run all read that table.
 * Run settles the options, builds the App and lets Install add the chosen function as a startup
 * step, so the scene is built only once the app runs.
 */
#include "app/DemoCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <limits>
#include <memory>
#include <optional>

#include "OrinBasic/AD/ADDemo.h"
#include "OrinBasic/AD/Simulated/SimulatedAdUnits.h"
#include "OrinBasic/FSM/FSMDemo.h"
#include "OrinBasic/UI/RegisterUIComponents.h"
#include "OrinBasic/XDebug/XDebug.h"
#include "app/AnalyticsDemo.h"
#include "app/App.h"
#include "app/AudioDemo.h"
#include "app/FrameworkGalleryDemo.h"
#include "app/FsmDemoView.h"
#include "app/GalleryCommand.h"
#include "app/PathOption.h"
#include "app/RenderFrameDriver.h"
#include "app/ScriptDriver.h"
#include "app/ScriptParser.h"
#include "app/SetOption.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"

namespace OrinChat {

namespace {

// Instantiates the demo's template; false with a log line when it does not load.
bool OpenTemplate(const char* path) {
    if (Engine::Templates::Instantiate(path)) return true;
    Engine::Log::Error(std::string("orin-chat: the demo template '") + path +
                       "' did not load; is --content the game's content folder?");
    return false;
}

// Like the openers below, registers the component classes before the template is instantiated,
// because the template's components are created through that registry.
bool OpenFsm(App&) {
    DemoCommand::RegisterComponents();
    return OpenTemplate("UI/Demo/FSMDemo");
}

bool OpenAd(App&) {
    DemoCommand::RegisterComponents();
    // Has to be in place before the template brings up the demo that loads its ads from it.
    OrinBasic::AD::RegisterSimulatedAdNetwork();
    // The demo's answers are debug-log lines: every key is shown.
    OrinBasic::XDebug::SetLogActive(0xFFFFFFFFu);
    return OpenTemplate("UI/Demo/ADDemo");
}

bool OpenAudio(App&) {
    DemoCommand::RegisterComponents();
    return OpenTemplate("UI/Demo/AudioDemo");
}

bool OpenAnalytics(App&) {
    DemoCommand::RegisterComponents();
    return OpenTemplate("UI/Demo/AnalyticsDemo");
}

// Reuses the gallery's page, so the template is opened by GalleryCommand and not by OpenTemplate.
bool OpenWidgets(App&) {
    return GalleryCommand::OpenPage(GalleryCommand::kFrameworkTemplate);
}

}  // namespace

// The strings are the names under which the registry finds the classes, so a renamed class can
// keep its string, but a changed string has to be changed in the templates as well.
void DemoCommand::RegisterComponents() {
    OrinBasic::UI::RegisterUIComponents();
    Engine::ComponentRegistry::Register<OrinBasic::FSM::FSMDemo>("FSMDemo");
    Engine::ComponentRegistry::Register<FsmDemoView>("FsmDemoView");
    Engine::ComponentRegistry::Register<OrinBasic::AD::ADDemo>("ADDemo");
    Engine::ComponentRegistry::Register<AudioDemo>("AudioDemo");
    Engine::ComponentRegistry::Register<AnalyticsDemo>("AnalyticsDemo");
    Engine::ComponentRegistry::Register<FrameworkGalleryDemo>("FrameworkGalleryDemo");
}

const std::vector<DemoCommand::Entry>& DemoCommand::Entries() {
    // Built on the first call and kept until the program ends, so the pointers that Find returns
    // stay valid.
    static const std::vector<Entry> entries = {
        {"fsm", "the state machine toggled by the space key (hold to pause)", &OpenFsm},
        {"ad", "the ad rule center: load and play its rules on the simulated ad network", &OpenAd},
        {"audio", "the audio manager: play, loop, fade and mix the interface sounds", &OpenAudio},
        {"analytics", "the analytics dispatcher: its four kinds of call, to the analytics file",
         &OpenAnalytics},
        {"widgets", "the framework's widgets: numbers, fill bar, grid list, HUD follower",
         &OpenWidgets},
    };
    return entries;
}

// Compares the whole name with regard to case: `fsm` is found, `FSM` gives null.
const DemoCommand::Entry* DemoCommand::Find(const std::string& name) {
    for (const Entry& entry : Entries())
        if (name == entry.name) return &entry;
    return nullptr;
}

CLI::App* DemoCommand::Register(CLI::App& root) {
    // Each entry adds a line such as `fsm` followed by its summary, so a new table entry shows up
    // in the help by itself.
    std::string names;
    for (const Entry& entry : Entries())
        names += std::string("\n  ") + entry.name + "  " + entry.summary;
    CLI::App* demo = root.add_subcommand("demo", "Open a framework demo instead of the game");
    demo->footer("Demos:" + names);
    demo->add_option("NAME", name_, "The demo to open (see Demos below)")
        ->type_name("")
        ->required()
        ->check(CLI::Validator(
            [](std::string& name) -> std::string {
                // An empty result tells CLI11 that the value is accepted; any other text is the
                // error shown, here with the known names joined as `fsm, ad, audio` and so on.
                if (Find(name)) return {};
                std::string known;
                for (const Entry& entry : Entries())
                    known += std::string(known.empty() ? "" : ", ") + entry.name;
                return "no demo '" + name + "' (the demos: " + known + ")";
            },
            ""));
    // Kept in a variable because --script names it as an option it needs.
    CLI::Option* headless =
        demo->add_flag("--headless", options_.headless,
                       "No display: the virtual clock; without --frames, 60 frames");
    // The range starts at 0, which leaves the member's initial -1 free to mean that no count was
    // given.
    demo->add_option("--frames", frames_, "Run N frames, then exit 0")
        ->type_name("N")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    demo->add_option("--screenshot", options_.screenshotPath, "Write the last frame to PATH")
        ->type_name("PATH")
        ->check(NonEmptyPath());
    // Kept so that Run can ask whether the option was given.
    scriptOption_ = demo->add_option("--script", scriptPath_,
                                     "Drive the run with the automation script FILE (- reads "
                                     "standard input)")
                        ->type_name("FILE")
                        ->needs(headless)
                        ->check(NonEmptyPath());
    AddSetOption(*demo, settings_);
    demo->add_option("--content", options_.contentDir, "The content folder")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    return demo;
}

int DemoCommand::Run(std::ostream&, std::ostream& err) {
    // Looks the name up again because the parse stored only the text; without a match the result
    // is a usage error.
    const Entry* demo = Find(name_);
    if (!demo) return kExitUsage;
    std::optional<Script> script;
    // The script is read before the App exists, so a script that does not load ends the command
    // with the usage code and opens nothing.
    if (scriptOption_ && scriptOption_->count() > 0) {
        script.emplace();
        std::string error;
        if (!ScriptParser::Load(scriptPath_, std::cin, *script, error)) {
            err << "orin-chat: " << error << "\n";
            return kExitUsage;
        }
    }
    // A given count wins, even 0. Without one, a headless run gets 60 frames, but a scripted or
    // windowed run keeps the count that AppOptions starts with, so a script is not cut off after
    // 60.
    if (frames_ >= 0)
        options_.frames = frames_;
    else if (options_.headless && !script)
        options_.frames = kDefaultHeadlessFrames;
    options_.savePath = AppOptions::kMemorySave;
    // The settings go into a copy, so the member keeps the values bound by the parser plus the two
    // set above.
    AppOptions options = options_;
    ApplySetOption(settings_, options);
    App app(options);
    Install(app, *demo);
    // Has to come after Install, which sets a plain RenderFrameDriver: the app holds one driver,
    // and the later call replaces the earlier. The script driver gets a render driver of its own
    // to wrap.
    if (script)
        app.SetFrameDriver(std::make_unique<ScriptDriver>(std::move(*script),
                                                          std::make_unique<RenderFrameDriver>()));
    return app.Run();
}

void DemoCommand::Install(App& app, const Entry& demo) {
    app.SetFrameDriver(std::make_unique<RenderFrameDriver>());
    // The step runs inside App::Run, after the driver's Begin. The lambda copies the function
    // pointer and so does not depend on `demo` still existing then; a false result from it means
    // the scene could not be set up.
    app.AddStartupStep(std::string("demo ") + demo.name,
                       [open = demo.open](App& a) { return open(a); });
}

}  // namespace OrinChat
