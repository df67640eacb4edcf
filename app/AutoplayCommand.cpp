/*
 * Turns the words of the autoplay subcommand into AutoplayOptions, plays the game with them and
 * maps the report to an exit code. Register binds the options to members that Run reads later, so
 * the command line has to be parsed between the two. Run settles the content folder and the log
 * file before it starts Autoplay, whose report goes to `out` while errors and the progress bar go
 * to `err`.
 */
#include "app/AutoplayCommand.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <fstream>
#include <limits>

#include "app/App.h"
#include "app/AppPaths.h"
#include "app/Autoplay.h"
#include "app/PathOption.h"

namespace OrinChat {

CLI::App* AutoplayCommand::Register(CLI::App& root) {
    CLI::App* cmd = root.add_subcommand(
        "autoplay", "Play the whole story headless and report coverage and dead ends");
    cmd->add_option("--content", contentDir_, "The content folder")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    cmd->add_option("--policy", policy_, "Which reply to take: first, second, random or all")
        ->check(CLI::IsMember({"first", "second", "random", "all"}));
    cmd->add_option("--seed", seed_, "Seed of the random policy")->type_name("N");
    cmd->add_option("--bound", bound_, "At most N playthroughs with the policy all")
        ->type_name("N")
        ->check(CLI::Range(1, std::numeric_limits<int>::max()));
    cmd->add_option("--trace", tracePath_, "Write the first playthrough's trace to FILE")
        ->type_name("FILE")
        ->check(NonEmptyPath());
    cmd->add_option("--log", logPath_, "Write the engine's log to FILE (default: counted only)")
        ->type_name("FILE")
        ->check(NonEmptyPath());
    return cmd;
}

int AutoplayCommand::Run(std::ostream& out, std::ostream& err) {
    AutoplayOptions options;
    // The option's own check covers only a folder given on the command line, so the default folder
    // is first tested for existence below.
    options.contentDir = contentDir_.empty() ? AppPaths::DefaultContentDir() : contentDir_;
    // With an error code the test does not throw; a path that cannot be examined counts as no
    // folder.
    std::error_code ec;
    if (!std::filesystem::is_directory(options.contentDir, ec)) {
        err << "orin-chat autoplay: the content folder '" << options.contentDir
            << "' does not exist\n";
        return kExitFailure;
    }
    // The IsMember check lets four names through, so the last arm stands for "first", also the
    // member's default.
    options.policy = policy_ == "second"   ? AutoplayPolicy::Second
                     : policy_ == "random" ? AutoplayPolicy::Random
                     : policy_ == "all"    ? AutoplayPolicy::All
                                           : AutoplayPolicy::First;
    options.seed = seed_;
    options.bound = bound_;
    options.tracePath = tracePath_;
    // Declared outside the block because options.log points to it for the whole of Autoplay::Run.
    std::ofstream log;
    if (!logPath_.empty()) {
        log.open(logPath_, std::ios::binary | std::ios::trunc);
        if (!log) {
            err << "orin-chat autoplay: the log file '" << logPath_ << "' could not be written\n";
            return kExitFailure;
        }
        options.log = &log;
    }
    AutoplayReport report = Autoplay(options).Run(&err);
    if (!report.started) {
        err << "orin-chat autoplay: the game did not start";
        err << (report.errorLines.empty() ? "\n" : ":\n");
        for (const auto& [text, count] : report.errorLines)
            err << "  " << text << "\n";
        return kExitFailure;
    }
    report.Print(out);
    // Tested before the dead ends: a stopped run that had already found some still returns
    // kExitInterrupted.
    if (report.interrupted) return kExitInterrupted;
    if (log && !log.flush()) {
        err << "orin-chat autoplay: the log file '" << logPath_ << "' could not be written\n";
        return kExitFailure;
    }
    return report.deadEnds.empty() ? kExitOk : kExitFailure;
}

}  // namespace OrinChat
