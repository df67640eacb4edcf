/*
 * Registers the lint subcommand and runs the content check on one folder, turning its result into
 * an exit code.
 */
#include "app/LintCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>

#include "app/App.h"
#include "app/AppPaths.h"
#include "app/DemoCommand.h"
#include "game/tools/ContentLint.h"

namespace OrinChat {

CLI::App* LintCommand::Register(CLI::App& root) {
    CLI::App* lint = root.add_subcommand(
        "lint", "Check every story record for problems before a player meets them");
    // The parser writes into the members, so this object must live until Run has read them.
    lint->add_option("--content", contentDir_, "The content folder")->type_name("DIR");
    lint->add_option("--format", format_, "text (default) or json: one JSON object per line")
        ->check(CLI::IsMember({"text", "json"}))
        ->type_name("FORMAT");
    return lint;
}

int LintCommand::Run(std::ostream& out, std::ostream& err) {
    std::string dir = contentDir_.empty() ? AppPaths::DefaultContentDir() : contentDir_;
    std::error_code ec;
    // With the error_code overload a path that cannot be queried counts as missing instead of
    // throwing.
    if (!std::filesystem::is_directory(dir, ec)) {
        err << "orin-chat lint: the content folder '" << dir << "' does not exist\n";
        return kExitUsage;
    }
    // The demos' templates lie in the content folder too: their classes are known to lint.
    DemoCommand::RegisterComponents();
    // Only a result of 0 from the check counts as success.
    return RunContentLint(dir, format_ == "json", out) == 0 ? kExitOk : kExitFailure;
}

}  // namespace OrinChat
