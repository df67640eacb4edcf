/*
 * Picks the subcommand that the arguments name and runs it. Each command registers its options on
 * a root parser, the words are completed with `play` where no subcommand leads them, and after the
 * parse the one command whose subcommand was seen runs. Main only strips the program name and
 * passes the standard streams on.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <iostream>
#include <memory>

#include "app/App.h"
#include "app/AutoplayCommand.h"
#include "app/ContentCommand.h"
#include "app/DemoCommand.h"
#include "app/GalleryCommand.h"
#include "app/GraphCommand.h"
#include "app/LintCommand.h"
#include "app/PlayCommand.h"
#include "app/SaveCommand.h"

namespace OrinChat {

int CommandLine::Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    CLI::App root("orin-chat: a chat-simulation story game.\nWithout a subcommand it plays.",
                  "orin-chat");
    root.require_subcommand(0, 1);
    // Every subcommand's options on one page, for the manual page written from it.
    root.set_help_all_flag("--help-all", "Print the help of every subcommand and exit");

    // The parser writes option values straight into the members of these objects, so they have to
    // live through both the parse and the command's Run.
    std::vector<std::unique_ptr<Command>> commands;
    commands.push_back(std::make_unique<PlayCommand>());
    commands.push_back(std::make_unique<SaveCommand>());
    commands.push_back(std::make_unique<GalleryCommand>());
    commands.push_back(std::make_unique<ContentCommand>());
    commands.push_back(std::make_unique<LintCommand>());
    commands.push_back(std::make_unique<AutoplayCommand>());
    commands.push_back(std::make_unique<GraphCommand>());
    commands.push_back(std::make_unique<DemoCommand>());

    // Filled in the order of `commands`: the same index names a command and its subcommand in the
    // loop at the end.
    std::vector<CLI::App*> subcommands;
    for (auto& command : commands)
        subcommands.push_back(command->Register(root));

    // Options without a subcommand belong to `play`.
    std::vector<std::string> words = args;
    // Only a help flag in first place belongs to the root; without this test the rule below would
    // turn `--help` into `play --help`.
    bool wantsRootHelp =
        !words.empty() && (words[0] == "-h" || words[0] == "--help" || words[0] == "--help-all");
    if (words.empty() || (words[0].rfind('-', 0) == 0 && !wantsRootHelp))
        words.insert(words.begin(), "play");

    // CLI11 takes the words last first.
    std::reverse(words.begin(), words.end());
    try {
        root.parse(words);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports a help request as an exception too, with exit code 0. Its other codes all
        // become kExitUsage.
        int code = root.exit(e, out, err);
        return code == 0 ? kExitOk : kExitUsage;
    }
    for (size_t i = 0; i < commands.size(); ++i)
        if (subcommands[i]->parsed()) return commands[i]->Run(out, err);
    return kExitUsage;
}

int CommandLine::Main(int argc, char** argv) {
    // With argc 0 there is no program name to skip, and the range stays empty.
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return Run(args, std::cout, std::cerr);
}

}  // namespace OrinChat
