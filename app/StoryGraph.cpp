/*
 * Builds the DOT text of one script in a single walk over its chapters, sections and nodes. A
 * node's tmpEve number selects the member that holds its data, and the helpers Lines and Choices
 * turn that into a first line and a list of go-tos. Clusters, their nodes and the missing targets
 * go straight to the output, while edges and other characters' nodes gather in a second stream
 * that follows the last cluster. A set of ids already written keeps each missing or foreign node
 * from being declared twice.
 */
#include "app/StoryGraph.h"

#include <set>
#include <sstream>
#include <vector>

#include "game/core/PlayerNumberConfig.h"

namespace OrinChat {
namespace {

// Limit for spoken lines and button labels, in characters rather than bytes; the "..." of a cut
// text comes on top of it.
constexpr size_t kLineChars = 24;

// Both pointers reach into the script node, so a Choice must not outlive the script it was taken
// from.
struct Choice {
    const std::string* label;
    const gOToNextClass* target;
};

// Indexed by tmpEve, so the order must agree with the case numbers used in the rest of the file,
// and the bound 8 with the nine entries.
const char* KindName(int kind) {
    static const char* names[] = {"picture",        "text",           "point back",
                                  "friend request", "forced trigger", "reminder",
                                  "breakpoint",     "no reply",       "special picture"};
    return kind >= 0 && kind <= 8 ? names[kind] : "unknown kind";
}

// Null for kinds 3 and 6 and for unknown numbers; Dot then shows no spoken line, and for kind 3 it
// writes a text of its own.
const std::vector<std::string>* Lines(const SpeakAiAndPlayer& n) {
    switch (static_cast<int>(n.tmpEve)) {
        case 0:
            return &n.GoOutSpr.AiSpeakOut;
        case 1:
            return &n.GoOutStr.AiSpeakOut;
        case 2:
            return &n.tmpBackLinkToUi.AiSpeakOut;
        case 4:
            return &n.tmpCompelPlayerAi.AiSpeakOut;
        case 5:
            return &n.tmpOptionalPlayerAi.AiSpeakOut;
        case 7:
            return &n.DontGo.AiSpeakOut;
        case 8:
            return &n.tmpSpecialImageToSpeak.AiSpeakOut;
        default:
            return nullptr;
    }
}

// Fits each data struct that has these four member names, which the compiler checks at each use.
template <class P>
std::vector<Choice> Both(const P& p) {
    return {{&p.getOutStrOne, &p.tmpGOWhereOne}, {&p.getOutStrTwo, &p.tmpGOWhereTwo}};
}

// Kinds 6 and 7 and unknown numbers have no choices, so Dot draws no go-to edges for them; a
// chapter end (7) still has lines.
std::vector<Choice> Choices(const SpeakAiAndPlayer& n) {
    switch (static_cast<int>(n.tmpEve)) {
        case 0:
            return Both(n.GoOutSpr);
        case 1:
            return Both(n.GoOutStr);
        case 2:
            return Both(n.tmpBackLinkToUi);
        case 3: {
            // A -1 section in either go-to makes a one-choice friend request.
            const AddPlayerUI& p = n.tmpAddPlayerUI;
            // The choice that stays is the first one: with sections 2 and -1, a single edge to
            // section 2 remains.
            if (p.tmpGOWhereOne.GetGoLevel == -1 || p.tmpGOWhereTwo.GetGoLevel == -1)
                return {{&p.getOutStrOne, &p.tmpGOWhereOne}};
            return Both(p);
        }
        case 4:
            return Both(n.tmpCompelPlayerAi);
        case 5:
            return Both(n.tmpOptionalPlayerAi);
        case 8:
            return Both(n.tmpSpecialImageToSpeak);
        default:
            return {};
    }
}

// The letter in front is needed because an unquoted DOT name may not start with a digit and go on
// with letters or underscores. The underscores keep positions apart: (1, 12, 0) gives n1_12_0 and
// (11, 2, 0) gives n11_2_0.
std::string Id(int chapter, int section, int node) {
    return "n" + std::to_string(chapter) + "_" + std::to_string(section) + "_" +
           std::to_string(node);
}

std::string Pos(int chapter, int section, int node) {
    return "(" + std::to_string(chapter) + ", " + std::to_string(section) + ", " +
           std::to_string(node) + ")";
}

}  // namespace

std::string StoryGraph::Escape(const std::string& text, size_t maxChars) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        // Unsigned, because a plain char may be signed; UTF-8 bytes from 0x80 up would then be
        // negative and fall under the control-character test below.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // UTF-8 continuation bytes have the form 10xxxxxx, so a three-byte Chinese character
        // counts once, at its first byte.
        const bool starts = (c & 0xC0) != 0x80;
        // Tested only where a new character begins, so no character is split and a text of exactly
        // maxChars gets no dots: with 24, the 25th character is replaced by "...".
        if (starts && maxChars && chars == maxChars) {
            out += "...";
            break;
        }
        if (starts) ++chars;
        // Must come before the general backslash case, which would double the backslash and show
        // the two characters instead of a line break. The pair counts as one character.
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\\n";
            ++i;
        } else if (c == '\n') {
            // A carriage return before it is dropped as a control character, so CR LF gives one
            // break.
            out += "\\n";
        } else if (c == '\\' || c == '"') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20 || c == 0x7F) {
            // dropped: DOT has no use for control characters
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

// Positions in ids and labels are vector indices from 0, not numbers stored in the records. A
// script without chapters still gives a complete graph with only its header.
std::string StoryGraph::Dot(const PlayerNumberConfig& script) {
    std::ostringstream out;
    const int ai = script.AiID;
    out << "digraph \"character " << ai << "\" {\n"
        << "  graph [rankdir=TB, fontname=\"Noto Sans CJK SC\", label=\""
        << Escape("character " + std::to_string(ai) + " " + script.tmpAiName) << "\"];\n"
        << "  node [shape=box, style=rounded, fontname=\"Noto Sans CJK SC\", fontsize=10];\n"
        << "  edge [fontname=\"Noto Sans CJK SC\", fontsize=9];\n";
    // Kept apart because DOT puts a node into the cluster that mentions it: an edge to the next
    // chapter written inside this cluster would pull that chapter's first node in.
    std::ostringstream edges;
    std::set<std::string> outside;  // nodes of other characters and missing targets
    const auto& chapters = script.tmpAllLeves.Allleves;
    for (size_t c = 0; c < chapters.size(); ++c) {
        const int ci = static_cast<int>(c);
        const GoLevelsNumber& chapter = chapters[c];
        // Graphviz draws a box with a label only around subgraphs whose name begins with
        // "cluster".
        out << "  subgraph cluster_" << c << " {\n    label=\""
            << Escape("chapter " + std::to_string(c) +
                      (chapter.LevesToOther.empty() ? "" : " " + chapter.LevesToOther))
            << "\";\n";
        for (size_t s = 0; s < chapter.allLevesSpeak.size(); ++s) {
            const auto& nodes = chapter.allLevesSpeak[s].allSpeakData;
            for (size_t n = 0; n < nodes.size(); ++n) {
                const int si = static_cast<int>(s), ni = static_cast<int>(n);
                const SpeakAiAndPlayer& node = nodes[n];
                const int kind = static_cast<int>(node.tmpEve);
                std::string first;
                if (const auto* lines = Lines(node); lines && !lines->empty())
                    first = lines->front();
                if (kind == 3)
                    first = "adds character " + std::to_string(node.tmpAddPlayerUI.AddAiId);
                const std::string id = Id(ci, si, ni);
                out << "    " << id << " [label=\"" << Escape(Pos(ci, si, ni)) << " "
                    << KindName(kind);
                if (!first.empty()) out << "\\n" << Escape(first, kLineChars);
                // A style on the node replaces the default one as a whole, so "rounded" is
                // repeated beside "dashed".
                out << "\"" << (kind == 7 ? ", peripheries=2" : "")
                    << (kind == 6 ? ", style=\"rounded,dashed\"" : "") << "];\n";

                // A go-to is read as section and node only, so its target is looked up in the
                // current chapter.
                for (const Choice& choice : Choices(node)) {
                    const int ts = choice.target->GetGoLevel;
                    const int tn = choice.target->getGoLevelSpeakNumber;
                    std::string to;
                    if (script.Node(ci, ts, tn)) {
                        to = Id(ci, ts, tn);
                    } else {
                        to = "missing_" + std::to_string(c) + "_" + std::to_string(ts) + "_" +
                             std::to_string(tn);
                        // The id contains the chapter, so a missing node shared by several choices
                        // is declared once and stays within its own cluster.
                        if (outside.insert(to).second)
                            out << "    " << to << " [label=\""
                                << Escape("missing " + Pos(ci, ts, tn))
                                << "\", color=red, fontcolor=red];\n";
                    }
                    // One edge per choice, even when both lead to the same node, so that each
                    // button label shows.
                    edges << "  " << id << " -> " << to << " [label=\""
                          << Escape(*choice.label, kLineChars) << "\"];\n";
                }
                // A reminder notifies a character without moving its script.
                auto external = [&](int other, const char* what) {
                    // Stands for the character as a whole, as in "ai5"; externalNode makes ids
                    // such as "ai5_n0_0_0", so both forms can share the set.
                    const std::string to = "ai" + std::to_string(other);
                    if (outside.insert(to).second)
                        edges << "  " << to << " [label=\"character " << other
                              << "\", shape=ellipse, style=filled, fillcolor=lightgrey];\n";
                    edges << "  " << id << " -> " << to << " [label=\"" << what
                          << "\", style=dotted];\n";
                };
                // Only one script is at hand here, so the position is drawn as given, without a
                // lookup in the other character's script.
                auto externalNode = [&](int other, int oc, int os, int on, const char* what) {
                    const std::string to = "ai" + std::to_string(other) + "_" + Id(oc, os, on);
                    if (outside.insert(to).second)
                        edges << "  " << to << " [label=\"character " << other << " "
                              << Escape(Pos(oc, os, on))
                              << "\", shape=ellipse, style=filled, fillcolor=lightgrey];\n";
                    edges << "  " << id << " -> " << to << " [label=\"" << what
                          << "\", style=dotted];\n";
                };
                // An added character starts at its first node.
                if (kind == 3) externalNode(node.tmpAddPlayerUI.AddAiId, 0, 0, 0, "friend request");
                // A PlayerIntID of 0 means that this choice triggers nobody. Two choices that
                // trigger the same node give two edges.
                if (kind == 4)
                    for (const auto* g : {&node.tmpCompelPlayerAi.tmpGOWhereOne,
                                          &node.tmpCompelPlayerAi.tmpGOWhereTwo})
                        if (g->PlayerIntID != 0)
                            externalNode(g->PlayerIntID, g->PlayerLeveKey, g->PlayerLeveSNumber,
                                         g->PlayerSpeakTogo, "forced trigger");
                if (kind == 5) {
                    // Fresh for each node: two choices that remind the same character give one
                    // edge, but another node reminding it draws its own.
                    std::set<int> notified;
                    for (const auto* g : {&node.tmpOptionalPlayerAi.tmpGOWhereOne,
                                          &node.tmpOptionalPlayerAi.tmpGOWhereTwo})
                        if (g->ToPlayerAiID != 0 && notified.insert(g->ToPlayerAiID).second)
                            external(g->ToPlayerAiID, "reminder");
                }
                // The last chapter has no successor, and a next chapter without a node (0, 0) gets
                // no edge, which would otherwise make Graphviz invent a bare node.
                if (kind == 7 && c + 1 < chapters.size() && script.Node(ci + 1, 0, 0))
                    edges << "  " << id << " -> " << Id(ci + 1, 0, 0)
                          << " [label=\"next chapter\", style=dashed];\n";
            }
        }
        out << "  }\n";
    }
    out << edges.str() << "}\n";
    return out.str();
}

}  // namespace OrinChat
