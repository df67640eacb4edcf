/*
 * Defines the play subcommand's options, builds AppOptions from them and runs the game. Register
 * binds the options to members, Options merges them after parsing, and Run loads the script,
 * creates the App, installs its parts and maps the result to an exit code.
 */
#include "app/PlayCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <limits>
#include <memory>
#include <optional>

#include "app/App.h"
#include "app/GameStartup.h"
#include "app/HotReload.h"
#include "app/PathOption.h"
#include "app/RenderFrameDriver.h"
#include "app/ScriptDriver.h"
#include "app/ScriptParser.h"
#include "app/SetOption.h"
#include "engine/storage/KeyValueStore.h"

namespace OrinChat {

CLI::App* PlayCommand::Register(CLI::App& root) {
    CLI::App* play = root.add_subcommand("play", "Play the game (the default command)");
    CLI::Option* headless =
        play->add_flag("--headless", options_.headless,
                       "No display: the virtual clock, frames as fast as the machine allows");
    play->add_option("--frames", frames_, "Run N frames, then exit 0")
        ->type_name("N")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    play->add_option("--content", options_.contentDir, "The content folder")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    play->add_option("--save", options_.savePath,
                     "The save file (default: $XDG_DATA_HOME/orin-chat/save.sqlite, else "
                     "~/.local/share/orin-chat/save.sqlite)")
        ->type_name("PATH")
        ->check(NonEmptyPath());
    play->add_option("--trace", options_.tracePath, "Write the automation trace to FILE")
        ->type_name("FILE")
        ->check(NonEmptyPath());
    AddSetOption(*play, settings_);
    play->add_option("--screenshot", options_.screenshotPath, "Write a screenshot to PATH")
        ->type_name("PATH")
        ->check(NonEmptyPath());
    // The option is kept so that Run can ask whether it was given. It needs --headless, so the
    // parser refuses a script in a window run.
    scriptOption_ =
        play->add_option("--script", scriptPath_,
                         "Drive the run with the automation script FILE (- reads standard input)")
            ->type_name("FILE")
            ->needs(headless)
            ->check(NonEmptyPath());
    return play;
}

AppOptions PlayCommand::Options() const {
    AppOptions options = options_;
    // A negative frames_ leaves the default in place, while 0 is a real count and is passed on.
    if (frames_ >= 0) options.frames = frames_;
    ApplySetOption(settings_, options);
    return options;
}

int PlayCommand::Run(std::ostream&, std::ostream& err) {
    // The whole script parses before anything runs.
    std::optional<Script> script;
    // An optional tells "no script" from a script that parsed to nothing.
    if (scriptOption_ && scriptOption_->count() > 0) {
        script.emplace();
        std::string error;
        // Standard input is handed over for the path "-". A script that does not load ends the run
        // before an App exists.
        if (!ScriptParser::Load(scriptPath_, std::cin, *script, error)) {
            err << "orin-chat: " << error << "\n";
            return kExitUsage;
        }
    }
    App app(Options());
    Install(app);
    // Installed after the game's own parts and before Run, which starts the loop.
    if (script) ScriptDriver::InstallForGame(app, std::move(*script));
    int code = app.Run();
    // A headless run whose progress could not be saved fails, so a script notices.
    if (code == kExitOk && options_.headless && app.store().writeFailed()) return kExitFailure;
    return code;
}

// HotReload adds its startup step last, after GameStartup has installed its part, and adds nothing
// in a headless run.
void PlayCommand::Install(App& app) {
    app.SetFrameDriver(std::make_unique<RenderFrameDriver>());
    GameStartup::Install(app);
    HotReload::Install(app);
}

}  // namespace OrinChat
