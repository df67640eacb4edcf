/*
 * Translates key names into key codes by trying, in order, single letters and digits, a table of
 * words, and the function keys. The input is lowered once at the start, so each step compares
 * lower case only.
 */
#include "engine/ui/KeyNames.h"

#include <cctype>

namespace Engine {

namespace {

struct Named {
    const char* name;
    KeyCode key;
};

// Entries must be lower case to match the lowered input; two names may share a key.
constexpr Named kNamed[] = {
    {"space", KeyCode::Space},
    {"return", KeyCode::Return},
    {"enter", KeyCode::Return},
    {"escape", KeyCode::Escape},
    {"esc", KeyCode::Escape},
    {"tab", KeyCode::Tab},
    {"backspace", KeyCode::Backspace},
    {"delete", KeyCode::Delete},
    {"up", KeyCode::Up},
    {"down", KeyCode::Down},
    {"left", KeyCode::Left},
    {"right", KeyCode::Right},
    {"pageup", KeyCode::PageUp},
    {"pagedown", KeyCode::PageDown},
    {"shift", KeyCode::LeftShift},
    {"rshift", KeyCode::RightShift},
};

}  // namespace

std::optional<KeyCode> ParseKeyName(std::string_view name) {
    std::string lower;
    // The unsigned char cast is needed because tolower is undefined for negative values other than
    // EOF.
    for (char c : name)
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Relies on the codes of letters and digits being their lower-case character values. A lone
    // "f" ends here as the letter.
    if (lower.size() == 1 &&
        ((lower[0] >= 'a' && lower[0] <= 'z') || (lower[0] >= '0' && lower[0] <= '9')))
        return static_cast<KeyCode>(lower[0]);
    for (const Named& n : kNamed)
        if (lower == n.name) return n.key;
    if (lower.size() >= 2 && lower.size() <= 3 && lower[0] == 'f') {
        int number = 0;
        for (size_t i = 1; i < lower.size(); ++i) {
            if (lower[i] < '0' || lower[i] > '9') return std::nullopt;
            number = number * 10 + (lower[i] - '0');
        }
        // "f12" gives 12 and so F1 + 11, which needs F1 to F12 to be consecutive; "f0" and "f13"
        // yield nullopt.
        if (number >= 1 && number <= 12)
            return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + number - 1);
    }
    return std::nullopt;
}

// Written by hand, so a name added to the table has to be added here as well.
std::string KeyNamesHelp() {
    return "a-z, 0-9, space, return, escape, tab, backspace, delete, up, down, left, right, "
           "pageup, pagedown, shift, rshift, f1-f12";
}

}  // namespace Engine
