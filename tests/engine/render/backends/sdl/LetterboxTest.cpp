#include "engine/render/backends/sdl/Letterbox.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

TEST(Letterbox, FitsTheCanvasAspectCentredWithBars) {
    struct Case {
        int outW, outH;
        Letterbox expected;
    };
    const Case cases[] = {
        {750, 1334, {0, 0, 750, 1334}},     // exact
        {1500, 2668, {0, 0, 1500, 2668}},   // high DPI: twice the pixels
        {1000, 1334, {125, 0, 750, 1334}},  // too wide: bars left and right
        {750, 2000, {0, 333, 750, 1334}},   // too tall: bars above and below
        {375, 1334, {0, 333, 375, 667}},    // narrow: scaled down
    };
    for (const Case& c : cases) {
        const Letterbox b = Letterbox::Fit(c.outW, c.outH, 750, 1334);
        EXPECT_EQ(b.x, c.expected.x) << c.outW << "x" << c.outH;
        EXPECT_EQ(b.y, c.expected.y) << c.outW << "x" << c.outH;
        EXPECT_EQ(b.w, c.expected.w) << c.outW << "x" << c.outH;
        EXPECT_EQ(b.h, c.expected.h) << c.outW << "x" << c.outH;
    }
    const Letterbox none = Letterbox::Fit(0, 0, 750, 1334);
    EXPECT_EQ(none.w, 0);
}

TEST(Letterbox, MapsWindowPositionsIntoTheBoxAcrossHighDpi) {
    // A window of 500 x 667 points drawn with 1000 x 1334 pixels: bars of 125 pixels each side.
    const Letterbox box = Letterbox::Fit(1000, 1334, 750, 1334);
    const Vector2 p = box.FromWindow(100, 200, 500, 667, 1000, 1334);
    EXPECT_FLOAT_EQ(p.x, 200 - 125);
    EXPECT_FLOAT_EQ(p.y, 400);
    // A point over the left bar lies left of the canvas.
    EXPECT_LT(box.FromWindow(10, 10, 500, 667, 1000, 1334).x, 0);
}

}  // namespace
}  // namespace Engine
