#pragma once
// A subcommand of orin-chat (play, save, ...): its options and what it does. CommandLine lists
// every command; adding one is a class like this and one line there.
#include <ostream>

namespace CLI {
class App;
}

namespace OrinChat {

class Command {
public:
    virtual ~Command() = default;
    // Adds the subcommand with its options to `root` and returns it.
    virtual CLI::App* Register(CLI::App& root) = 0;
    // Runs once the command line has parsed with this subcommand chosen. Everything meant for
    // the user goes to `out` and `err` (engine log lines still go to standard error). Returns the
    // exit code.
    virtual int Run(std::ostream& out, std::ostream& err) = 0;
};

}  // namespace OrinChat
