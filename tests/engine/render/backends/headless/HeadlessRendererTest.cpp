/*
 * Draws with the headless renderer and reads the pixels back, to check fills, clips, pictures,
 * text, texture caching, PNG output and queued input. Most tests go through the fixture's Frame,
 * which clears to white, runs a drawing function, ends the frame and returns its pixels. The
 * renderer lives for one test, and its counts of uploads, blurs and rasterisations add up over the
 * frames of that test. Cache tests therefore draw again and look at whether those counts have
 * moved, while the cached counts show what is held at the moment. Layouts come from the
 * process-wide cache of LayoutText and can outlive a renderer.
 */
#include "engine/render/backends/headless/HeadlessRenderer.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "../../PixelTestSupport.h"
#include "engine/core/Log.h"
#include "engine/render/RendererFactory.h"
#include "engine/render/TextLayout.h"
#include "tests/support/LogCapture.h"

namespace Engine {
namespace {

using test::DarkPixels;
using test::Near;
using test::PixelAt;
using test::RegionIs;
using test::Rgba;
using test::SolidPicture;

constexpr Rgba kWhite{255, 255, 255, 255};
constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};

// A new 200 x 150 renderer for each test, so no texture, clip or counter carries over from another
// one.
class HeadlessRendering : public ::testing::Test {
protected:
    void SetUp() override {
        renderer = HeadlessRenderer::Create(200, 150);
        // A fatal failure in SetUp keeps the test body from running, so the tests use the renderer
        // without checking it.
        ASSERT_NE(renderer, nullptr);
    }
    // One frame on white with `draw` in it, read back.
    template <class F>
    Picture Frame(F&& draw) {
        // Clearing to white is what lets the tests read an untouched area as kWhite.
        renderer->BeginFrame(Color::White());
        draw(*renderer);
        renderer->EndFrame();
        Picture out;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a Picture.
        EXPECT_TRUE(renderer->ReadPixels(out));
        return out;
    }

    std::unique_ptr<HeadlessRenderer> renderer;
};

TEST(HeadlessRenderer, TheFactoryMakesTheDefaultCanvasWithoutADisplay) {
    auto r = CreateRenderer(RendererKind::Headless);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->Width(), 750);
    EXPECT_EQ(r->Height(), 1334);
    // With no clip pushed, the current clip is the whole canvas.
    const PixelRect clip = r->CurrentClip();
    EXPECT_EQ(clip.w, 750);
    EXPECT_EQ(clip.h, 1334);
    // A canvas with a side of 0 is refused with a null pointer, so callers of Create have to check
    // the result.
    EXPECT_EQ(HeadlessRenderer::Create(0, 10), nullptr);
}

TEST_F(HeadlessRendering, FilledRectanglesReadBackAsRgbaBytes) {
    const Picture frame = Frame([](Renderer& r) {
        r.FillRect({10, 10, 50, 40}, Color(1, 0, 0));
        r.FillRect({100, 10, 50, 40}, Color(0, 0, 1));
    });
    EXPECT_EQ(frame.width, 200);
    EXPECT_EQ(frame.height, 150);
    // Rectangles are drawn as x, y, width, height, but regions are checked as left, top, right,
    // bottom. The fill {10, 10, 50, 40} covers columns 10 to 59 and rows 10 to 49, which makes the
    // region 10, 10, 60, 50.
    EXPECT_TRUE(RegionIs(frame, 10, 10, 60, 50, kRed));
    EXPECT_TRUE(RegionIs(frame, 100, 10, 150, 50, kBlue));
    EXPECT_TRUE(RegionIs(frame, 0, 60, 200, 150, kWhite));
    EXPECT_TRUE(Near(PixelAt(frame, 9, 9), kWhite));
    EXPECT_TRUE(Near(PixelAt(frame, 60, 50), kWhite));  // the far edges are exclusive
}

