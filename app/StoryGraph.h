#pragma once
// One character's script as a Graphviz DOT graph, written by our own writer: one cluster per
// chapter, labelled with its cost and timeToNext; a node per script node labelled with its
// position, kind and first line, end nodes marked win (green) or loss (red); an edge per choice
// to its go-to target, labelled "1: label" or "2: label" (a pair going to the same node shares
// one edge, a label per line), choices that play a rewarded video marked "[video]" in blue; a
// dashed edge from a chapter end to the next chapter's first node; edges into other characters:
// friend requests to their first node, forced triggers (bold, purple) to the node of the other
// character's chapter they move it to, and the other characters' forced triggers that move this
// one into its chapters, reminders (which move nobody) to the character; go-to
// targets outside the chapter drawn to a red "missing" node. All content text is escaped for
// DOT's quoted strings.
#include <map>
#include <string>

struct PlayerNumberConfig;

namespace OrinChat {

class StoryGraph {
public:
    // The other characters' scripts by id: they name the chapters and nodes that forced triggers
    // move to, and their forced triggers into this script are drawn as edges coming in. A
    // character not in the map is drawn from its id alone.
    using Scripts = std::map<int, const PlayerNumberConfig*>;
    static std::string Dot(const PlayerNumberConfig& script, const Scripts& others = {});
    // `text` as the inside of a DOT quoted string: backslashes and quotes escaped, line breaks
    // (real ones and the written backslash-n) as DOT line breaks, control characters dropped,
    // cut after `maxChars` characters (UTF-8 aware; 0: no cut) with "...".
    static std::string Escape(const std::string& text, size_t maxChars = 0);
};

}  // namespace OrinChat
