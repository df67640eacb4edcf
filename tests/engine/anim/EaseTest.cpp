/*
 * Checks the curve function at both ends, at hand-computed points in between and where the back
 * curves leave the 0..1 range, calling EaseValue directly with no world or tween involved.
 */
#include <gtest/gtest.h>

#include "engine/anim/Ease.h"

using namespace Engine;

namespace {

// A curve gets the end-point test only when it is listed here.
constexpr Ease kAllEases[] = {Ease::Linear,  Ease::InQuad,   Ease::OutQuad,    Ease::InOutQuad,
                              Ease::InCubic, Ease::OutCubic, Ease::InOutCubic, Ease::InOutSine,
                              Ease::InBack,  Ease::OutBack};

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (Ease ease : kAllEases) {
        SCOPED_TRACE(std::string(EaseName(ease)));
        EXPECT_EQ(EaseValue(ease, 0.0f), 0.0f);
        // Exact equality, because a tween's last value has to be its target and not a rounding
        // step away.
        EXPECT_EQ(EaseValue(ease, 1.0f), 1.0f);
        // Outside 0..1 the progress is clamped, so a late frame never overshoots the end.
        EXPECT_EQ(EaseValue(ease, -0.5f), 0.0f);
        EXPECT_EQ(EaseValue(ease, 1.5f), 1.0f);
    }
}

TEST(Ease, CurvesHaveTheirShape) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and at 0.75 it mirrors to 1 - 0.125 = 0.875.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},       {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},     {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},   {Ease::InOutCubic, 0.5f, 0.5f},
        {Ease::InOutSine, 0.5f, 0.5f},    {Ease::InOutSine, 0.25f, 0.1464466f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
        EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
    }
}

TEST(Ease, BackCurvesOvershoot) {
    // The clamp applies to the progress, not to the result, so callers must cope with values
    // outside 0..1.
    EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
    EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
}

}  // namespace
