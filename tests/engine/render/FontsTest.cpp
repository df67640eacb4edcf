#include "engine/render/Fonts.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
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
    // The part after # is the index of a face inside the file, needed because a .ttc collection
    // holds several.
    EXPECT_EQ(Fonts::Describe(0), std::string(kNoto) + "#2");
    EXPECT_NE(Fonts::Get(0, 28, false), nullptr);
    EXPECT_NE(Fonts::Get(0, 28, true), nullptr);
    // A Chinese and a Latin character both come from face 0, so mixed text needs no fallback for
    // them.
    EXPECT_EQ(Fonts::FaceFor(U'消'), 0);
    EXPECT_EQ(Fonts::FaceFor(U'a'), 0);
}

TEST(Fonts, FontsAreOpenedOncePerFaceAndWeightAndSetToTheSize) {
    TTF_Font* font = Fonts::Get(0, 31, false);
    ASSERT_NE(font, nullptr);
    const int skip31 = TTF_FontLineSkip(font);
    EXPECT_EQ(Fonts::Get(0, 64, false), font);
    EXPECT_GT(TTF_FontLineSkip(font), skip31);
    EXPECT_EQ(Fonts::Get(0, 31, false), font);
    EXPECT_EQ(TTF_FontLineSkip(font), skip31);
    EXPECT_NE(Fonts::Get(0, 31, true), font);
    EXPECT_EQ(Fonts::Get(0, 100000, false), Fonts::Get(0, Fonts::kMaxPixelSize, false));
    EXPECT_EQ(Fonts::Get(99, 20, false), nullptr);
}

TEST(Fonts, ASizeTheFontKeepsGoingBackToGetsAFontOfItsOwn) {
    FontSettingGuard restore;
    Fonts::SetFontPath("");  // a fresh chain: no size has been switched to yet
    TTF_Font* shared = Fonts::Get(0, 33, false);
    ASSERT_NE(shared, nullptr);
    const int skip33 = TTF_FontLineSkip(shared);
    const int skip57 = TTF_FontLineSkip(Fonts::Get(0, 57, false));
    // Back and forth, as a paragraph with a larger part is drawn again and again.
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(TTF_FontLineSkip(Fonts::Get(0, 33, false)), skip33);
        EXPECT_EQ(TTF_FontLineSkip(Fonts::Get(0, 57, false)), skip57);
    }
    TTF_Font* at33 = Fonts::Get(0, 33, false);
    TTF_Font* at57 = Fonts::Get(0, 57, false);
    EXPECT_NE(at33, at57);
    // The shared font was set to 33 first, so 33 got its font of its own: it keeps its size
    // whatever the shared font is set to next.
    Fonts::Get(0, 20, false);
    EXPECT_EQ(Fonts::Get(0, 33, false), at33);
    EXPECT_EQ(TTF_FontLineSkip(at33), skip33);
    EXPECT_EQ(TTF_FontLineSkip(Fonts::Get(0, 57, false)), skip57);
}

// Text drawn by the shared font after it went through other sizes has the pixels of the same
// text drawn by a font opened at that size.
TEST(Fonts, ASharedFontDrawsThePixelsOfAFontOpenedAtTheSize) {
    if (access(kNoto, R_OK) != 0) GTEST_SKIP() << "fonts-noto-cjk is not installed";
    const char* text = "消息 Hello，你好";
    const SDL_Color black{0, 0, 0, 255};
    for (bool bold : {false, true}) {
        for (int size : {28, 13, 47, 28}) {
            Fonts::Get(0, size + 5, bold);
            TTF_Font* shared = Fonts::Get(0, size, bold);
            ASSERT_NE(shared, nullptr);
            const std::string path =
                bold ? "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc" : kNoto;
            TTF_Font* fresh = TTF_OpenFontIndex(path.c_str(), size, 2);
            ASSERT_NE(fresh, nullptr);
            SDL_Surface* a = TTF_RenderUTF8_Blended(shared, text, black);
            SDL_Surface* b = TTF_RenderUTF8_Blended(fresh, text, black);
            ASSERT_TRUE(a && b);
            ASSERT_EQ(a->w, b->w);
            ASSERT_EQ(a->h, b->h);
            ASSERT_EQ(a->pitch, b->pitch);
            EXPECT_EQ(std::memcmp(a->pixels, b->pixels, static_cast<size_t>(a->pitch) * a->h), 0)
                << size << (bold ? " bold" : "");
            SDL_FreeSurface(a);
            SDL_FreeSurface(b);
            TTF_CloseFont(fresh);
        }
    }
}

