#pragma once
// Checks the whole story content the way the game reads it, before a player meets a problem:
// every record is read through the game's own record reader and field tables (the same calls as
// Resources::Load), then the records are checked together: stored indexes against list
// positions, go-to targets, sequence strings, node kinds, the characters and chapters that
// friend requests, forced triggers and reminders name, album pictures, pictures and templates on
// disk, and what no path of the story reaches.
//
// Each problem names the file (relative to the content root), the place inside it as a JSON path
// ("tmpAllLeves.Allleves[0].allLevesSpeak[1].allSpeakData[2].tmpEve"; "$" for the whole file),
// its level and a message that says how to fix it.
#include <ostream>
#include <string>
#include <vector>

struct LintProblem {
    enum class Level { Error, Warning };
    std::string file;
    std::string path;
    Level level = Level::Error;
    std::string message;
};

class ContentLint {
public:
    struct Report {
        std::vector<LintProblem> problems;  // grouped by file, in the order they were found
        int files = 0;                      // record files read
        int Errors() const;
        int Warnings() const;
    };

    // The characters the player has at the first start; the others come by friend request.
    static const std::vector<int>& StartCharacters();

    static Report Run(const std::string& contentDir);

    // "file:path: error: message"
    static std::string Text(const LintProblem& problem);
    // {"file":..., "path":..., "level":"error", "message":...} on one line
    static std::string JsonLine(const LintProblem& problem);
};

// `orin-chat lint`: one line per problem in text or JSON lines, then a summary line. Returns 1
// when there are errors, 0 with warnings only.
int RunContentLint(const std::string& contentDir, bool json, std::ostream& out);
