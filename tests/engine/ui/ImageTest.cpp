// Images as the canvas asks the renderer to draw them: the part a fill leaves, the blur from the
// material, the colour as a tint, native size and aspect.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiFixture.h"
#include "engine/ui/Image.h"
#include "tests/engine/render/PixelTestSupport.h"

using namespace Engine;
using namespace UiTest;

namespace {

// Sends one image through a recording renderer and compares the picture operations it receives
// with hand-computed values. MakeImage sets up the shared starting state, each test changes one
// property at a time, and Drawn runs a frame and hands back the resulting operation. Destination
// rectangles are in output pixels with y growing downwards, while source rectangles are fractions
// of the picture measured from its top-left corner.
void ExpectPixelRect(const PixelRect& r, const PixelRect& e, const std::string& what) {
    EXPECT_NEAR(r.x, e.x, 1e-3) << what;
    EXPECT_NEAR(r.y, e.y, 1e-3) << what;
    EXPECT_NEAR(r.w, e.w, 1e-3) << what;
    EXPECT_NEAR(r.h, e.h, 1e-3) << what;
}

class Images : public UiTestBase {
protected:
    Images() { canvases().SetRenderer(&renderer); }
    // The renderer is a member of this fixture and dies before the base class does, so it has to
    // be unhooked here, while it still exists.
    ~Images() override { canvases().SetRenderer(nullptr); }
    // A 40 x 20 picture in a 400 x 100 rect whose top-left output pixel is (100, 200).
    Image* MakeImage() {
        // The canvas is 1334 high with y upwards: the rect spans 1034 to 1134, so its top edge is
        // 1334 - 1134 = 200 pixels down.
        GameObject* o = Add("Image", nullptr, At(100, 1334 - 300, 400, 100));
        Image* image = o->AddComponent<Image>();
        image->SetPicture(std::make_shared<Picture>(test::SolidPicture(40, 20, {0, 0, 255, 255})));
        return image;
    }
    // The one picture drawn in the next frame.
    RecordingRenderer::Op Drawn() {
        Frame();
        std::vector<RecordingRenderer::Op> pictures = renderer.Of("picture");
        // A failed count does not stop the test, so the return falls back to an empty operation
        // instead of indexing an empty vector.
        EXPECT_EQ(pictures.size(), 1u);
        return pictures.empty() ? RecordingRenderer::Op{} : pictures[0];
    }
    RecordingRenderer renderer;
};

TEST_F(Images, FillsLeaveTheirPartOfThePictureAndTheRect) {
    struct Case {
        const char* name;
        FillMethod method;
        int origin;
        float amount;
        PixelRect dest, source;
    };
    const Case cases[] = {
        {"FromTheLeft", FillMethod::Horizontal, 0, 0.25f, {100, 200, 100, 100}, {0, 0, 0.25f, 1}},
        {"FromTheRight",
         FillMethod::Horizontal,
         1,
         0.25f,
         {400, 200, 100, 100},
         {0.75f, 0, 0.25f, 1}},
        {"FromTheBottom", FillMethod::Vertical, 0, 0.4f, {100, 260, 400, 40}, {0, 0.6f, 1, 0.4f}},
        {"FromTheTop", FillMethod::Vertical, 1, 0.4f, {100, 200, 400, 40}, {0, 0, 1, 0.4f}},
        {"Full", FillMethod::Horizontal, 0, 1, {100, 200, 400, 100}, {0, 0, 1, 1}},
    };
    Image* image = MakeImage();
    image->SetType(ImageType::Filled);
    for (const Case& c : cases) {
        image->SetFillMethod(c.method);
        image->SetFillOrigin(c.origin);
        image->SetFillAmount(c.amount);
        RecordingRenderer::Op op = Drawn();
        ExpectPixelRect(op.rect, c.dest, std::string(c.name) + " dest");
        ExpectPixelRect(op.source, c.source, std::string(c.name) + " source");
    }
    image->SetFillAmount(0);
    Frame();
    EXPECT_TRUE(renderer.ops.empty()) << "an empty fill draws nothing";
    // The amount is still 0 here, so the full width of 400 can only come from the change of type.
    image->SetType(ImageType::Simple);
    EXPECT_FLOAT_EQ(Drawn().rect.w, 400) << "a simple image ignores the fill amount";
}

TEST_F(Images, OnlyTheBlurParameterBlursAndTheColourTints) {
    Image* image = MakeImage();
    EXPECT_FLOAT_EQ(Drawn().blur, 0) << "no material: plain drawing";
    image->SetMaterialFloat("_Glow", 3);
    EXPECT_FLOAT_EQ(Drawn().blur, 0) << "a parameter the canvas does not know changes nothing";
    image->SetMaterialFloat("_BlurSize", 4);
    EXPECT_FLOAT_EQ(Drawn().blur, 4);
    image->SetMaterialFloat("_BlurSize", -2);
    EXPECT_FLOAT_EQ(Drawn().blur, 0);
    // Sets a positive blur first, so that the 0 read after ClearMaterial comes from the clearing
    // and not from the negative value before it.
    image->SetMaterialFloat("_BlurSize", 2.5f);
    image->ClearMaterial();
    EXPECT_FLOAT_EQ(Drawn().blur, 0);

    image->SetColor({1, 0.5f, 0.25f, 0.5f});
    Color tint = Drawn().color;
    EXPECT_FLOAT_EQ(tint.g, 0.5f);
    EXPECT_FLOAT_EQ(tint.a, 0.5f);
    image->SetColor({1, 1, 1, 0});
    Frame();
    EXPECT_TRUE(renderer.ops.empty()) << "fully transparent: nothing to draw";
}

// Fitting 40 x 20 into 400 x 100 scales by the smaller of 10 and 5, giving 200 x 100; half of the
// spare 200 moves x from 100 to 200.
TEST_F(Images, NativeSizeAndPreservedAspect) {
    Image* image = MakeImage();
    image->SetPreserveAspect(true);
    // 2:1 in a 4:1 rect: full height, centred across.
    ExpectPixelRect(Drawn().rect, {200, 200, 200, 100}, "aspect kept");
    image->SetNativeSize();
    EXPECT_FLOAT_EQ(image->rectTransform()->rect().width, 40);
    EXPECT_FLOAT_EQ(image->rectTransform()->rect().height, 20);
    EXPECT_FLOAT_EQ(image->preferredWidth(), 40);
}

}  // namespace
