/*
 * Draws one character's conversations as a Graphviz digraph in DOT text. Dot walks chapters,
 * sections and nodes: a chapter becomes a framed cluster, a node a box, a choice an edge to its
 * target. Clusters go straight to `out`, while edges and the nodes of other characters gather in
 * `edges` and follow after the clusters. The set `outside` is shared by the whole walk, so an
 * extra node is not declared twice. A last pass over the other scripts adds the forced triggers
 * that lead into this character. Text from the scripts passes through Escape before it reaches a
 * label.
 */
#include "app/StoryGraph.h"

#include <algorithm>
#include <set>
#include <sstream>
#include <tuple>
#include <vector>

#include "game/core/PlayerNumberConfig.h"

namespace OrinChat {
namespace {

// Counted in characters, not bytes: Escape cuts choice labels and first lines here and adds `...`.
constexpr size_t kLineChars = 24;

// `target` points into the node the choice was read from, so a Choice must not outlive the script.
struct Choice {
    std::string label;
    const gOToNextClass* target;
    const char* video = nullptr;  // what the choice needs a rewarded video for, or null
};

// The position in the array is the numeric value of tmpEve, so the order must follow that enum. A
// value outside 0 to 8 gets a name of its own instead of reading past the array.
const char* KindName(int kind) {
    static const char* names[] = {"picture",        "text",           "point back",
                                  "friend request", "forced trigger", "reminder",
                                  "breakpoint",     "no reply",       "special picture"};
    return kind >= 0 && kind <= 8 ? names[kind] : "unknown kind";
}

// The kinds keep their lines in separate records, and tmpEve says which one counts. Null stands
// for a friend request (3), a breakpoint (6) and unknown values. The pointer leads into `n` and is
// valid as long as `n` is.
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

// The button label; where a record leaves it empty, the reply the choice posts.
template <class P>
std::string LabelOne(const P& p) {
    // The requires test is settled at compile time: a record type without getOutStrOnes skips the
    // fallback and returns getOutStrOne even when that is empty.
    if constexpr (requires { p.getOutStrOnes; })
        if (p.getOutStrOne.empty()) return p.getOutStrOnes;
    return p.getOutStrOne;
}
template <class P>
std::string LabelTwo(const P& p) {
    if constexpr (requires { p.getOutStrOnes2; })
        if (p.getOutStrTwo.empty()) return p.getOutStrOnes2;
    return p.getOutStrTwo;
}

// Only the first choice can carry a video note; the second keeps the null default of Choice. The
// addresses are taken from `p`, so it has to be part of a living node and not a temporary.
template <class P>
std::vector<Choice> Both(const P& p, const char* firstVideo = nullptr) {
    return {{LabelOne(p), &p.tmpGOWhereOne, firstVideo}, {LabelTwo(p), &p.tmpGOWhereTwo}};
}

// The choices a node offers. Choice 0 of a point back, of a friend request (except in the
// conversation of character 1) and of a special picture whose picture is still locked plays a
// rewarded video.
std::vector<Choice> Choices(const SpeakAiAndPlayer& n, int ai) {
    // Kinds 6 and 7 fall to the default and offer nothing, so no choice edges leave a breakpoint
    // or an end node.
    switch (static_cast<int>(n.tmpEve)) {
        case 0:
            return Both(n.GoOutSpr);
        case 1:
            return Both(n.GoOutStr);
        case 2:
            return Both(n.tmpBackLinkToUi, "video");
        case 3: {
            const AddPlayerUI& p = n.tmpAddPlayerUI;
            const char* video = ai == 1 ? nullptr : "video";
            // A -1 section in either go-to makes a one-choice friend request.
            if (p.tmpGOWhereOne.GetGoLevel == -1 || p.tmpGOWhereTwo.GetGoLevel == -1)
                return {{LabelOne(p), &p.tmpGOWhereOne, video}};
            return Both(p, video);
        }
        case 4:
            return Both(n.tmpCompelPlayerAi);
        case 5:
            return Both(n.tmpOptionalPlayerAi);
        case 8:
            return Both(n.tmpSpecialImageToSpeak, "video unless unlocked");
        default:
            return {};
    }
}

// Node (0, 2, 5) becomes `n0_2_5`. Dot writes the name without quotes, and an unquoted DOT name
// may not start with a digit unless it is a number, hence the leading letter.
std::string Id(int chapter, int section, int node) {
    return "n" + std::to_string(chapter) + "_" + std::to_string(section) + "_" +
           std::to_string(node);
}

// The same three numbers for people to read, as in `(0, 2, 5)`.
std::string Pos(int chapter, int section, int node) {
    return "(" + std::to_string(chapter) + ", " + std::to_string(section) + ", " +
           std::to_string(node) + ")";
}

// A stream drops trailing zeros, so 5.0 reads `5` where std::to_string would give `5.000000`.
std::string Number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

// "1: yes [video]": the choice's number as the player sees it (first, second) and its label.
std::string ChoiceText(size_t index, const Choice& choice) {
    std::string text =
        std::to_string(index + 1) + ": " + StoryGraph::Escape(choice.label, kLineChars);
    if (choice.video) text += std::string(" [") + choice.video + "]";
    return text;
}

// The first line a node delivers, or what it does when it delivers none.
std::string FirstLine(const SpeakAiAndPlayer& node) {
    // Handled before Lines, which returns null for a friend request and would leave the box
    // without this text.
    if (static_cast<int>(node.tmpEve) == 3)
        return "adds character " + std::to_string(node.tmpAddPlayerUI.AddAiId);
    if (const auto* lines = Lines(node); lines && !lines->empty()) return lines->front();
    return {};
}

// The places a forced trigger moves its other character to, each with the choices that do:
// (character, chapter, section, node) and "1", "2" or "1 and 2".
std::vector<std::pair<std::tuple<int, int, int, int>, std::string>> Moves(const CompelPlayerAi& p) {
    std::vector<std::pair<std::tuple<int, int, int, int>, std::string>> moves;
    const gOToNextClassToHuiZhi* gos[] = {&p.tmpGOWhereOne, &p.tmpGOWhereTwo};
    for (size_t k = 0; k < 2; ++k) {
        const gOToNextClassToHuiZhi& g = *gos[k];
        // A character id of 0 means that this choice moves nobody.
        if (g.PlayerIntID == 0) continue;
        const std::tuple to{g.PlayerIntID, g.PlayerLeveKey, g.PlayerLeveSNumber, g.PlayerSpeakTogo};
        // Two choices are the same move only if all four numbers agree. If both lead to (3, 0, 1,
        // 0) the result is one entry with `1 and 2`; if they differ there are two, in the order of
        // the choices.
        auto same =
            std::find_if(moves.begin(), moves.end(), [&](const auto& m) { return m.first == to; });
        if (same == moves.end())
            moves.push_back({to, std::to_string(k + 1)});
        else
            same->second += " and " + std::to_string(k + 1);
    }
    return moves;
}

// A single choice number is one character long, so a longer text is `1 and 2` and takes the
// plural.
std::string TriggerLabel(const std::string& which) {
    return "forced trigger (" + std::string(which.size() > 1 ? "choices " : "choice ") + which +
           ")";
}

}  // namespace

std::string StoryGraph::Escape(const std::string& text, size_t maxChars) {
    std::string out;
    size_t chars = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // In UTF-8 the bytes after the first one of a character have the form 10xxxxxx. Counting
        // only the others makes the limit one of characters.
        const bool starts = (c & 0xC0) != 0x80;
        // The cut waits for the start of the next character, so the last one kept has all its
        // bytes. With a limit of 2, `ab` stays as it is and `abc` becomes `ab...`. A limit of 0
        // means no cut.
        if (starts && maxChars && chars == maxChars) {
            out += "...";
            break;
        }
        if (starts) ++chars;
        // A text can hold a line break as the two characters backslash and n. This must be tested
        // before the single backslash, which would be doubled and make the pair visible in the
        // label. The pair counts as one character, because the n is skipped.
        if (c == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += "\\n";
            ++i;
        } else if (c == '\n') {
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

// `others` may lack a character or hold null for it; both mean that its script is not known.
std::string StoryGraph::Dot(const PlayerNumberConfig& script, const Scripts& others) {
    std::ostringstream out;
    const int ai = script.AiID;
    out << "digraph \"character " << ai << "\" {\n"
        << "  graph [rankdir=TB, fontname=\"Noto Sans CJK SC\", label=\""
        << Escape("character " + std::to_string(ai) + " " + script.tmpAiName) << "\"];\n"
        << "  node [shape=box, style=rounded, fontname=\"Noto Sans CJK SC\", fontsize=10];\n"
        << "  edge [fontname=\"Noto Sans CJK SC\", fontsize=9];\n";
    // Kept apart because Graphviz puts a node into the cluster that mentions it: an edge written
    // inside one chapter could pull a node of another chapter into the wrong frame.
    std::ostringstream edges;
    std::set<std::string> outside;  // nodes of other characters and missing targets
    const auto& chapters = script.tmpAllLeves.Allleves;
    for (size_t c = 0; c < chapters.size(); ++c) {
        const int ci = static_cast<int>(c);
        // The subgraph's name must begin with `cluster`, or Graphviz draws no frame around it.
        const GoLevelsNumber& chapter = chapters[c];
        // Left-aligned, so that the edge from the chapter before does not cross it.
        out << "  subgraph cluster_" << c << " {\n    labeljust=l;\n    label=\""
            << Escape("chapter " + std::to_string(c) +
                      (chapter.LevesToOther.empty() ? "" : " " + chapter.LevesToOther))
            << "\\ncosts " << chapter.NumberToDian << " energy, timeToNext "
            << Number(chapter.timeToNext) << " s\";\n";
        for (size_t s = 0; s < chapter.allLevesSpeak.size(); ++s) {
            const auto& nodes = chapter.allLevesSpeak[s].allSpeakData;
            for (size_t n = 0; n < nodes.size(); ++n) {
                const int si = static_cast<int>(s), ni = static_cast<int>(n);
                const SpeakAiAndPlayer& node = nodes[n];
                const int kind = static_cast<int>(node.tmpEve);
                const std::string first = FirstLine(node);
                const std::string id = Id(ci, si, ni);
                // This node statement is built up over several steps and closed by `];` further
                // down, so nothing else may be written to `out` in between.
                out << "    " << id << " [label=\"" << Escape(Pos(ci, si, ni)) << " "
                    << KindName(kind);
                // An end node says how its chapter ends, in words and in the colour of its frame.
                const bool win = node.DontGo.CanWin == 1;
                if (kind == 7) out << (win ? ", win" : ", loss");
                if (!first.empty()) out << "\\n" << Escape(first, kLineChars);
                out << "\"";
                if (kind == 7)
                    out << ", peripheries=2, color=" << (win ? "darkgreen" : "firebrick");
                // A style given on a node replaces the default set at the top of the graph, so
                // `rounded` has to be repeated.
                if (kind == 6) out << ", style=\"rounded,dashed\"";
                out << "];\n";

                // The choices by target: a pair going to the same node is one edge with both
                // labels on their own lines, so that Graphviz cannot set them over each other.
                const std::vector<Choice> choices = Choices(node, ai);
                // A list and not a map, so that the edges keep the order of the choices.
                std::vector<std::pair<std::string, std::vector<size_t>>> targets;
                for (size_t k = 0; k < choices.size(); ++k) {
                    // A choice names a section and a node but no chapter: its target is looked up
                    // in the chapter being drawn.
                    const int ts = choices[k].target->GetGoLevel;
                    const int tn = choices[k].target->getGoLevelSpeakNumber;
                    std::string to;
                    if (script.Node(ci, ts, tn)) {
                        to = Id(ci, ts, tn);
                    } else {
                        // Section 3, node 1 of chapter 0 becomes `missing_0_3_1`, a red box inside
                        // this chapter's frame. The set keeps a second choice with the same
                        // missing target from declaring it again.
                        to = "missing_" + std::to_string(c) + "_" + std::to_string(ts) + "_" +
                             std::to_string(tn);
                        if (outside.insert(to).second)
                            out << "    " << to << " [label=\""
                                << Escape("missing " + Pos(ci, ts, tn))
                                << "\", color=red, fontcolor=red];\n";
                    }
                    // If both choices lead to `n0_2_5` there is one entry with the indices 0 and
                    // 1; with different targets there are two entries.
                    auto same = std::find_if(targets.begin(), targets.end(),
                                             [&](const auto& t) { return t.first == to; });
                    if (same == targets.end())
                        targets.push_back({to, {k}});
                    else
                        same->second.push_back(k);
                }
                for (const auto& [to, which] : targets) {
                    std::string label;
                    bool video = false;
                    // Each label its own left-aligned line.
                    for (size_t k : which) {
                        // `\l` ends a line of a DOT label and aligns it to the left. It is added
                        // after the label was escaped, as Escape would double its backslash.
                        label += ChoiceText(k, choices[k]) + "\\l";
                        video = video || choices[k].video;
                    }
                    // Blue marks an edge that stands for one choice with a video. An edge shared
                    // by two choices keeps the normal colour, and its label lines tell which of
                    // them has the video.
                    edges << "  " << id << " -> " << to << " [label=\"" << label << "\""
                          << (video && which.size() == 1 ? ", color=blue, fontcolor=blue" : "")
                          << "];\n";
                }
                // Another character's node, labelled with its chapter and first line when its
                // script is known.
                auto otherNode = [&](int other, int oc, int os, int on) {
                    // The first node of character 3 becomes `ai3_n0_0_0`. Once it is declared, the
                    // caller needs only this name for its edge.
                    const std::string to = "ai" + std::to_string(other) + "_" + Id(oc, os, on);
                    if (!outside.insert(to).second) return to;
                    const auto known = others.find(other);
                    // Null when there is no entry or the entry holds null. The chapter and node
                    // lookups below are then skipped, and the label keeps just the numbers.
                    const PlayerNumberConfig* theirs =
                        known == others.end() ? nullptr : known->second;
                    std::string label = "character " + std::to_string(other);
                    if (theirs && !theirs->tmpAiName.empty()) label += " " + theirs->tmpAiName;
                    const GoLevelsNumber* chapterThere = theirs ? theirs->Chapter(oc) : nullptr;
                    label += "\nchapter " + std::to_string(oc);
                    if (chapterThere && !chapterThere->LevesToOther.empty())
                        label += " " + chapterThere->LevesToOther;
                    label += "\n" + Pos(oc, os, on);
                    const SpeakAiAndPlayer* there = theirs ? theirs->Node(oc, os, on) : nullptr;
                    if (there)
                        label += " " + std::string(KindName(static_cast<int>(there->tmpEve)));
                    // A node is called missing only when the character's script is there to prove
                    // it; without the script it stays grey.
                    const bool missing = theirs && !there;
                    if (missing) label += " missing";
                    // Written to `edges` because a cluster is still open in `out` at this point.
                    // The line breaks in the label are real ones, which Escape turns into `\n`,
                    // and the 0 leaves the label uncut.
                    edges << "  " << to << " [label=\"" << Escape(label, 0)
                          << "\", shape=ellipse, style=filled, fillcolor="
                          << (missing ? "mistyrose, color=red" : "lightgrey") << "];\n";
                    return to;
                };
                // An added character starts at its first node.
                if (kind == 3) {
                    // Named first: the new node's line goes out before the edge's.
                    const std::string to = otherNode(node.tmpAddPlayerUI.AddAiId, 0, 0, 0);
                    edges << "  " << id << " -> " << to
                          << " [label=\"friend request\", style=dotted];\n";
                }
                if (kind == 4)
                    // A forced trigger moves the other character into its chapter (while that
                    // chapter has no reply yet); both choices usually name the same place.
                    for (const auto& [at, which] : Moves(node.tmpCompelPlayerAi)) {
                        // The chapter comes from the trigger itself, unlike the target of a
                        // choice, which stays in its own chapter.
                        const auto [other, oc, os, on] = at;
                        const std::string to = otherNode(other, oc, os, on);
                        edges << "  " << id << " -> " << to << " [label=\"" << TriggerLabel(which)
                              << "\", style=bold, color=purple, fontcolor=purple];\n";
                    }
                if (kind == 5) {
                    // A reminder only shows the banner: it moves nobody.
                    std::set<int> notified;
                    // If both choices name the same character it gets one edge; an id of 0 names
                    // nobody.
                    for (const auto* g : {&node.tmpOptionalPlayerAi.tmpGOWhereOne,
                                          &node.tmpOptionalPlayerAi.tmpGOWhereTwo})
                        if (g->ToPlayerAiID != 0 && notified.insert(g->ToPlayerAiID).second) {
                            // A reminder gives a character but no place, so the node is plain
                            // `ai3`, separate from the `ai3_n...` nodes of otherNode.
                            const std::string to = "ai" + std::to_string(g->ToPlayerAiID);
                            if (outside.insert(to).second)
                                edges << "  " << to << " [label=\"character " << g->ToPlayerAiID
                                      << "\", shape=ellipse, style=filled, fillcolor=lightgrey];\n";
                            edges << "  " << id << " -> " << to
                                  << " [label=\"reminder (moves nobody)\", style=dotted, "
                                     "color=grey40, fontcolor=grey40];\n";
                        }
                }
                // Drawn from a win and a loss alike. The last chapter has no successor, and a next
                // chapter without a first node gets no edge, since Graphviz would make up a box
                // for the undeclared name.
                if (kind == 7 && c + 1 < chapters.size() && script.Node(ci + 1, 0, 0))
                    edges << "  " << id << " -> " << Id(ci + 1, 0, 0)
                          << " [label=\"next chapter after " << Number(chapter.timeToNext)
                          << " s\", style=dashed];\n";
            }
        }
        out << "  }\n";
    }
    // The other characters' forced triggers that move this character into one of its chapters.
    for (const auto& [other, theirs] : others) {
        // The character itself may be in `others`; its own triggers were drawn in the walk above.
        if (other == ai || !theirs) continue;
        const auto& theirChapters = theirs->tmpAllLeves.Allleves;
        for (size_t c = 0; c < theirChapters.size(); ++c)
            for (size_t s = 0; s < theirChapters[c].allLevesSpeak.size(); ++s) {
                const auto& nodes = theirChapters[c].allLevesSpeak[s].allSpeakData;
                for (size_t n = 0; n < nodes.size(); ++n) {
                    if (nodes[n].tmpEve != OutSpeakToEve::强制触发) continue;
                    const int ci = static_cast<int>(c), si = static_cast<int>(s),
                              ni = static_cast<int>(n);
                    // The `from_` prefix keeps this source apart from an `ai...` node that the
                    // walk above may have declared for the same place with another label.
                    const std::string from =
                        "from_ai" + std::to_string(other) + "_" + Id(ci, si, ni);
                    // The source is declared at its first move into this character. Triggers that
                    // move only others thus leave no stray node, and two moves from one trigger
                    // share the declaration.
                    bool declared = false;
                    for (const auto& [at, which] : Moves(nodes[n].tmpCompelPlayerAi)) {
                        const auto [target, tc, ts, tn] = at;
                        if (target != ai) continue;
                        if (!declared)
                            edges << "  " << from << " [label=\""
                                  << Escape("character " + std::to_string(other) + " " +
                                            theirs->tmpAiName + "\n" + Pos(ci, si, ni) +
                                            " forced trigger")
                                  << "\", shape=ellipse, style=filled, fillcolor=thistle];\n";
                        declared = true;
                        std::string to = Id(tc, ts, tn);
                        if (!script.Node(tc, ts, tn)) {
                            // The name has the same form as in the walk above, so a place already
                            // found missing there is not declared a second time.
                            to = "missing_" + std::to_string(tc) + "_" + std::to_string(ts) + "_" +
                                 std::to_string(tn);
                            if (outside.insert(to).second)
                                edges << "  " << to << " [label=\""
                                      << Escape("missing " + Pos(tc, ts, tn))
                                      << "\", color=red, fontcolor=red];\n";
                        }
                        edges << "  " << from << " -> " << to << " [label=\"" << TriggerLabel(which)
                              << "\", style=bold, color=purple, fontcolor=purple];\n";
                    }
                }
            }
    }
    // The clusters are closed by now, so these lines stand at the top level; the last brace ends
    // the digraph.
    out << edges.str() << "}\n";
    return out.str();
}

}  // namespace OrinChat
