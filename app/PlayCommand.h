#pragma once
// `orin-chat play` (also what `orin-chat` alone does): runs the game.
//   --headless          no display; the virtual clock, frames as fast as the machine allows
//   --frames N          run N frames, then exit 0
//   --content DIR       the resource root (default: AppPaths::DefaultContentDir)
//   --save PATH         the save file (default: AppPaths::DefaultSavePath)
//   --trace FILE        write the automation trace as JSON lines
//   --set KEY=VALUE     override a setting of <content>/settings.json (repeatable)
//   --screenshot PATH   where the rendering backend writes its screenshot
//   --script FILE       with --headless: drive the run with an automation script (ScriptDriver)
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/Command.h"

namespace CLI {
class Option;
}

namespace OrinChat {

class App;

class PlayCommand final : public Command {
public:
    CLI::App* Register(CLI::App& root) override;
    int Run(std::ostream& out, std::ostream& err) override;

    // Installs what a real run has beyond the bare App: the game's startup steps and the
    // rendering backend. Tests that want the whole game headless call it on their own App.
    static void Install(App& app);

    // What the parsed command line asks for (valid once the root has parsed).
    AppOptions Options() const;

private:
    AppOptions options_;
    int frames_ = -1;
    std::string scriptPath_;
    CLI::Option* scriptOption_ = nullptr;
    std::vector<std::string> settings_;
};

}  // namespace OrinChat
