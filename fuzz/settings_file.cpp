// settings.json: any bytes as the settings file are read as the app reads them, and every known
// setting is then read as each kind the code asks for. A bad file or entry is logged and the
// defaults stay, never more.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/SettingKeys.h"
#include "engine/assets/ContentFile.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/storage/SqliteKeyValueStore.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetStderrEnabled(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<nlohmann::json> json = Engine::ContentFile::ParseJson(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!json) return 0;
    Engine::World world;
    Engine::Settings& settings = world.Service<Engine::Settings>();
    settings.Load(*json, "settings.json");
    for (const std::string& key : OrinChat::SettingKeys::Known(settings)) {
        settings.GetString(key);
        settings.GetInt(key, 1);
        settings.GetFloat(key, 1);
        settings.GetBool(key, true);
        Engine::DateTime::Parse(settings.GetString(key));
        OrinChat::SettingKeys::Check(settings, key + "x");
    }
    world.Service<Engine::Random>().SeedFromSettings();
    Engine::SqliteKeyValueStore::SyncSetting(settings);
    return 0;
}
