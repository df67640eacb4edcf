#pragma once
// The settings a player changes on the hub's settings screen. Each choice is kept in the save
// ("Setting_<key>", a string) and handed to the world's settings as the player's choice, which
// wins over settings.json and loses to `--set` (Settings::SetPlayerChoice).
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class World;
}

class PlayerSettings {
public:
    static constexpr std::string_view kSavePrefix = "Setting_";

    // The keys the settings screen offers.
    static const std::vector<std::string>& Keys();
    // The save key of a setting.
    static std::string SaveKey(std::string_view key);
    // Hands the choices the save holds to the world's settings (once the save is open).
    static void Restore(Engine::World& world);
    // Keeps `value` as the player's choice of `key` and applies it at once.
    static void Choose(Engine::World& world, std::string_view key, std::string_view value);
};
