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
#include <cstdint>
#include <functional>
#include <map>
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
    std::set<NodeKey> wins;
    std::set<NodeKey> losses;
    std::set<std::tuple<int, int>> picturesUnlocked;  // (character, picture)
    std::set<int> profilesUnlocked;
    std::set<int> charactersAdded;  // beyond the start characters
    std::vector<AutoplayDeadEnd> deadEnds;
    // Content errors the engine logged while playing (one line each, as logged).
    std::set<std::string> contentErrors;
    uint64_t bubbles = 0;
    double gameSeconds = 0;
    bool started = true;  // false: the game could not start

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
