#pragma once
// `orin-chat lint [--content DIR] [--format text|json]` checks every story record the game can
// load (ContentLint.h) and prints one line per problem, then a summary line. Exit 1 on errors,
// 0 with warnings only, 2 on a bad command line.
#include <string>

#include "app/Command.h"

namespace OrinChat {

class LintCommand final : public Command {
public:
    CLI::App* Register(CLI::App& root) override;
    int Run(std::ostream& out, std::ostream& err) override;

private:
    std::string contentDir_;
    std::string format_ = "text";
};

}  // namespace OrinChat