TEST(Fonts, AMissingFontSettingFallsBackAndIsLoggedOnce) {
    FontSettingGuard guard;
    std::vector<std::string> lines;
    // The listener writes into a local vector, so it is removed by its id before the test returns.
    const int id = Log::AddListener([&](LogLevel, const std::string& l) { lines.push_back(l); });
    Fonts::SetFontPath("/nonexistent/font.ttf", 0);
    EXPECT_GE(Fonts::FaceCount(), 1);
    EXPECT_NE(Fonts::Describe(0), "/nonexistent/font.ttf#0");
    const auto block = LayoutText("回退 fallback", TextStyle{}, 0);
    EXPECT_GT(block->width, 0);
    Fonts::SetFontPath("/nonexistent/font.ttf", 0);
    // Called for its effect: it has the chain built again after the second setting, which gives a
    // repeated message the chance to appear.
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
    // Measured first on purpose, so that a layout of this same text may already be cached when the
    // font changes.
    const float notoWidth = LayoutText("Wide Words", TextStyle{}, 0)->width;
    Fonts::SetFontPath(kDejaVu, 0);
    EXPECT_NE(Fonts::Generation(), before);
    EXPECT_EQ(Fonts::Describe(0), std::string(kDejaVu) + "#0");
    // The old layout is not served from the cache: the metrics come from the new font.
    const float dejaVuWidth = LayoutText("Wide Words", TextStyle{}, 0)->width;
    EXPECT_GT(dejaVuWidth, 0);
    EXPECT_NE(dejaVuWidth, notoWidth);
}

// Faces after the primary font join the chain when a character needs one; a face keeps the
// index it has when the whole chain is built at once.
TEST(Fonts, FallbackFacesKeepTheirIndexWhenAddedOnDemand) {
    FontSettingGuard guard;
    // One character each from Hebrew, emoji and Cyrillic.
    for (char32_t c : {U'א', U'😊', U'Ж'}) {
        Fonts::SetFontPath("");
        const int onDemand = Fonts::FaceFor(c);
        const std::string described = Fonts::Describe(onDemand);
        // The path is set again so that both halves start alike. Above, FaceFor extends the chain
        // for one character; below, FaceCount builds the chain whole before the same lookup.
        Fonts::SetFontPath("");
        ASSERT_GE(Fonts::FaceCount(), 1);
        EXPECT_EQ(Fonts::FaceFor(c), onDemand) << static_cast<uint32_t>(c);
        EXPECT_EQ(Fonts::Describe(onDemand), described);
        EXPECT_EQ(Fonts::Advance(onDemand, 28, false, c) > 0, true);
    }
}

TEST(Fonts, LineMetricsAreThoseOfTheOpenedFont) {
    for (int size : {12, 28, 47}) {
        for (bool bold : {false, true}) {
            const FontMetrics first = Fonts::Metrics(size, bold);
            const FontMetrics again = Fonts::Metrics(size, bold);
            EXPECT_EQ(first.lineSkip, again.lineSkip);
            EXPECT_EQ(first.ascent, again.ascent);
            // Without a usable font this is null, and the test then checks just that repeated
            // calls agree.
            if (TTF_Font* font = Fonts::Get(0, size, bold)) {
                EXPECT_EQ(first.ascent, TTF_FontAscent(font));
                EXPECT_EQ(first.descent, TTF_FontDescent(font));
                EXPECT_EQ(first.lineSkip, TTF_FontLineSkip(font));
            }
        }
    }
}

// Advances are measured by one font per face and weight set to each size in turn; they are the
// advances of the font opened at that size.
TEST(Fonts, AdvancesAreThoseOfTheFontOpenedAtTheSize) {
    const std::u32string chars = U"aW中，😊ж 1";
    // The second round asks again for what the first has measured, so remembered values are
    // compared as well.
    for (int round = 0; round < 2; ++round) {
        // 28 comes back after 13: a shared measuring font left at the previous size would give a
        // wrong advance here.
        for (int size : {28, 13, 28, 64, 7}) {
            for (bool bold : {false, true}) {
                for (char32_t c : chars) {
                    const int face = Fonts::FaceFor(c);
                    TTF_Font* font = Fonts::Get(face, size, bold);
                    ASSERT_NE(font, nullptr);
                    // If the glyph cannot be measured, advance stays at -1 instead of holding a
                    // random value.
                    int minx, maxx, miny, maxy, advance = -1;
                    TTF_GlyphMetrics32(font, c, &minx, &maxx, &miny, &maxy, &advance);
                    EXPECT_EQ(Fonts::Advance(face, size, bold, c), advance)
                        << static_cast<uint32_t>(c) << " at " << size << (bold ? " bold" : "");
                }
            }
        }
    }
}

// A size measured before the font changes is measured again with the new font.
TEST(Fonts, PreferredSizesFollowAFontChange) {
    FontSettingGuard guard;
    constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (access(kDejaVu, R_OK) != 0) GTEST_SKIP() << "DejaVu is not installed";
    // Asked before the change, so a remembered size that outlived the old font would show up as an
    // equal width below.
    const float noto = PreferredTextSize("Wide Words", TextStyle{}, 0).x;
    Fonts::SetFontPath(kDejaVu, 0);
    const float dejaVu = PreferredTextSize("Wide Words", TextStyle{}, 0).x;
    EXPECT_NE(dejaVu, noto);
    // The quick measurement and the full layout must agree exactly, or text would not fit the
    // space reserved for it.
    EXPECT_EQ(dejaVu, LayoutText("Wide Words", TextStyle{}, 0)->width);
}

}  // namespace
}  // namespace Engine
