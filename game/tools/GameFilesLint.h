#pragma once
// The content lint's look at the files the game reads besides the story records: every template
// (*.prefab anywhere under the content root) and settings.json, each read the way the game reads
// it. A template is loaded through the template cache and built once under an inactive parent in
// a world of its own, so that no component wakes up: the file refused (not JSON, nested too deep,
// a FIFO, a link out of the folder, a root that is not an object), an unknown component class, a
// property that names no field or does not convert, a reference or a nested template that finds
// nothing are each one error, worded as the game logs it. settings.json, when it exists, is read
// as the app reads it at start-up: a file that is not JSON or not an object, and entries that are
// not a string, number or boolean, are errors.
#include <string>

#include "game/tools/ContentLint.h"

class GameFilesLint {
public:
    // Adds the problems (paths relative to `contentDir`) to `report`; its count of record files
    // stays as it is.
    static void Run(const std::string& contentDir, ContentLint::Report& report);
};
