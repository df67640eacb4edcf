#include "engine/render/Fonts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/TextLayout.h"

namespace Engine {
namespace {

constexpr const char* kNoto = "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc";

// Restores the automatic font choice however a test ends.
struct FontSettingGuard {
    ~FontSettingGuard() { Fonts::SetFontPath(""); }
};

TEST(Fonts, PrimaryFontIsSimplifiedChineseNoto) {
    if (access(kNoto, R_OK) != 0) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    EXPECT_EQ(Fonts::Describe(0), std::string(kNoto) + "#2");
    EXPECT_NE(Fonts::Get(0, 28, false), nullptr);
    EXPECT_NE(Fonts::Get(0, 28, true), nullptr);
    EXPECT_EQ(Fonts::FaceFor(U'消'), 0);
    EXPECT_EQ(Fonts::FaceFor(U'a'), 0);
}

TEST(Fonts, FontsAreOpenedOncePerFaceSizeAndWeight) {
    EXPECT_EQ(Fonts::Get(0, 31, false), Fonts::Get(0, 31, false));
    EXPECT_NE(Fonts::Get(0, 31, false), Fonts::Get(0, 32, false));
    EXPECT_NE(Fonts::Get(0, 31, false), Fonts::Get(0, 31, true));
    EXPECT_EQ(Fonts::Get(0, 100000, false), Fonts::Get(0, Fonts::kMaxPixelSize, false));
    EXPECT_EQ(Fonts::Get(99, 20, false), nullptr);
}

TEST(Fonts, AMissingFontSettingFallsBackAndIsLoggedOnce) {
    FontSettingGuard guard;
    std::vector<std::string> lines;
    const int id = Log::AddListener([&](LogLevel, const std::string& l) { lines.push_back(l); });
    Fonts::SetFontPath("/nonexistent/font.ttf", 0);
    EXPECT_GE(Fonts::FaceCount(), 1);
    EXPECT_NE(Fonts::Describe(0), "/nonexistent/font.ttf#0");
    const auto block = LayoutText("回退 fallback", TextStyle{}, 0);
    EXPECT_GT(block->width, 0);
    Fonts::SetFontPath("/nonexistent/font.ttf", 0);
    Fonts::FaceCount();
    Log::RemoveListener(id);
    int mentions = 0;
    for (const std::string& l : lines)
        mentions += l.find("/nonexistent/font.ttf") != std::string::npos;
    EXPECT_EQ(mentions, 1);
}

TEST(Fonts, AFontSettingBecomesThePrimaryFontAndChangesMeasurements) {
    FontSettingGuard guard;
    constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (access(kDejaVu, R_OK) != 0) GTEST_SKIP() << "DejaVu is not installed";
    const uint64_t before = Fonts::Generation();
    const float notoWidth = LayoutText("Wide Words", TextStyle{}, 0)->width;
    Fonts::SetFontPath(kDejaVu, 0);
    EXPECT_NE(Fonts::Generation(), before);
    EXPECT_EQ(Fonts::Describe(0), std::string(kDejaVu) + "#0");
    // The old layout is not served from the cache: the metrics come from the new font.
    const float dejaVuWidth = LayoutText("Wide Words", TextStyle{}, 0)->width;
    EXPECT_GT(dejaVuWidth, 0);
    EXPECT_NE(dejaVuWidth, notoWidth);
}

}  // namespace
}  // namespace Engine