TEST_F(HeadlessRendering, FillsBlendByAlphaAndOutlinesLeaveTheInsideAlone) {
    const Picture frame = Frame([](Renderer& r) {
        r.FillRect({0, 0, 100, 100}, Color(0, 0, 0, 0.5f));
        r.OutlineRect({120, 20, 60, 60}, Color(0, 0, 1), 4);
    });
    // Half-transparent black over white gives 255 * 0.5 = 127.5; the tolerance of 2 allows for
    // either rounding.
    EXPECT_TRUE(RegionIs(frame, 0, 0, 100, 100, {128, 128, 128, 255}, 2));
    EXPECT_TRUE(RegionIs(frame, 120, 20, 180, 24, kBlue));  // top edge, 4 pixels
    EXPECT_TRUE(RegionIs(frame, 120, 20, 124, 80, kBlue));  // left edge
    EXPECT_TRUE(RegionIs(frame, 176, 20, 180, 80, kBlue));  // right edge
    // The border grows inwards: 120 to 180 with 4 pixels on each side leaves 124 to 176 untouched.
    EXPECT_TRUE(RegionIs(frame, 124, 24, 176, 76, kWhite));
}

TEST_F(HeadlessRendering, ClipRectanglesClipAndNest) {
    const Picture frame = Frame([](Renderer& r) {
        r.PushClip({0, 0, 100, 100});
        // Spans 50 to 150 on both axes; cut by the outer clip, 50 to 100 is left, hence the width
        // of 50 below.
        r.PushClip({50, 50, 100, 100});
        const PixelRect c = r.CurrentClip();
        EXPECT_EQ(c.x, 50);
        EXPECT_EQ(c.w, 50);  // intersected with the outer clip
        r.FillRect({0, 0, 200, 150}, Color(1, 0, 0));
        r.PopClip();
        // After one pop the outer clip holds again, so this square outside the inner clip shows.
        r.FillRect({0, 0, 20, 20}, Color(0, 0, 1));
        r.PopClip();
        r.PopClip();  // one pop too many is harmless
        EXPECT_EQ(r.CurrentClip().w, 200);
        r.PushClip({300, 300, 10, 10});  // outside the output: nothing may be drawn
        EXPECT_TRUE(r.CurrentClip().Empty());
        r.FillRect({0, 0, 200, 150}, Color(0, 1, 0));
        r.PopClip();
    });
    // The red fill was as large as the output, so the white areas checked below are the work of
    // the clips alone.
    EXPECT_TRUE(RegionIs(frame, 50, 50, 100, 100, kRed));
    EXPECT_TRUE(RegionIs(frame, 100, 0, 200, 150, kWhite));
    EXPECT_TRUE(RegionIs(frame, 20, 50, 50, 100, kWhite));
    EXPECT_TRUE(RegionIs(frame, 0, 0, 20, 20, kBlue));
    EXPECT_TRUE(RegionIs(frame, 20, 20, 50, 50, kWhite));
}

TEST_F(HeadlessRendering, PicturesDrawTheirSourceRectangleTinted) {
    // The left ten columns stay red and the right ten turn blue. Source rectangles are fractions
    // of the picture, so 0.5 is the border between the colours.
    Picture redBlue = SolidPicture(20, 10, kRed);
    for (int y = 0; y < 10; ++y)
        for (int x = 10; x < 20; ++x)
            test::SetPixel(redBlue, x, y, kBlue);
    const Picture white = SolidPicture(8, 8, kWhite);
    const Picture frame = Frame([&](Renderer& r) {
        r.DrawPicture(redBlue, {0, 0, 100, 50}, {0, 0, 1, 1}, Color::White());
        // The right half of the picture only: all blue.
        r.DrawPicture(redBlue, {0, 60, 100, 50}, {0.5f, 0, 0.5f, 1}, Color::White());
        // A horizontal fill of 30 %: the left 30 % of the picture into 30 % of the width.
        r.DrawPicture(redBlue, {110, 0, 80 * 0.3f, 50}, {0, 0, 0.3f, 1}, Color::White());
        // Tint multiplies, alpha included.
        r.DrawPicture(white, {110, 60, 40, 40}, {0, 0, 1, 1}, Color(0, 1, 0, 1));
        r.DrawPicture(white, {150, 60, 40, 40}, {0, 0, 1, 1}, Color(0, 0, 0, 0.5f));
    });
    // Columns 45 to 54 are left out: 20 picture pixels are stretched over 100, and filtering may
    // mix the colours around column 50.
    EXPECT_TRUE(RegionIs(frame, 2, 2, 45, 48, kRed));
    EXPECT_TRUE(RegionIs(frame, 55, 2, 98, 48, kBlue));
    EXPECT_TRUE(RegionIs(frame, 2, 62, 98, 108, kBlue));
    // 80 * 0.3 = 24 pixels, columns 110 to 133, filled from the first 6 picture columns, which are
    // red. The check stops at 132 and white starts at 135, clear of the soft edge.
    EXPECT_TRUE(RegionIs(frame, 110, 2, 132, 48, kRed));
    EXPECT_TRUE(RegionIs(frame, 135, 0, 200, 50, kWhite));
    EXPECT_TRUE(RegionIs(frame, 112, 62, 148, 98, {0, 255, 0, 255}));
    EXPECT_TRUE(RegionIs(frame, 152, 62, 188, 98, {128, 128, 128, 255}, 2));
    EXPECT_EQ(renderer->Stats().pictureUploads, 2u);  // each picture once, however often drawn
}

