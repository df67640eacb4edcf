#pragma once
// Resource loading by path under the content root. A resource path "Config/Player_0" names
// `<root>/Config/Player_0.json`; a template path "Assets/Resources/UI/X.prefab" and "UI/X" both
// name `<root>/UI/X.prefab`. Records are typed through their field table (JsonFields.h: member
// names are field names, unknown members are ignored, enums may be written as their number or
// member name), loaded once and kept read-only for the run. A record's text is parsed with
// simdjson and read straight from its tape; a text simdjson refuses (comments, a syntax error) is
// parsed again as a nlohmann tree, which reads comments and words the errors.
//
// Missing files yield null without a log line (callers decide whether absence is an error: some
// records are optional); a file that exists but is malformed yields null and one log line naming
// the file and the place ("content/Config/Player_0.json: AiNumberToPlaye: expected a 32-bit
// integer, got a string"). A malformed record is remembered, so it is reported once per run.
// A path that tries to leave the content root ("..", an absolute path) is refused with a log line,
// and so is a file that is not a regular file (a FIFO) or a link leading out of the content
// folder: every file is read through ContentFile (ContentFile.h has the rules).
//
// Everything here runs on the main thread.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Picture.h"
#include "engine/core/Reflection.h"
#include "engine/core/SoundClip.h"

namespace Engine {

class Resources {
public:
    // The content folder. Setting another one drops every cache (records, texts, pictures,
    // sounds, templates); setting the same one again keeps them (ClearCache drops them on purpose).
    // Until the app sets it, it is the repository's content/ folder.
    static void SetRoot(std::string contentDir);
    static const std::string& Root();

    // Strips "Assets/Resources/", a leading "./" and a trailing known extension (.prefab, .json,
    // .png, .jpg, .txt, .xml, .asset, .wav, .ogg); turns "\" into "/" and drops empty segments.
    // Returns "" and logs one line when the path tries to leave the content root ("..", absolute
    // paths, a drive letter, NUL bytes).
    static std::string Normalize(std::string_view path);
    // The same without the log line: nullopt when the path leaves the root, "" for the root
    // itself. For loaders that report a refused path in their own words.
    static std::optional<std::string> NormalizeQuiet(std::string_view path);
    // The file on disk for a resource path and extension (".json", ".prefab", ".png", ".txt"); ""
    // when the path is refused.
    static std::string FilePath(std::string_view path, std::string_view extension);
    // Whether anything is at the path: a FIFO there exists, and loading it says why it is refused.
    static bool Exists(std::string_view path, std::string_view extension);
    // The file as log lines name it: the root's folder name and the path inside it
    // ("content/Config/Player_0.json").
    static std::string DisplayName(std::string_view path, std::string_view extension);

    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadRecord(TypeOf<T>(), path, MakeFactory<T>()));
    }
    // Every record of a type in a folder (not its subfolders), in natural file-name order
    // (PlayerShow_2 before PlayerShow_10, see NaturalLess). Malformed files are logged and left
    // out.
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> out;
        for (auto& p : LoadAllRecords(TypeOf<T>(), folder, MakeFactory<T>()))
            out.push_back(std::static_pointer_cast<const T>(p));
        return out;
    }
    // Resource paths ("Config/AllAi/PlayerAi_1") of the files with `extension` directly in a
    // folder, in natural order. Empty when the folder does not exist or is refused.
    static std::vector<std::string> List(std::string_view folder, std::string_view extension);

    // A text resource. With an extension ("Config/Rules.xml") that file; without one the first
    // of `.txt`, `.json`, `.xml` that exists. Nullopt (silently) when there is none.
    static std::optional<std::string> LoadText(std::string_view path);
    // PNG under the content root ("Art/Head/1" or "Art/Head/1.png"); null and one log line per
    // path when missing or undecodable.
    static std::shared_ptr<const Picture> LoadPicture(std::string_view path);
    // A sound ("Audio/Pop", "Audio/Pop.ogg"): without an extension the first of `.wav`, `.ogg`
    // that exists. Null and one log line per file when missing or not a WAV or Ogg Vorbis file.
    static std::shared_ptr<const SoundClip> LoadSound(std::string_view path);

    // Drops every cached record, text, picture, sound and template (tools, tests).
    static void ClearCache();

    // File-name order with runs of digits compared as numbers: "a2" < "a10" < "b1". Names equal
    // as numbers ("a01", "a1") fall back to plain byte order.
    static bool NaturalLess(std::string_view a, std::string_view b);

    using Factory = std::shared_ptr<void> (*)();

private:
    template <class T>
    static Factory MakeFactory() {
        return []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    }
    static std::shared_ptr<const void> LoadRecord(const TypeInfo& type, std::string_view path,
                                                  Factory factory);
    static std::vector<std::shared_ptr<const void>> LoadAllRecords(const TypeInfo& type,
                                                                   std::string_view folder,
                                                                   Factory factory);
};

}  // namespace Engine
