#pragma once
// Runs Graphviz `dot` (Debian package graphviz) to turn a DOT graph into SVG. The program is
// started directly (no shell): argv is fixed, the graph goes in through a temporary file and the
// picture comes back through another, so no content text ever reaches a command line.
#include <string>

namespace OrinChat {

class GraphvizRunner {
public:
    // The SVG of `dot`; false with the reason in `error` (dot missing, dot's own message).
    static bool ToSvg(const std::string& dot, std::string& svg, std::string& error);
};

}  // namespace OrinChat