TEST_F(HeadlessRendering, BlurChangesPixelsButKeepsThePictureSizeAndIsComputedOnce) {
    // Black for x below 20 and white from there on, one sharp vertical edge for the blur to
    // soften.
    Picture edge = SolidPicture(40, 40, kWhite);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 20; ++x)
            test::SetPixel(edge, x, y, {0, 0, 0, 255});
    const auto draw = [&](float blur) {
        return Frame([&](Renderer& r) {
            r.DrawPicture(edge, {0, 0, 40, 40}, {0, 0, 1, 1}, Color::White(), blur);
        });
    };
    const Picture sharp = draw(0);
    const Picture blurred = draw(3.5f);
    // Drawn only for the counters: the same picture with the same radius must reuse the first
    // result.
    draw(3.5f);
    EXPECT_NE(sharp.rgba, blurred.rgba);
    EXPECT_TRUE(Near(PixelAt(sharp, 18, 20), {0, 0, 0, 255}));
    // Column 18 is black in the sharp picture and two pixels from the edge, so the blur has to
    // bring white into it.
    EXPECT_GT(PixelAt(blurred, 18, 20)[0], 30);                  // the edge is soft
    EXPECT_TRUE(Near(PixelAt(blurred, 2, 20), {0, 0, 0, 255}));  // far from it, unchanged
    EXPECT_TRUE(RegionIs(blurred, 40, 0, 200, 150, kWhite));     // and it stays in its rectangle
    const RenderStats s = renderer->Stats();
    EXPECT_EQ(s.blurComputations, 1u);
    EXPECT_EQ(s.pictureUploads, 2u);  // sharp and blurred
    draw(5);
    EXPECT_EQ(renderer->Stats().blurComputations, 2u);  // another radius, another blur
}

TEST_F(HeadlessRendering, RoundedCornersShowTheBackgroundAndKeepTheMiddle) {
    const Picture red = SolidPicture(40, 40, kRed);
    const Picture frame = Frame([&](Renderer& r) {
        r.DrawPicture(red, {0, 0, 40, 40}, {0, 0, 1, 1}, Color::White(), 0, 12);
        // Twice the size on screen, the same radius in picture pixels: twice the corner.
        r.DrawPicture(red, {100, 0, 80, 80}, {0, 0, 1, 1}, Color::White(), 0, 12);
    });
    // The four corners of the first picture, then two corners of the second, which covers 100 to
    // 180 across and 0 to 80 down.
    for (const auto& [x, y] : {std::pair{0, 0}, {39, 0}, {0, 39}, {39, 39}, {101, 1}, {178, 78}})
        EXPECT_TRUE(Near(PixelAt(frame, x, y), kWhite)) << x << ", " << y;
    EXPECT_TRUE(RegionIs(frame, 12, 0, 28, 40, kRed));  // straight edges stay whole
    EXPECT_TRUE(RegionIs(frame, 0, 12, 40, 28, kRed));
    // The corner circle has its centre at (12, 12). This pixel's middle is 5.5 away on each axis,
    // about 7.8 in all, well within the radius of 12.
    EXPECT_TRUE(Near(PixelAt(frame, 6, 6), kRed));          // inside the quarter circle
    // On screen the radius is 24 with its centre at (124, 24), and this pixel is about 27.6 away,
    // so it is cut off. Had the radius stayed 12 on screen, the distance would be about 10.6 from
    // (112, 12) and the pixel would be red.
    EXPECT_TRUE(Near(PixelAt(frame, 104, 4), kWhite, 40));  // outside the bigger one
    // About 19.1 from the same centre, inside the 24.
    EXPECT_TRUE(Near(PixelAt(frame, 110, 10), kRed, 2));
    EXPECT_EQ(renderer->Stats().pictureUploads, 1u);  // one rounded copy for both draws
}

