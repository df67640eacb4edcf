#pragma once
// Resource loading by path under the content root. A resource path "Config/Player_0" names
// `<root>/Config/Player_0.json`; a template path "Assets/Resources/UI/X.prefab" and "UI/X" both
// name `<root>/UI/X.prefab`. Records are typed through their field table, loaded once and kept
// read-only for the run.
//
// Missing files yield null without a log line (callers decide whether absence is an error: some
// records are optional); a file that exists but is malformed yields null and one log line naming
// the file and the place.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Picture.h"
#include "engine/core/Reflection.h"

namespace Engine {

class Resources {
public:
    static void SetRoot(std::string contentDir);
    static const std::string& Root();

    // Strips "Assets/Resources/" and a trailing extension; "" when the path tries to leave the
    // content root ("..", absolute paths).
    static std::string Normalize(std::string_view path);
    // The file on disk for a resource path and extension (".json", ".prefab", ".png", ".txt").
    static std::string FilePath(std::string_view path, std::string_view extension);
    static bool Exists(std::string_view path, std::string_view extension);

    template <class T>
    static std::shared_ptr<const T> Load(std::string_view path) {
        return std::static_pointer_cast<const T>(LoadRecord(TypeOf<T>(), path, MakeFactory<T>()));
    }
    // Every record of a type in a folder, in file-name order.
    template <class T>
    static std::vector<std::shared_ptr<const T>> LoadAll(std::string_view folder) {
        std::vector<std::shared_ptr<const T>> out;
        for (auto& p : LoadAllRecords(TypeOf<T>(), folder, MakeFactory<T>()))
            out.push_back(std::static_pointer_cast<const T>(p));
        return out;
    }

    static std::optional<std::string> LoadText(std::string_view path);
    // PNG under the content root ("Art/Head/1" or "Art/Head/1.png"); null and one log line per
    // path when missing or undecodable.
    static std::shared_ptr<const Picture> LoadPicture(std::string_view path);

    // Drops every cached record and picture (tools, tests).
    static void ClearCache();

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
