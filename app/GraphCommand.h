#pragma once
// `orin-chat graph --character ID [--content DIR] [--format dot|svg] [-o FILE]`: the character's
// script as a graph (StoryGraph.h), as DOT or as SVG through Graphviz; standard output without
// -o. Exit code 1 when the script does not load or dot fails.
#include <string>

#include "app/Command.h"

namespace OrinChat {

class GraphCommand final : public Command {
public:
    CLI::App* Register(CLI::App& root) override;
    int Run(std::ostream& out, std::ostream& err) override;

private:
    int character_ = 0;
    std::string contentDir_;
    std::string format_ = "dot";
    std::string outputPath_;
};

}  // namespace OrinChat