TEST_F(HeadlessRendering, TextIsDrawnInsideItsLineBoxes) {
    TextStyle style;
    style.fontSize = 28;
    const auto block = LayoutText("测试 Text\n第二行", style, 0);
    const Picture frame =
        Frame([&](Renderer& r) { r.DrawText(*block, 10, 20, 1, Color::White()); });
    // Two pixels of slack for soft glyph edges that reach past the measured width; the line below
    // does the same for the height.
    const int right = 10 + static_cast<int>(block->width) + 2;
    const int bottom = 20 + static_cast<int>(block->height) + 2;
    // Splits the block at the end of its first line, so that each line has to show ink of its own.
    const int lineOneEnd = 20 + static_cast<int>(block->lines[0].height);
    EXPECT_GT(DarkPixels(frame, 10, 20, right, lineOneEnd), 50);
    EXPECT_GT(DarkPixels(frame, 10, lineOneEnd, right, bottom), 50);
    EXPECT_EQ(DarkPixels(frame, 0, bottom, 200, 150), 0);
    EXPECT_EQ(DarkPixels(frame, right, 0, 200, 150), 0);
    EXPECT_EQ(DarkPixels(frame, 0, 0, 200, 18), 0);
}

TEST_F(HeadlessRendering, TextColourTintAndRichColoursShowInPixels) {
    TextStyle style;
    style.fontSize = 40;
    const auto block = LayoutText("<color=FF0000>红红</color>", style, 0);
    const Picture frame = Frame([&](Renderer& r) {
        // On black, red can only come from the glyphs. On white the red channel would be full
        // everywhere and the second count would mean nothing.
        r.FillRect({0, 0, 200, 150}, Color::Black());
        r.DrawText(*block, 0, 0, 1, Color::White());
        r.DrawText(*block, 0, 70, 1, Color(0, 1, 1, 1));  // red times cyan: nothing left
    });
    int red = 0, lit = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 100; ++x) {
            const Rgba c = PixelAt(frame, x, y);
            // Each comparison adds 0 or 1. Soft edge pixels, which are darker red, are not
            // counted.
            red += c[0] > 200 && c[1] < 40 && c[2] < 40;
        }
    for (int y = 70; y < 130; ++y)
        for (int x = 0; x < 100; ++x)
            lit += PixelAt(frame, x, y)[0] > 10;
    EXPECT_GT(red, 100);
    EXPECT_EQ(lit, 0);
}

TEST_F(HeadlessRendering, UnchangedTextIsRasterisedOnceAndTintDoesNotRasteriseAgain) {
    TextStyle style;
    const auto block = LayoutText("缓存<color=FF0000>命中</color>", style, 0);
    ASSERT_EQ(block->lines.size(), 1u);
    // Each run is rasterised separately, so the expected counts are multiples of the number of
    // runs.
    const uint64_t runs = block->lines[0].runs.size();
    // The tint's alpha goes from 0 to 0.8, a different one in each frame. Tint is applied when
    // drawing and is no part of the cached texture.
    for (int i = 0; i < 5; ++i)
        Frame([&](Renderer& r) { r.DrawText(*block, 0, 0, 1, Color(1, 1, 1, 0.2f * i)); });
    EXPECT_EQ(renderer->Stats().textRasterisations, runs);
    // Counts the block once, although it holds several runs.
    EXPECT_EQ(renderer->Stats().cachedTextBlocks, 1u);

    // At scale 2 the glyphs need more pixels, so a second set of textures is made and the total
    // doubles.
    Frame([&](Renderer& r) { r.DrawText(*block, 0, 0, 2, Color::White()); });  // new pixel size
    EXPECT_EQ(renderer->Stats().textRasterisations, 2 * runs);
    // The same text laid out again comes from the layout cache: still no new rasterisation.
    const auto same = LayoutText("缓存<color=FF0000>命中</color>", style, 0);
    // Back at scale 1: the first set must have survived the draw at scale 2, or the count would
    // rise to three times the runs.
    Frame([&](Renderer& r) { r.DrawText(*same, 0, 0, 1, Color::White()); });
    EXPECT_EQ(renderer->Stats().textRasterisations, 2 * runs);
}

TEST_F(HeadlessRendering, TextOutsideTheClipIsNotRasterised) {
    const auto block = LayoutText("看不见", TextStyle{}, 0);
    Frame([&](Renderer& r) {
        r.PushClip({0, 0, 200, 50});
        r.DrawText(*block, 0, 120, 1, Color::White());  // below the clip
        r.DrawText(*block, 500, 0, 1, Color::White());  // right of the output
        r.PopClip();
    });
    // A count of 0 shows that visibility is decided before rasterising, not left to the clip when
    // the finished texture is drawn.
    EXPECT_EQ(renderer->Stats().textRasterisations, 0u);
}

