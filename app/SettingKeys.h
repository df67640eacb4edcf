#pragma once
// Which setting keys exist: those of <content>/settings.json, and the keys the code reads with a
// default of its own that the file does not list (kCodeOnly, one place for all of them). A
// `--set` of any other key is a mistake (a typo would otherwise be ignored silently); Check
// names the nearest known key.
#include <string>
#include <vector>

namespace Engine {
class Settings;
}

namespace OrinChat {

class SettingKeys {
public:
    struct CodeOnly {
        const char* key;
        const char* meaning;
    };
    // Settings read in code with a default, without an entry in settings.json.
    static const std::vector<CodeOnly>& CodeOnlyKeys();

    // Every known key: the file's keys of `settings` and the code-only ones, sorted.
    static std::vector<std::string> Known(const Engine::Settings& settings);
    // "" when `key` is known, else one sentence saying so, with the nearest known key.
    static std::string Check(const Engine::Settings& settings, const std::string& key);
    // The known key with the smallest edit distance to `key` ("" when there is none).
    static std::string Nearest(const std::vector<std::string>& known, const std::string& key);
    // Insertions, deletions and substitutions that turn `a` into `b`.
    static size_t EditDistance(const std::string& a, const std::string& b);
};

}  // namespace OrinChat
