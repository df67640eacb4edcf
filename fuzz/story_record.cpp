// Story records: the first byte picks one record file of a small story (the character script,
// the play or load settings, a profile, an image set), the rest replaces its text. The records
// are then loaded as the game loads them and the whole story is linted. A malformed record is
// logged and left out, never more.
#include <unistd.h>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Log.h"
#include "game/core/StoryRecords.h"
#include "game/tools/ContentLint.h"

namespace fs = std::filesystem;

namespace {

const char* const kRecords[] = {
    "Config/AllAi/PlayerAi_1.json",
    "Config/Player_0.json",
    "Config/Load_0.json",
    "Config/AiShowLook/PlayerShow_1.json",
    "Config/ImageConfig/ConfigToImage_1.json",
};
constexpr size_t kRecordCount = sizeof(kRecords) / sizeof(kRecords[0]);

fs::path& Root() {
    static fs::path root;
    return root;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteFile(const fs::path& file, std::string_view text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc).write(text.data(), text.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine::Log::SetStderrEnabled(false);
    Root() = fs::temp_directory_path() / ("orin-fuzz-story-" + std::to_string(::getpid()));
    fs::remove_all(Root());
    fs::copy(fs::path(ORIN_SOURCE_DIR) / "tests/app/fixtures/short-story", Root(),
             fs::copy_options::recursive);
    Engine::Resources::SetRoot(Root().string());
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Root(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const fs::path file = Root() / kRecords[data[0] % kRecordCount];
    const std::string original = ReadFile(file);
    WriteFile(file, std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
    Engine::Resources::ClearCache();
    if (auto play = StoryRecords::LoadPlayConfig()) {
        StoryRecords::LoadProfiles(play->AiNumberToPlaye);
        StoryRecords::LoadImageSets(play->AiNumberToPlaye);
    }
    StoryRecords::LoadLoadConfig();
    StoryRecords::LoadScript(1);
    ContentLint::Run(Root().string());
    WriteFile(file, original);
    return 0;
}
