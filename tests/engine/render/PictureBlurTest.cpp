/*
 * Checks the picture blur on small made-up pictures whose result can be foretold. Each test builds
 * a picture, blurs it and compares single pixels, the whole data or a region. Between them they
 * cover edges, flat colour, transparency, data that does not match the stated size, and pictures
 * too long to blur at full size.
 */
#include "engine/render/PictureBlur.h"

#include <gtest/gtest.h>

#include "PixelTestSupport.h"

namespace Engine {
namespace {

using test::PixelAt;
using test::SolidPicture;

Picture HalfBlackHalfWhite(int w, int h) {
    Picture p = SolidPicture(w, h, {255, 255, 255, 255});
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w / 2; ++x)
            test::SetPixel(p, x, y, {0, 0, 0, 255});
    return p;
}

TEST(PictureBlur, SoftensEdgesButKeepsSizeAndFarPixels) {
    const Picture sharp = HalfBlackHalfWhite(40, 10);
    const Picture blurred = BlurPicture(sharp, 3.5f);
    EXPECT_EQ(blurred.width, sharp.width);
    EXPECT_EQ(blurred.height, sharp.height);
    // The pixels differ, so the result must not carry the id of the sharp picture.
    EXPECT_NE(blurred.id, sharp.id);
    EXPECT_NE(blurred.rgba, sharp.rgba);
    // Next to the edge the colours mix; far from it (beyond three deviations) they stay.
    EXPECT_GT(PixelAt(blurred, 19, 5)[0], 40);
    EXPECT_LT(PixelAt(blurred, 20, 5)[0], 215);
    // Column 2 is 18 columns from the nearest white one, well past three times 3.5, or 10.5.
    // Column 37 is as far from black.
    EXPECT_EQ(PixelAt(blurred, 2, 5)[0], 0);
    EXPECT_EQ(PixelAt(blurred, 37, 5)[0], 255);
    // The mix is symmetric around the edge.
    EXPECT_NEAR(PixelAt(blurred, 19, 5)[0] + PixelAt(blurred, 20, 5)[0], 255, 2);
}

TEST(PictureBlur, UniformPicturesAndRadiusZeroStayTheSame) {
    const Picture flat = SolidPicture(9, 7, {10, 200, 30, 255});
    // Exact equality includes the border pixels: counting what lies outside the picture as black
    // or clear would darken or fade them.
    EXPECT_EQ(BlurPicture(flat, 5).rgba, flat.rgba);
    const Picture sharp = HalfBlackHalfWhite(8, 8);
    EXPECT_EQ(BlurPicture(sharp, 0).rgba, sharp.rgba);
}

TEST(PictureBlur, TransparentNeighboursDoNotDarkenColour) {
    Picture p = SolidPicture(21, 21, {0, 0, 0, 0});
    test::SetPixel(p, 10, 10, {255, 0, 0, 255});
    const Picture blurred = BlurPicture(p, 2);
    // One pixel to the right of the lone red one. The clear pixels around are black underneath, so
    // averaging colour without weighting by alpha would pull red below 255.
    const test::Rgba near = PixelAt(blurred, 11, 10);
    EXPECT_GT(near[3], 0);
    EXPECT_LT(near[3], 255);
    EXPECT_NEAR(near[0], 255, 1);  // premultiplied blur: still pure red, only less opaque
}

TEST(PictureBlur, InconsistentPicturesAreCopiedNotRead) {
    Picture broken;
    broken.width = 100;
    broken.height = 100;
    // The stated size would need 100 * 100 * 4 = 40000 bytes, but there are 16, so trusting width
    // and height would read past the end.
    broken.rgba.resize(16);
    EXPECT_EQ(BlurPicture(broken, 3).rgba.size(), 16u);
}

TEST(PictureBlur, PicturesLongerThanTheLimitAreBlurredAtAReducedSize) {
    struct Case {
        int width, height;
        int outWidth, outHeight;
    };
    // Both sides are divided by the smallest whole number that brings the longer one within the
    // limit. One pixel over gives 2, so the height 10 becomes 5; three times the limit gives 3, so
    // the width 30 becomes 10.
    const Case cases[] = {
        {kMaxBlurSide, 10, kMaxBlurSide, 10},  // at the limit: as it is
        {kMaxBlurSide + 1, 10, 513, 5},        // halved, rounding up
        {30, 3 * kMaxBlurSide, 10, kMaxBlurSide},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        Picture p = SolidPicture(c.width, c.height, {0, 200, 0, 255});
        const Picture blurred = BlurPicture(p, 6);
        EXPECT_EQ(blurred.width, c.outWidth);
        EXPECT_EQ(blurred.height, c.outHeight);
        // Stops before the region check, which reads pixels by position and needs the data to be
        // complete.
        ASSERT_EQ(blurred.rgba.size(), static_cast<size_t>(c.outWidth) * c.outHeight * 4);
        EXPECT_TRUE(test::RegionIs(blurred, 0, 0, c.outWidth, c.outHeight, {0, 200, 0, 255}));
    }
}

}  // namespace
}  // namespace Engine