TEST_F(HeadlessRendering, TexturesUnusedForAWhileAreEvicted) {
    renderer->SetCacheLifetime(20, 20);
    const auto block = LayoutText("过期", TextStyle{}, 0);
    const Picture pic = SolidPicture(4, 4, kRed);
    Frame([&](Renderer& r) {
        r.DrawText(*block, 0, 0, 1, Color::White());
        r.DrawPicture(pic, {0, 50, 4, 4}, {0, 0, 1, 1}, Color::White());
    });
    EXPECT_EQ(renderer->Stats().cachedTextBlocks, 1u);
    EXPECT_EQ(renderer->Stats().cachedPictureTextures, 1u);
    // Sixty frames that use neither texture, well beyond the lifetime of 20 set for both kinds.
    for (int i = 0; i < 60; ++i)
        Frame([](Renderer&) {});
    EXPECT_EQ(renderer->Stats().cachedTextBlocks, 0u);
    EXPECT_EQ(renderer->Stats().cachedPictureTextures, 0u);
    // Drawn again, it is rebuilt.
    Frame([&](Renderer& r) { r.DrawText(*block, 0, 0, 1, Color::White()); });
    // Once before the eviction and once after it. The block itself stayed valid, because the
    // layout does not depend on the renderer's textures.
    EXPECT_EQ(renderer->Stats().textRasterisations, 2 * block->lines[0].runs.size());
}

TEST_F(HeadlessRendering, TextChangingEveryFrameStaysWithinTheTextureBudget) {
    // Every frame draws two new texts, as a countdown or a typing indicator does.
    const auto one = LayoutText("预算", TextStyle{}, 0);
    Frame([&](Renderer& r) { r.DrawText(*one, 0, 0, 1, Color::White()); });
    // The texture size depends on the font, so the budget is expressed in units of this one text.
    const size_t perText = renderer->Stats().cachedTextBytes;
    ASSERT_GT(perText, 0u);
    renderer->SetTextCacheBudget(6 * perText);
    std::vector<std::shared_ptr<const TextBlock>> kept;
    for (int i = 0; i < 40; ++i) {
        // The number makes each text new: 1000 to 1039 here and 2000 to 2039 below, 80 texts that
        // are each drawn in a single frame.
        auto a = LayoutText("预算" + std::to_string(1000 + i), TextStyle{}, 0);
        auto b = LayoutText("预算" + std::to_string(2000 + i), TextStyle{}, 0);
        Frame([&](Renderer& r) {
            r.DrawText(*a, 0, 0, 1, Color::White());
            r.DrawText(*b, 0, 40, 1, Color::White());
            r.DrawText(*one, 0, 80, 1, Color::White());  // drawn every frame: never dropped
        });
        // Holds on to the two newest layouts, which are drawn again after the loop.
        kept = {a, b};
        // The bound lies somewhat above the budget of 6. Keeping all the texts would go far past
        // it within a few frames.
        EXPECT_LE(renderer->Stats().cachedTextBytes, 8 * perText) << "frame " << i;
    }
    const uint64_t before = renderer->Stats().textRasterisations;
    Frame([&](Renderer& r) {
        r.DrawText(*one, 0, 80, 1, Color::White());
        r.DrawText(*kept[0], 0, 0, 1, Color::White());
    });
    EXPECT_EQ(renderer->Stats().textRasterisations, before) << "recent texts are still cached";
    // A frame that needs more than the budget draws it all and keeps it for the next frame.
    renderer->SetTextCacheBudget(1);
    Frame([&](Renderer& r) {
        r.DrawText(*one, 0, 80, 1, Color::White());
        r.DrawText(*kept[1], 0, 0, 1, Color::White());
    });
    // Both texts of the latest frame stay, although a budget of one byte has room for neither; the
    // other text of the loop is dropped.
    EXPECT_EQ(renderer->Stats().cachedTextBlocks, 2u);
}

