// The root canvas's scaler: the reference resolution mapped onto outputs of other sizes, the
// canvas size the game reads, and pointers landing on the right object on a scaled canvas.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"

using namespace Engine;
using namespace UiTest;

namespace {

struct ScaleCase {
    const char* name;
    Vector2 output;
    float match;  // 0 width, 1 height
    float scale;
    Vector2 canvas;
};

class ScaleCases : public UiTestBase, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ScaleCases, TheCanvasMeasuresTheOutputInReferenceUnits) {
    const ScaleCase& c = GetParam();
    root()->GetComponent<CanvasScaler>()->SetMatchWidthOrHeight(c.match);
    canvases().SetScreenSize(c.output);
    Frame();
    EXPECT_NEAR(canvas->scaleFactor(), c.scale, 1e-4);
    EXPECT_NEAR(canvas->canvasSize().x, c.canvas.x, 0.01f);
    EXPECT_NEAR(canvas->canvasSize().y, c.canvas.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScaleCases,
    ::testing::Values(ScaleCase{"Reference", {750, 1334}, 0, 1, {750, 1334}},
                      ScaleCase{"DoubleMatchWidth", {1500, 2668}, 0, 2, {750, 1334}},
                      // A taller phone, width matched: the canvas grows taller than 1334.
                      ScaleCase{"TallerMatchWidth", {1080, 2340}, 0, 1.44f, {750, 1625}},
                      ScaleCase{
                          "TallerMatchHeight", {1080, 2340}, 1, 2340.0f / 1334, {615.69f, 1334}},
                      // Halfway in log space between 2x (width) and 0.5x (height) is 1x.
                      ScaleCase{"BlendedInLogSpace", {1500, 667}, 0.5f, 1, {1500, 667}}),
    [](const auto& info) { return std::string(info.param.name); });

class ScaledCanvas : public UiTestBase {};

TEST_F(ScaledCanvas, PointersAndDrawingUseOutputPixels) {
    canvases().SetScreenSize({1500, 2668});
    Frame();
    GameObject* corner = Add("Corner", nullptr, At(0, 0, 100, 100));
    corner->AddComponent<Image>();
    RecordingRenderer renderer(1500, 2668);
    canvases().SetRenderer(&renderer);
    Frame();
    ASSERT_EQ(renderer.ops.size(), 1u);
    EXPECT_FLOAT_EQ(renderer.ops[0].rect.w, 200);
    EXPECT_FLOAT_EQ(renderer.ops[0].rect.y, 2668 - 200);
    // Output pixel (150, 2600) is canvas point (75, 34): inside the 100-unit square.
    EXPECT_EQ(events().Raycast({150, 2600}), corner);
    EXPECT_EQ(events().Raycast({250, 2600}), nullptr);
    EXPECT_NEAR(events().PixelToCanvas({150, 2600}).y, 34, 1e-3);
    canvases().SetRenderer(nullptr);
}

}  // namespace
