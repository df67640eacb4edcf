#pragma once
// The save keys a first start writes, as "kind:value", shared by the save-store, bootstrap and
// whole-game tests so that one table says what a fresh save holds.
#include <map>
#include <string>

inline const std::map<std::string, std::string>& FirstStartKeys() {
    static const std::map<std::string, std::string> keys = {
        {"PlayerGoCanSee", "int:0"},       {"AiNumber", "int:4"},
        {"AiNumberNo", "int:0"},           {"AiDataGoShowNumber", "int:6"},
        {"StartDianNumber_", "int:100"},   {"PlayerHandsGoPlaye_1", "int:0"},
        {"PlayerHandsGoPlaye_3", "int:0"}, {"CanShowChaPing_", "int:0"},
        {"PlayerGuoWaiGoPlaye_", "int:0"}, {"MyDatecANShow_1", "int:0"},
        {"MyDatecANShow_2", "int:0"},      {"MyDatecANShow_3", "int:0"},
        {"MyDatecANShow_4", "int:0"},      {"MyDatecANShow_5", "int:0"},
        {"MyDatecANShow_6", "int:0"},
    };
    return keys;
}