TEST_F(HeadlessRendering, BadPicturesAreSkippedWithOneLogLine) {
    Picture broken;
    broken.width = 50;
    broken.height = 50;
    // 50 x 50 pixels need 10000 bytes and only 10 are there, so drawing by width and height would
    // read past the end.
    broken.rgba.resize(10);
    broken.source = "Art/Broken";
    int warnings = 0;
    // The listener refers to the local counter, so it has to be removed before this function
    // returns. It counts only lines that name this picture, so other messages do not disturb the
    // result.
    const int id = Log::AddListener([&](LogLevel, const std::string& l) {
        warnings += l.find("Art/Broken") != std::string::npos;
    });
    const Picture frame = Frame([&](Renderer& r) {
        r.DrawPicture(broken, {0, 0, 50, 50}, {0, 0, 1, 1}, Color::White());
        // The second draw must be skipped as well, but without another log line.
        r.DrawPicture(broken, {0, 0, 50, 50}, {0, 0, 1, 1}, Color::White());
    });
    Log::RemoveListener(id);
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(RegionIs(frame, 0, 0, 200, 150, kWhite));
}

// A picture with a different colour in every pixel, so that a shifted or stretched draw shows.
Picture Gradient(int w, int h) {
    Picture p = SolidPicture(w, h, kWhite);
    // Red rises with x and green with y, each from 0 to 255. Dividing by w - 1 and h - 1 reaches
    // 255 at the last pixel and needs both sides to be at least 2. At 16 x 12 the steps are 17 and
    // 23.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            test::SetPixel(p, x, y, {x * 255 / (w - 1), y * 255 / (h - 1), 128, 255});
    return p;
}

TEST_F(HeadlessRendering, APictureReachingPastTheTargetShowsAsIfTheTargetWereLarger) {
    // The same draws on a target with room around it, where every picture lies inside.
    constexpr float kRoom = 400;
    // 1000 x 950, with 400 pixels of room on each side. The farthest rectangle starts at -300,
    // which becomes 100, so each one lies wholly inside.
    auto large = HeadlessRenderer::Create(200 + 2 * static_cast<int>(kRoom),
                                          150 + 2 * static_cast<int>(kRoom));
    ASSERT_NE(large, nullptr);
    const Picture pic = Gradient(16, 12);
    const PixelRect dests[] = {
        {-37.3f, 20, 120, 90},   // past the left edge
        {150, -60.5f, 96, 180},  // past the top and the right
        {-300, -200, 800, 500},  // past every edge, magnified 50 times
        {20, 100, 40, 300},      // past the bottom, a part of the picture only
    };
    const PixelRect sources[] = {
        {0, 0, 1, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}, {0.25f, 0.2f, 0.5f, 0.6f}};
    for (size_t i = 0; i < std::size(dests); ++i) {
        SCOPED_TRACE(i);
        const PixelRect d = dests[i];
        const Picture small =
            Frame([&](Renderer& r) { r.DrawPicture(pic, d, sources[i], Color::White()); });
        large->BeginFrame(Color::White());
        // Moved by a whole number of pixels, so the fraction of a position such as -37.3 stays the
        // same and the filtering can be compared pixel by pixel.
        large->DrawPicture(pic, {d.x + kRoom, d.y + kRoom, d.w, d.h}, sources[i], Color::White());
        large->EndFrame();
        Picture reference;
        ASSERT_TRUE(large->ReadPixels(reference));
        int worst = 0;
        for (int y = 0; y < small.height; ++y)
            for (int x = 0; x < small.width; ++x) {
                const Rgba a = PixelAt(small, x, y);
                const Rgba b =
                    PixelAt(reference, x + static_cast<int>(kRoom), y + static_cast<int>(kRoom));
                for (int k = 0; k < 4; ++k)
                    worst = std::max(worst, std::abs(a[k] - b[k]));
            }
        // Neighbouring picture pixels differ by 17 to 23 levels: a shift by one, or by half a
        // pixel in the filtering, would show.
        EXPECT_LE(worst, 3);
    }
}

