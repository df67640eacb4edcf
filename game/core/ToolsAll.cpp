#include "game/core/ToolsAll.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "game/core/FenAllData.h"
#include "game/core/PlayImageConfig.h"

namespace {

int DecimalDigits(int64_t v) {
    int digits = 1;
    while (v >= 10) {
        v /= 10;
        ++digits;
    }
    return digits;
}

int64_t PowerOfTen(int exponent) {
    int64_t p = 1;
    for (int i = 0; i < exponent; ++i)
        p *= 10;
    return p;
}

// The float's shortest text that reads back as the same float ("1.23", "12.3", "1").
std::string FloatText(float value) {
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), value);
    return std::string(buffer, result.ptr);
}

// v / unit cut to `showCount` significant digits of its whole part's size. The cut is done on
// integers: scaling in floating point first would turn 2 300 000 into 2.29M.
std::string Shorten(int64_t v, int unitDigits, int showCount, const char* suffix) {
    int64_t whole = v / PowerOfTen(unitDigits);
    int decimals = showCount - DecimalDigits(whole);
    float shown;
    if (decimals >= 0) {
        decimals = decimals > unitDigits ? unitDigits : decimals;
        int64_t kept = v / PowerOfTen(unitDigits - decimals);
        shown = static_cast<float>(kept) / static_cast<float>(PowerOfTen(decimals));
    } else {
        if (decimals < -18) decimals = -18;
        int64_t step = PowerOfTen(-decimals);
        shown = static_cast<float>(whole / step * step);
    }
    return FloatText(shown) + suffix;
}

}  // namespace

void ToolsAll::AddShowImageLoadShowData(
    const std::map<int, std::shared_ptr<const PlayImageConfig>>& tmpAllIDImage) {
    // Every picture's state in one transaction: one commit instead of one per picture.
    Engine::KeyValueStore::Scope scope(FenAllData::Store());
    for (const auto& [aiId, images] : tmpAllIDImage) {
        if (!images) continue;
        for (const CanShowImage& image : images->AllImage)
            FenAllData::CanSeeAddAgainImageToAI(aiId, image.ImageID);
    }
}

std::string ToolsAll::NumberToString(int64_t ToString, int showCount) {
    if (ToString > 999999) return Shorten(ToString, 6, showCount, "M");
    if (ToString < 1000) return std::to_string(ToString);
    return Shorten(ToString, 3, showCount, "K");
}

int ToolsAll::Ramonder(int tmpUp, int tmpdown) {
    if (tmpdown <= tmpUp) return tmpUp;
    Engine::World* world = Engine::World::Current();
    if (!world) {
        Engine::Log::WarningOnce(
            "ToolsAll::Ramonder: no world is running, so there is no random service; it returns "
            "the low end of the range");
        return tmpUp;
    }
    return world->Service<Engine::Random>().Range(tmpUp, tmpdown);
}
