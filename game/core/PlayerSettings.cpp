/*
 * Moves the player's choices between the save store and the world's settings: Choose writes to
 * both, and Restore reads the stored ones back. Both build the store key with SaveKey, for example
 * "Setting_audio.mute", so one finds what the other wrote.
 */
#include "game/core/PlayerSettings.h"

#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/storage/KeyValueStore.h"
#include "game/core/FenAllData.h"
#include "game/core/GameSounds.h"
#include "game/core/InstantDelivery.h"
#include "game/core/TextSize.h"

const std::vector<std::string>& PlayerSettings::Keys() {
    static const std::vector<std::string> keys = {
        std::string(TextSize::kSetting), std::string(InstantDelivery::kSetting),
        std::string(GameSounds::kMute), std::string(GameSounds::kVolume)};
    return keys;
}

std::string PlayerSettings::SaveKey(std::string_view key) {
    return std::string(kSavePrefix) + std::string(key);
}

void PlayerSettings::Restore(Engine::World& world) {
    Engine::KeyValueStore* store = FenAllData::Store();
    if (!store) return;
    Engine::Settings& settings = world.Service<Engine::Settings>();
    // Only keys listed in Keys() come back, and a key absent from the save is skipped, so that
    // setting keeps the value it already has.
    for (const std::string& key : Keys())
        if (store->HasKey(SaveKey(key)))
            settings.SetPlayerChoice(key, store->GetString(SaveKey(key)));
}

void PlayerSettings::Choose(Engine::World& world, std::string_view key, std::string_view value) {
    // Without a store the choice still applies to this world but is not kept.
    if (Engine::KeyValueStore* store = FenAllData::Store())
        store->SetString(SaveKey(key), std::string(value));
    world.Service<Engine::Settings>().SetPlayerChoice(key, value);
    Engine::Trace::Emit("setting", {{"key", key}, {"value", value}});
}