TEST_F(HeadlessRendering, AbsurdRectsDrawOnlyTheVisiblePartOrNothing) {
    const Picture red = SolidPicture(4, 4, kRed);
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        PixelRect dest;
        // False means that neither the picture nor the fill below may leave a pixel.
        bool drawn;  // the column x 10..54 turns red over the whole height
    };
    // A finite size is drawn however large it is, and the 150 visible rows must be covered in
    // full. Infinite, NaN and negative sizes draw nothing.
    const Case cases[] = {
        {{10, -20, 44, 20000000}, true},   {{10, -1e7f, 44, 9e15f}, true},
        {{10, -4.5e15f, 44, 9e15f}, true}, {{10, -1e30f, 44, 3e30f}, true},
        {{10, 0, 44, inf}, false},         {{10, nan, 44, 100}, false},
        {{10, 0, 44, -9e15f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dest.y << " " << c.dest.h);
        const Picture frame = Frame([&](Renderer& r) {
            r.DrawPicture(red, c.dest, {0, 0, 1, 1}, Color::White());
            // The same rectangle 100 pixels further right, columns 110 to 153, so plain fills are
            // held to the same rule as pictures.
            r.FillRect({c.dest.x + 100, c.dest.y, c.dest.w, c.dest.h}, Color(0, 0, 1));
        });
        EXPECT_EQ(RegionIs(frame, 10, 0, 54, 150, kRed), c.drawn);
        EXPECT_EQ(RegionIs(frame, 110, 0, 154, 150, kBlue), c.drawn);
        if (!c.drawn) {
            // A missing full column could still hide a partial one, so the whole frame must be
            // white.
            EXPECT_TRUE(RegionIs(frame, 0, 0, 200, 150, kWhite));
        }
    }
    // Sources that are not numbers draw nothing either.
    const Picture frame = Frame([&](Renderer& r) {
        r.DrawPicture(red, {0, 0, 50, 50}, {nan, 0, 1, 1}, Color::White());
        // The same goes for a tint whose alpha is not a number.
        r.DrawPicture(red, {0, 0, 50, 50}, {0, 0, 1, 1}, Color(1, 1, 1, nan));
    });
    EXPECT_TRUE(RegionIs(frame, 0, 0, 200, 150, kWhite));
}

TEST_F(HeadlessRendering, PicturesAndTextTooLargeForATextureAreRefusedWithOneLine) {
    test::ProblemLogCapture log;
    // One pixel over the limit and otherwise valid, with all its pixel data, so the size is the
    // only ground for refusing it.
    Picture wide = SolidPicture(Picture::kMaxSide + 1, 1, kRed);
    wide.source = "Art/Wide";
    TextStyle huge;
    huge.fontSize = 2000;
    // Without wrapping, the 200 letters stay in a single run, which becomes far too wide for a
    // texture.
    huge.wrap = false;
    const auto line = LayoutText(std::string(200, 'W'), huge, 0);
    const Picture frame = Frame([&](Renderer& r) {
        for (int i = 0; i < 2; ++i) {
            r.DrawPicture(wide, {0, 0, 200, 150}, {0, 0, 1, 1}, Color::White());
            r.DrawText(*line, 0, 0, 1, Color(0, 0, 0));
        }
    });
    EXPECT_TRUE(RegionIs(frame, 0, 0, 200, 150, kWhite));
    EXPECT_EQ(renderer->Stats().pictureUploads, 0u);
    // Two problems, each met twice, give two lines: one for the picture and one for the text.
    ASSERT_EQ(log.lines.size(), 2u) << log.Joined();
    EXPECT_TRUE(log.Contains("picture 'Art/Wide' is 8193 x 1 pixels, more than 8192 on a side"));
    EXPECT_TRUE(log.Contains("a text run of 200 bytes would be")) << log.Joined();
}

TEST_F(HeadlessRendering, ALargePictureIsBlurredSmallerAndStillCoversItsRect) {
    const Picture big = SolidPicture(3000, 40, kBlue);
    const Picture frame = Frame([&](Renderer& r) {
        r.DrawPicture(big, {0, 0, 200, 150}, {0, 0, 1, 1}, Color::White(), 4);
    });
    // Covers the whole output, borders included: the blur may not let the background in at the
    // picture's edges.
    EXPECT_TRUE(RegionIs(frame, 0, 0, 200, 150, kBlue));
    EXPECT_EQ(renderer->Stats().blurComputations, 1u);
}

