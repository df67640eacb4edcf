/*
 * Rewrites the index members of JSON story files so that each equals its element's position in its
 * array. Run takes two config folders in turn, and RenumberFolder reads, parses, renumbers and
 * writes one file at a time. A changed flag travels up from SetIndex through EachElement to
 * RenumberFolder, which writes the file only if it is set. A file that fails adds a line to the
 * shared Summary and the loop goes on, so one bad file does not hold up the others.
 */
#include "game/core/ContentRenumber.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/assets/ContentFile.h"
#include "engine/core/OutputFile.h"

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

namespace {

// Sets `member` of `object` to `value`; returns whether that changed the object.
bool SetIndex(Json& object, const char* member, size_t value) {
    // A number stored as another type, such as the string "3" or 3.0, does not count as equal and
    // is replaced by an integer. A missing member is added at the end of the object, while an
    // existing one keeps its place.
    auto it = object.find(member);
    if (it != object.end() && it->is_number_integer() && it->get<int64_t>() == int64_t(value))
        return false;
    object[member] = value;
    return true;
}

// Walks `object[member]` when it is an array of objects, numbering its elements.
template <class F>
bool EachElement(Json& object, const char* member, F&& f) {
    bool changed = false;
    auto it = object.find(member);
    if (it == object.end() || !it->is_array()) return false;
    for (size_t i = 0; i < it->size(); ++i) {
        Json& element = (*it)[i];
        // An element that is not an object is skipped but still takes up a position: in [{}, null,
        // {}] the objects get 0 and 2. The `|=` matters, because `changed || f(...)` would stop
        // calling f after the first change and leave later elements unnumbered.
        if (element.is_object()) changed |= f(element, i);
    }
    return changed;
}

bool RenumberScript(Json& root) {
    // A script without this object counts as unchanged, not as an error. Below it, numbering
    // restarts at 0 in every parent, so the third section of any chapter gets LevelNumber 2.
    auto leves = root.find("tmpAllLeves");
    if (leves == root.end() || !leves->is_object()) return false;
    return EachElement(*leves, "Allleves", [](Json& chapter, size_t c) {
        bool changed = SetIndex(chapter, "key", c);
        changed |= EachElement(chapter, "allLevesSpeak", [](Json& section, size_t s) {
            bool sectionChanged = SetIndex(section, "LevelNumber", s);
            sectionChanged |= EachElement(section, "allSpeakData", [](Json& node, size_t n) {
                return SetIndex(node, "NumberToAi", n);
            });
            return sectionChanged;
        });
        return changed;
    });
}

bool RenumberImageSet(Json& root) {
    return EachElement(root, "AllImage",
                       [](Json& image, size_t i) { return SetIndex(image, "ImageID", i); });
}

std::vector<fs::path> JsonFiles(const fs::path& dir) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing folder gives an empty list and no error. Subfolders are not entered.
    if (!fs::is_directory(dir, ec)) return files;
    for (const auto& entry : fs::directory_iterator(dir, ec))
        // Anything but a folder: a FIFO or a link leading outside is reported, not skipped.
        if (!entry.is_directory(ec) && entry.path().extension() == ".json")
            files.push_back(entry.path());
    // Directory iteration has no fixed order; sorting keeps the report the same from run to run.
    std::sort(files.begin(), files.end());
    return files;
}

void RenumberFolder(const fs::path& content, const char* folder, bool (*renumber)(Json&),
                    ContentRenumber::Summary& summary) {
    const std::string root = content.string();
    for (const fs::path& file : JsonFiles(content / folder)) {
        std::string name = file.lexically_relative(content).generic_string();
        // Counted before reading, so files that fail are part of the total too.
        ++summary.filesChecked;
        std::string error;
        std::optional<std::string> text = Engine::ContentFile::Read(file.string(), root, error);
        // Parsing is skipped after a failed read, so `error` still holds the read's message.
        std::optional<Json> json =
            text ? Engine::ContentFile::ParseOrderedJson(*text, error) : std::nullopt;
        if (!json) {
            summary.errors.push_back(name + ": " + error + "; left unchanged");
            continue;
        }
        if (!json->is_object()) {
            summary.errors.push_back(name + ": not a JSON object; left unchanged");
            continue;
        }
        // An unchanged file is not touched and keeps its own formatting; a changed one is written
        // with two-space indentation and a final newline.
        if (!renumber(*json)) continue;
        // Written whole beside the file and renamed over it, so a failed write (a full disk)
        // leaves the story file as it was; a link is followed, so the file it names is
        // renumbered and the link stays.
        if (!Engine::OutputFile::WriteReplacing(file.string(), json->dump(2) + "\n", error)) {
            summary.errors.push_back(name + ": cannot be written (" + error + "); left unchanged");
            continue;
        }
        summary.changedFiles.push_back(name);
    }
}

}  // namespace

ContentRenumber::Summary ContentRenumber::Run(const std::string& contentDir) {
    Summary summary;
    fs::path content(contentDir);
    std::error_code ec;
    // Checked here because JsonFiles treats a missing folder as empty; without this a mistyped
    // path would report 0 files and success.
    if (!fs::is_directory(content, ec)) {
        summary.errors.push_back("content folder '" + contentDir + "' does not exist");
        return summary;
    }
    RenumberFolder(content, "Config/AllAi", RenumberScript, summary);
    RenumberFolder(content, "Config/ImageConfig", RenumberImageSet, summary);
    return summary;
}

int RunContentRenumber(const std::string& contentDir, std::ostream& out) {
    ContentRenumber::Summary summary = ContentRenumber::Run(contentDir);
    for (const std::string& file : summary.changedFiles)
        out << "renumbered " << file << "\n";
    for (const std::string& error : summary.errors)
        out << "error: " << error << "\n";
    out << summary.changedFiles.size() << " of " << summary.filesChecked << " files changed\n";
    // A single error makes the result 1, even if other files were rewritten.
    return summary.errors.empty() ? 0 : 1;
}
