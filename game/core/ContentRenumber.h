#pragma once
// Keeps the stored indexes of the story content equal to their list positions, as the content
// editor's renumbering hooks did: in every script under Config/AllAi/ the `key` of each chapter,
// the `LevelNumber` of each section and the `NumberToAi` of each node; in every image set under
// Config/ImageConfig/ the `ImageID` of each picture. Files are rewritten only when something
// changed; members the tool does not know are kept as they are, in their order.
#include <ostream>
#include <string>
#include <vector>

class ContentRenumber {
public:
    struct Summary {
        std::vector<std::string> changedFiles;  // paths relative to the content folder
        int filesChecked = 0;
        std::vector<std::string> errors;  // one line per file that could not be handled
    };

    static Summary Run(const std::string& contentDir);
};

// `orin-chat content renumber [--content DIR]`: runs ContentRenumber over `contentDir`, writes one
// line per changed file and one per error, then a summary line. Returns 0, or 1 when a file could
// not be read or written.
int RunContentRenumber(const std::string& contentDir, std::ostream& out);
