// Templates: any bytes as a template file are parsed as the game parses it, and a template that
// loads is instantiated into a world with every game component registered and run for a frame.
// Problems are logged and the offending item skipped, never more.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/ContentFile.h"
#include "engine/assets/Template.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/ads/RegisterAdsComponents.h"
#include "game/conversation/RegisterConversationComponents.h"
#include "game/core/FenAllData.h"
#include "game/core/RegisterGameCoreComponents.h"
#include "game/social/RegisterSocialComponents.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetStderrEnabled(false);
    RegisterGameCoreComponents();
    RegisterAdsComponents();
    RegisterConversationComponents();
    RegisterSocialComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<nlohmann::json> json = Engine::ContentFile::ParseJson(
        std::string_view(reinterpret_cast<const char*>(data), size), error);
    if (!json) return 0;
    std::shared_ptr<const Engine::Template> tpl = Engine::Template::Parse(*json, "UI/Fuzz");
    if (!tpl) return 0;
    Engine::MemoryKeyValueStore store;
    FenAllData::SetStore(&store);
    {
        Engine::World world;
        Engine::Templates::Instantiate(*tpl);
        world.Step(0.1f);
        world.Step(0.1f);
    }
    FenAllData::SetStore(nullptr);
    return 0;
}
