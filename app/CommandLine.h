#pragma once
// The orin-chat command line: `orin-chat [play] [options]`, `orin-chat save dump|get|set|reset`,
// and the further subcommands listed in CommandLine.cpp. Without a subcommand (nothing, or
// options only) the command is `play`.
#include <ostream>
#include <string>
#include <vector>

namespace OrinChat {

class CommandLine {
public:
    // `args` without the program name. Returns the exit code: 0, or 2 for a command line that
    // does not parse (with the reason on `err`), or what the command returned.
    static int Run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
    static int Main(int argc, char** argv);
};

}  // namespace OrinChat