// A scene with every kind of drawing, for the determinism and PNG checks.
void DrawScene(Renderer& r) {
    // Picture and text are built on the first call and shared by later ones, so two renderers are
    // given exactly the same input.
    static const Picture pic = [] {
        Picture p = SolidPicture(16, 16, {0, 128, 255, 255});
        // One yellow pixel gives the blur something uneven to work on.
        test::SetPixel(p, 3, 3, {255, 255, 0, 255});
        return p;
    }();
    static const auto text = LayoutText("<size=36>截图</size> PNG", TextStyle{}, 0);
    // Begins and ends its own frame, so it is called directly and not through Frame.
    r.BeginFrame(Color(0.9f, 0.9f, 0.9f));
    // Over the grey of 229.5 this gives 0.75 * 255 + 0.25 * 229.5 = 248.6 for red and 57.4 for
    // green and blue, the 249 and 57 that the PNG test looks for.
    r.FillRect({10, 10, 80, 60}, Color(1, 0, 0, 0.75f));
    r.DrawPicture(pic, {100, 10, 64, 64}, {0, 0, 1, 1}, Color::White(), 1.5f);
    r.DrawText(*text, 10, 90, 1, Color::White());
    r.EndFrame();
}

TEST_F(HeadlessRendering, OutputIsByteIdenticalFromRunToRun) {
    auto other = HeadlessRenderer::Create(200, 150);
    DrawScene(*renderer);
    DrawScene(*other);
    Picture a, b;
    ASSERT_TRUE(renderer->ReadPixels(a));
    ASSERT_TRUE(other->ReadPixels(b));
    // Compared without tolerance: two separate renderers have to agree on every byte.
    EXPECT_EQ(a.rgba, b.rgba);
}

TEST_F(HeadlessRendering, WritesFramesAsPngFiles) {
    DrawScene(*renderer);
    Picture frame;
    ASSERT_TRUE(renderer->ReadPixels(frame));
    // The process id keeps test runs going on at the same time from writing to the same file.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("orin-render-" + std::to_string(getpid()) + ".png"))
                                 .string();
    ASSERT_TRUE(WritePng(frame, path));
    int w = 0, h = 0, n = 0;
    // Asks for four channels whatever the file holds, so the buffer is w * h * 4 bytes. It belongs
    // to stb_image and goes back through stbi_image_free.
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &n, 4);
    // Removed before the check below, so the file does not stay behind when loading fails.
    std::filesystem::remove(path);
    ASSERT_NE(data, nullptr);
    Picture loaded;
    loaded.width = w;
    loaded.height = h;
    loaded.rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
    EXPECT_EQ(w, 200);
    EXPECT_EQ(h, 150);
    // By region: the translucent red over light grey, the picture's blue, text below.
    EXPECT_TRUE(RegionIs(loaded, 12, 12, 88, 68, {249, 57, 57, 255}, 3));
    // The picture is drawn at four times its size, which puts the yellow pixel near (112, 22).
    // This region keeps well away from it and its blur.
    EXPECT_TRUE(RegionIs(loaded, 136, 46, 162, 72, {0, 128, 255, 255}, 3));
    EXPECT_GT(DarkPixels(loaded, 10, 90, 200, 150), 50);
    // PNG is lossless, so the bytes must come back unchanged, alpha included.
    EXPECT_EQ(loaded.rgba, frame.rgba);

    Picture empty;
    // Failure is reported by the return value, both for a picture without pixels and for a folder
    // that does not exist.
    EXPECT_FALSE(WritePng(empty, path));
    EXPECT_FALSE(WritePng(frame, "/nonexistent-folder/x.png"));
}

TEST_F(HeadlessRendering, InjectedEventsComeBackInOrder) {
    InputEvent e;
    // An empty queue returns false at once instead of waiting for an event.
    EXPECT_FALSE(renderer->PollEvent(e));
    renderer->InjectEvent(InputEvent::Pointer(InputEventType::PointerDown, 10, 20));
    renderer->InjectEvent(InputEvent::Pointer(InputEventType::PointerUp, 11, 21));
    renderer->InjectEvent(InputEvent::Key(InputEventType::KeyDown, 'a'));
    ASSERT_TRUE(renderer->PollEvent(e));
    EXPECT_EQ(e.type, InputEventType::PointerDown);
    EXPECT_EQ(e.x, 10);
    // No pointer id was given above, so the event carries the left mouse button. The pressed flag
    // follows from the event type.
    EXPECT_EQ(e.pointerId, kMouseLeft);
    EXPECT_TRUE(e.pressed);
    ASSERT_TRUE(renderer->PollEvent(e));
    EXPECT_EQ(e.type, InputEventType::PointerUp);
    EXPECT_FALSE(e.pressed);
    ASSERT_TRUE(renderer->PollEvent(e));
    EXPECT_EQ(e.key, 'a');
    // Each event is handed out once, so the queue is empty again after three.
    EXPECT_FALSE(renderer->PollEvent(e));
}

}  // namespace
}  // namespace Engine
