#pragma once
// Plays the whole game headless through the real conversation engine, from a fresh in-memory
// save, on a clock that jumps straight to the next scheduled event (World::NextEventTime), with
// every video taken (the simulated network completes every advert; an energy panel refills the
// energy as its video does). Each playthrough is one App run of the game.
//
// At every reply offer the policy picks the choice: `first`, `second` (the last offered when
// only one is), `random` (seeded) or `all`. With `all` every offer of two choices is a branch
// point: the save store is copied there and, once the playthrough is over, a new run starts
// from that copy (the conversations rebuild from the save as at a restart) and takes the other
// choice, until every branch is played or `bound` playthroughs have run.
//
// A playthrough ends when nothing is scheduled any more, or nothing has been delivered for
// kQuietSeconds of game time. Every listed character whose story has not ended then waits
// forever: a dead end, reported with its last delivered position, the reason (the last content
// error logged for that character, or the kind of node it waits at) and the choices that led
// there.
//
// The engine's log is kept out of the report: it goes to `log` when one is given and is counted
// by level. A stop signal (SIGINT, SIGTERM) ends the whole run at once; the report then covers
// what was played until then, with no dead end from the playthrough it cut short.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace OrinChat {

enum class AutoplayPolicy { First, Second, Random, All };

struct AutoplayOptions {
    std::string contentDir;
    AutoplayPolicy policy = AutoplayPolicy::First;
    uint64_t seed = 1;
    int bound = 64;
    std::string tracePath;
    std::ostream* log = nullptr;  // the engine's log lines; null: counted only
};

// (character, chapter, section, node)
using NodeKey = std::tuple<int, int, int, int>;

struct AutoplayDeadEnd {
    NodeKey at;
    std::string reason;
    std::vector<std::string> choices;  // "character 1 (0, 0, 0) choice 0 \"label\""
};

struct AutoplayReport {
    int playthroughs = 0;
    size_t totalNodes = 0;
    std::set<NodeKey> delivered;
    std::set<std::tuple<int, int>> chapterEnds;  // (character, chapter)
    // The distinct end nodes reached, by how their chapter ends.
    std::set<NodeKey> wins;
    std::set<NodeKey> losses;
    std::set<int> storiesEnded;                       // characters whose last chapter ended
    std::set<std::tuple<int, int>> picturesUnlocked;  // (character, picture)
    std::set<int> charactersAdded;                    // beyond the start characters
    std::vector<AutoplayDeadEnd> deadEnds;
    // Content errors the engine logged while playing (one line each, as logged).
    std::set<std::string> contentErrors;
    uint64_t bubbles = 0;
    double gameSeconds = 0;
    bool started = true;  // false: the game could not start
    // With the policy all: the bound, and the branches (choices of a reply) it left unplayed.
    std::optional<int> bound;
    uint64_t branchesLeft = 0;
    // The choices of replies played or waiting to be played: (reply node, choice).
    std::set<std::pair<NodeKey, int>> choicesCovered;
    bool interrupted = false;  // a stop signal ended the run
    // The engine's log, by level. The line a finished story logs as an error when it is
    // restored from the save is its normal end and counted apart.
    uint64_t logLines = 0;
    uint64_t logErrors = 0;
    uint64_t logWarnings = 0;
    uint64_t storyEndLines = 0;
    bool logWritten = false;  // the lines went to AutoplayOptions::log
    // The first kKeptErrors distinct error lines, with how often each was logged: what the
    // error count is made of, and why a start failed.
    std::vector<std::pair<std::string, uint64_t>> errorLines;
    static constexpr size_t kKeptErrors = 20;

    void Print(std::ostream& out) const;
};

class Autoplay {
public:
    static constexpr double kQuietSeconds = 6 * 3600;

    explicit Autoplay(AutoplayOptions options);
    // Runs every playthrough; `progress` gets a progress bar once the run takes longer than a
    // second (null: none).
    AutoplayReport Run(std::ostream* progress);

    struct Branch;

private:
    AutoplayOptions options_;
};

}  // namespace OrinChat
