#pragma once
// The check of a path option on the command line: an empty path given on purpose (`--save ""`,
// often an unset shell variable) is refused rather than read as "the default".
#include <CLI/CLI.hpp>

#include <string>

namespace OrinChat {

inline CLI::Validator NonEmptyPath() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text.empty())
                return "the path is empty; name a file (leave the option out for the default)";
            return {};
        },
        "PATH");
}

}  // namespace OrinChat
