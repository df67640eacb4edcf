// Save values read by the conversation and the album: the input's lines are the position string
// of character 1, its reply lists of chapters 0 and 1, and the energy, written to the save of a
// game on the shipped content after its first start. The start-up check then looks at them, the
// character's conversation restores its transcript from them, and album cells of chapters 0 to
// 2 decide whether they are reached. A value that does not read is logged and the conversation
// waits, never more.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/ContentFile.h"
#include "engine/assets/Resources.h"
#include "engine/assets/Templates.h"
#include "engine/core/DateTime.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/ads/RegisterAdsComponents.h"
#include "game/conversation/OpenConversationScreen.h"
#include "game/conversation/RegisterConversationComponents.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/RegisterGameCoreComponents.h"
#include "game/core/SaveCheck.h"
#include "game/core/SaveText.h"
#include "game/social/RegisterSocialComponents.h"
#include "game/social/UI_ImageShowDowSune.h"

namespace {

// The shipped settings, read once: the game runs with them as it ships.
nlohmann::json& ShippedSettings() {
    static nlohmann::json settings;
    return settings;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetStderrEnabled(false);
    const std::string content = std::string(ORIN_SOURCE_DIR) + "/content";
    Engine::Resources::SetRoot(content);
    if (auto settings =
            Engine::ContentFile::ReadJson(content + "/settings.json", content, "settings.json"))
        ShippedSettings() = *settings;
    RegisterGameCoreComponents();
    RegisterAdsComponents();
    RegisterConversationComponents();
    RegisterSocialComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> lines =
        SaveText::Split(std::string_view(reinterpret_cast<const char*>(data), size), '\n');
    auto line = [&](size_t i) { return i < lines.size() ? lines[i] : std::string(); };

    Engine::MemoryKeyValueStore store;
    FenAllData::SetStore(&store);
    {
        Engine::World world(std::make_unique<Engine::VirtualClock>(
            *Engine::DateTime::Parse("2026-05-01 08:00:00")));
        auto& settings = world.Service<Engine::Settings>();
        settings.Load(ShippedSettings(), "settings.json");
        settings.Override("ads.app_id", "5001234");
        settings.Override("ads.init_succeeds", "false");
        if (Engine::Templates::Instantiate("Scenes/Main") && (world.Step(0.1f), GameMain::Ins)) {
            store.SetString("PlayerInNowLeves_1", line(0));
            store.SetString("PlayerIDLevel_1_0", line(1));
            store.SetString("PlayerIDLevel_1_1", line(2));
            if (std::optional<int> energy = SaveText::ParseInt(line(3)))
                store.SetInt("StartDianNumber_", *energy);
            SaveCheck::Run(store);
            OpenConversationScreen(*GameMain::Ins, 1, true);
            for (int frame = 0; frame < 4; ++frame)
                world.Step(0.5f);
            for (int chapter = 0; chapter < 3; ++chapter) {
                auto* cell = world.CreateGameObject("Cell")->AddComponent<UI_ImageShowDowSune>();
                cell->PlayAiID = 1;
                cell->ME.LevelKey = chapter;
                cell->ME.LevelKeyToSpeakKey = chapter;
                cell->Reached();
            }
        }
    }
    FenAllData::SetStore(nullptr);
    return 0;
}
