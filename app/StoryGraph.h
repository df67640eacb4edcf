#pragma once
// One character's script as a Graphviz DOT graph, written by our own writer: one cluster per
// chapter; a node per script node labelled with its position, kind and first line; an edge per
// choice to its go-to target, labelled with the choice's button label; a dashed edge from a
// chapter end to the next chapter's first node; edges into other characters (friend requests,
// forced triggers, reminders) drawn to those characters' nodes; go-to targets outside the
// chapter drawn to a red "missing" node. All content text is escaped for DOT's quoted strings.
#include <string>

struct PlayerNumberConfig;

namespace OrinChat {

class StoryGraph {
public:
    static std::string Dot(const PlayerNumberConfig& script);
    // `text` as the inside of a DOT quoted string: backslashes and quotes escaped, line breaks
    // (real ones and the written backslash-n) as DOT line breaks, control characters dropped,
    // cut after `maxChars` characters (UTF-8 aware; 0: no cut) with "...".
    static std::string Escape(const std::string& text, size_t maxChars = 0);
};

}  // namespace OrinChat
