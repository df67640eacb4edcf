#pragma once
// `orin-chat demo NAME` opens one of the framework's demos instead of the game:
//   fsm                 the two-state machine toggled by the space key
//   ad                  the ad rule center's rules, loaded and played on the simulated network
//   audio               the audio manager playing, looping, fading and mixing the interface sounds
//   analytics           the analytics dispatcher's four kinds of call, written to the analytics
//                       file (`--set analytics.file=PATH`; a demo keeps no save beside which
//                       the file would go)
//   widgets             the framework's widgets (the gallery's framework page)
// Options, as for the gallery:
//   --headless          no display; the virtual clock (without --frames: 60 frames, one second)
//   --frames N          run N frames, then exit 0
//   --screenshot PATH   write the last frame drawn as a PNG
//   --script FILE       drive a headless run with an automation script (`key space down` ...)
//   --content DIR       the resource root
//   --set KEY=VALUE     overrides a setting, as for the game
// A demo keeps no save data (its store lives in memory). Adding a demo is a function that sets
// up its scene and one line in the table in DemoCommand.cpp.
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Command.h"

namespace CLI {
class Option;
}

namespace OrinChat {

class App;

class DemoCommand final : public Command {
public:
    static constexpr int kDefaultHeadlessFrames = 60;

    // One demo: its name on the command line, a line for the help, and what sets up its scene
    // (false, after a log line, when it cannot).
    struct Entry {
        const char* name;
        const char* summary;
        bool (*open)(App& app);
    };
    static const std::vector<Entry>& Entries();
    static const Entry* Find(const std::string& name);
    // Registers the component classes of every demo's templates (for the demos, and for lint,
    // which builds every template).
    static void RegisterComponents();

    CLI::App* Register(CLI::App& root) override;
    int Run(std::ostream& out, std::ostream& err) override;

    // The demo's scene and the rendering backend on `app` (tests run it headless).
    static void Install(App& app, const Entry& demo);

private:
    AppOptions options_;
    int frames_ = -1;
    std::string name_;
    std::string scriptPath_;
    std::vector<std::string> settings_;
    CLI::Option* scriptOption_ = nullptr;
};

}  // namespace OrinChat
