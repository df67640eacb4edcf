// The widget gallery (content/UI/Gallery.prefab) drawn by the headless renderer, checked region
// by region where each widget must show; the regions come from the objects' own rects, so the
// template may be rearranged. Also the inspector drawn over it. Set ORIN_SCREENSHOT_DIR to also
// write the frames as "gallery.png" and "gallery-inspector.png" there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/assets/Templates.h"
#include "engine/render/RendererFactory.h"
#include "engine/ui/Image.h"
#include "engine/ui/Inspector.h"
#include "engine/ui/InvisibleGraphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "tests/engine/render/PixelTestSupport.h"

using namespace Engine;
using namespace UiTest;
using test::DarkPixels;
using test::Near;
using test::PixelAt;
using test::Rgba;

namespace {

// Expected colour wherever no widget covers the backdrop. The tests compare against it with a
// small tolerance to prove a spot is bare, and with a wide one to prove it is covered.
constexpr Rgba kBackdrop{0xED, 0xED, 0xED, 255};

// Rows count down from the top of the picture, unlike world rects, whose y grows upward. The upper
// bounds are exclusive, so the last pixel inside is x1 - 1, y1 - 1, and a box of zeros makes the
// scanning loops run no rounds.
struct Box {
    int x0, y0, x1, y1;  // output pixels, [x0, x1) x [y0, y1)
};

// Every test gets its own world, renderer and gallery, with the picture taken by SetUp as its
// baseline. Tests that change the scene read a second picture and compare it with that one.
class GalleryRender : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterUiComponents();
        renderer = CreateRenderer(RendererKind::Headless);
        ASSERT_NE(renderer, nullptr);
        // The renderer has to be attached before the steps below, since it is their drawing that
        // ReadPixels returns.
        world.Service<CanvasSystem>().SetRenderer(renderer.get());
        gallery = Templates::Instantiate("UI/Gallery");
        ASSERT_NE(gallery, nullptr) << log.lines.size() << " warnings";
        for (int i = 0; i < 5; ++i)
            world.Step();
        ASSERT_TRUE(renderer->ReadPixels(frame));
        // BoxOf and several tests use 750 and 1334 as plain numbers, so another output size has to
        // stop the test here rather than shift every sampled region.
        ASSERT_EQ(frame.width, 750);
        ASSERT_EQ(frame.height, 1334);
    }
    // Members are destroyed in reverse order, so the renderer goes before the world. Detaching it
    // here keeps the canvas system from holding a dangling pointer in between. GoogleTest runs
    // this even when SetUp failed.
    void TearDown() override { world.Service<CanvasSystem>().SetRenderer(nullptr); }

    // Without the environment variable this does nothing; with it, a picture that can't be written
    // fails the test but doesn't stop it.
    void Save(const Picture& p, const std::string& name) const {
        if (const char* dir = std::getenv("ORIN_SCREENSHOT_DIR")) {
            EXPECT_TRUE(WritePng(p, std::string(dir) + "/" + name));
        }
    }
    // The path is relative to the gallery root. A missing object is recorded as a failure, yet the
    // call still returns null, because EXPECT doesn't end the test.
    GameObject* Find(const std::string& path) const {
        GameObject* o = gallery->Find(path);
        EXPECT_NE(o, nullptr) << "the gallery has no object '" << path << "'";
        return o;
    }
    // An object's rect in output pixels (the canvas is 750 x 1334 at scale 1), shrunk by `inset`.
    Box BoxOf(const std::string& path, int inset = 0) const {
        GameObject* o = Find(path);
        // Find has already recorded the failure; the empty box lets pixel counts over it come out
        // as 0.
        if (!o) return {0, 0, 0, 0};
        Rect r = o->rectTransform()->WorldRect();
        // Flips y and rounds inward, so only pixels wholly inside the rect count. A rect with y
        // 1200 and yMax 1300 gives rows 34 to 134, and an inset of 6 narrows them to 40 to 128.
        return {static_cast<int>(std::ceil(r.x)) + inset,
                static_cast<int>(std::ceil(1334 - r.yMax())) + inset,
                static_cast<int>(std::floor(r.xMax())) - inset,
                static_cast<int>(std::floor(1334 - r.y)) - inset};
    }
    // The predicate is a plain function pointer, so only lambdas without captures can be passed.
    // Its bool result adds 0 or 1 for each pixel.
    int Count(const Box& b, bool (*pred)(Rgba)) const {
        int n = 0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                n += pred(PixelAt(frame, x, y));
        return n;
    }
    // Neighbouring pixels (across and down) that differ sharply: edges a blur softens.
    int HardEdges(const Box& b) const {
        // Sums the differences of the three colour channels and ignores alpha. A step of 40 in
        // each gives 120 and doesn't count; 41 in each gives 123 and does.
        auto jump = [](Rgba a, Rgba c) {
            return std::abs(a[0] - c[0]) + std::abs(a[1] - c[1]) + std::abs(a[2] - c[2]) > 120;
        };
        int n = 0;
        // Starting one pixel in keeps the left and upper neighbours inside the box. Each pixel can
        // add up to 2, one for each direction.
        for (int y = b.y0 + 1; y < b.y1; ++y)
            for (int x = b.x0 + 1; x < b.x1; ++x) {
                const Rgba c = PixelAt(frame, x, y);
                n += jump(PixelAt(frame, x - 1, y), c) + jump(PixelAt(frame, x, y - 1), c);
            }
        return n;
    }

    LogCapture log;
    World world;
    std::unique_ptr<Renderer> renderer;
    GameObject* gallery = nullptr;
    // The untouched gallery as drawn at the end of SetUp. Count and HardEdges always read this
    // picture, not one taken later in a test.
    Picture frame;
};

TEST_F(GalleryRender, LoadsWithoutWarningsAndItsSectionsNeitherOverlapNorLeaveTheScreen) {
    Save(frame, "gallery.png");
    // The streamed message is evaluated only when the expectation fails, so front() is never
    // called on an empty list.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
    std::vector<GameObject*> sections;
    // The backdrop and input catchers (invisible graphics) lie under or over others by design.
    for (auto& child : gallery->children())
        if (child->name() != "Backdrop" && !child->GetComponent<InvisibleGraphic>())
            sections.push_back(child.get());
    // Guards against an empty pass: with too few sections collected, the loops below would prove
    // little.
    ASSERT_GE(sections.size(), 10u);
    for (size_t i = 0; i < sections.size(); ++i) {
        Rect a = sections[i]->rectTransform()->WorldRect();
        EXPECT_GE(a.x, 0) << sections[i]->name();
        EXPECT_GE(a.y, 0) << sections[i]->name();
        EXPECT_LE(a.xMax(), 750) << sections[i]->name();
        EXPECT_LE(a.yMax(), 1334) << sections[i]->name();
        // Starting at i + 1 checks each pair once and never a section against itself; ten sections
        // make 45 pairs.
        for (size_t j = i + 1; j < sections.size(); ++j)
            EXPECT_FALSE(a.Overlaps(sections[j]->rectTransform()->WorldRect()))
                << sections[i]->name() << " overlaps " << sections[j]->name();
    }
}

TEST_F(GalleryRender, NoTextOutsideTheListIsCutOffByItsRect) {
    std::vector<Text*> texts;
    // A std::function rather than auto, because the lambda has to call itself by name.
    std::function<void(GameObject*)> collect = [&](GameObject* o) {
        // Returning before the children are visited leaves out the whole subtree, not just this
        // object.
        if (o->name() == "List") return;  // the list clips its items by design
        if (auto* t = o->GetComponent<Text>()) texts.push_back(t);
        for (auto& c : o->children())
            collect(c.get());
    };
    collect(gallery);
    ASSERT_GE(texts.size(), 10u);
    for (Text* t : texts) {
        Rect r = t->rectTransform()->rect();
        auto block = t->Layout();
        // One unit of slack absorbs rounding between the measured text and its rect.
        EXPECT_LE(block->height, r.height + 1) << t->gameObject()->Path() << ": " << t->text();
        EXPECT_LE(block->width, r.width + 1) << t->gameObject()->Path() << ": " << t->text();
    }
}

TEST_F(GalleryRender, HeaderTextCardsAndRichColoursAreDrawn) {
    // Header: its colour beside the title, white title text in it.
    Box header = BoxOf("Header");
    EXPECT_TRUE(Near(PixelAt(frame, header.x0 + 8, header.y0 + 8), {0x2E, 0x7D, 0x5B, 255}, 3));
    // The header's own colour has no channel above 230, so its background can't add to this count.
    EXPECT_GT(Count(header, [](Rgba c) { return c[0] > 230 && c[1] > 230 && c[2] > 230; }), 300);
    // The text card: white, with dark text on each of its lines.
    Box card = BoxOf("TextCard");
    EXPECT_TRUE(Near(PixelAt(frame, card.x0 + 4, card.y0 + 4), {255, 255, 255, 255}));
    EXPECT_GT(DarkPixels(frame, card.x0, card.y0, card.x1, card.y1), 1500);
    Box latin = BoxOf("TextCard/Latin");
    EXPECT_GT(DarkPixels(frame, latin.x0, latin.y0, latin.x1, latin.y1), 300);
    // Rich text: the red, blue and orange runs show in their colours.
    Box rich = BoxOf("RichCard");
    // The three ranges exclude each other: red needs green below 90 and orange needs it above,
    // while blue needs red below 90. No pixel can count for two runs.
    auto red = [](Rgba c) { return c[0] > 180 && c[1] < 90 && c[2] < 90; };
    auto blue = [](Rgba c) { return c[2] > 160 && c[0] < 90 && c[1] < 170; };
    auto orange = [](Rgba c) { return c[0] > 200 && c[1] > 90 && c[1] < 180 && c[2] < 80; };
    EXPECT_GT(Count(rich, red), 60);
    EXPECT_GT(Count(rich, blue), 60);
    EXPECT_GT(Count(rich, orange), 60);
}

TEST_F(GalleryRender, TheBarIsFilledToItsAmount) {
    Box bar = BoxOf("Bar");
    auto* fill = Find("Bar/Fill")->GetComponent<Image>();
    ASSERT_NE(fill, nullptr);
    // The edge follows the component's own amount, so the template may change it. A bar 600 pixels
    // wide starting at 75 with an amount of 0.65 ends its fill at 75 + 390 = 465.
    const int edge = bar.x0 + static_cast<int>((bar.x1 - bar.x0) * fill->fillAmount());
    const int y = bar.y0 + 4;  // above the value text
    const Rgba filled = PixelAt(frame, bar.x0 + 4, y);
    EXPECT_TRUE(Near(filled, {0x3D, 0xAA, 0x6E, 255}, 3));
    // Sampling three pixels to either side of the computed edge leaves room for rounding and a
    // softened border.
    EXPECT_TRUE(Near(PixelAt(frame, edge - 3, y), filled));
    const Rgba track = PixelAt(frame, edge + 3, y);
    EXPECT_FALSE(Near(track, filled, 20));
    // The far end must match the colour just past the edge, which shows that the track runs on to
    // the end of the bar.
    EXPECT_TRUE(Near(PixelAt(frame, bar.x1 - 4, y), track));
}

TEST_F(GalleryRender, PicturesShowSharpBlurredAndWithTransparentEdges) {
    // The inset keeps each picture's border out of the edge counts and averages.
    Box sharp = BoxOf("Sharp", 6);
    Box blurred = BoxOf("Blurred", 6);
    ASSERT_EQ(sharp.x1 - sharp.x0, blurred.x1 - blurred.x0);
    const int sharpEdges = HardEdges(sharp);
    // A sharp picture with few edges would make the next comparison meaningless. At 101 edges the
    // limit is 101 / 4 = 25, so the blurred one may have at most 24.
    EXPECT_GT(sharpEdges, 100);
    EXPECT_LT(HardEdges(blurred), sharpEdges / 4) << "the blur softens the picture: " << sharpEdges;
    // Same picture: the average colours agree.
    auto mean = [&](const Box& b, int k) {
        long s = 0;
        for (int y = b.y0; y < b.y1; ++y)
            for (int x = b.x0; x < b.x1; ++x)
                s += PixelAt(frame, x, y)[k];
        // Whole-number division drops the fraction, which is small beside the tolerance of 12. The
        // box must not be empty, as its area is the divisor.
        return s / ((b.x1 - b.x0) * (b.y1 - b.y0));
    };
    for (int k = 0; k < 3; ++k)
        EXPECT_NEAR(mean(sharp, k), mean(blurred, k), 12) << "channel " << k;
    // The avatar's corners are transparent: the backdrop shows there, the face in the middle.
    Box avatar = BoxOf("Avatar", 1);
    EXPECT_TRUE(Near(PixelAt(frame, avatar.x0, avatar.y0), kBackdrop, 3));
    EXPECT_TRUE(Near(PixelAt(frame, avatar.x1 - 1, avatar.y1 - 1), kBackdrop, 3));
    EXPECT_FALSE(Near(PixelAt(frame, (avatar.x0 + avatar.x1) / 2, (avatar.y0 + avatar.y1) / 2),
                      kBackdrop, 20));
}

TEST_F(GalleryRender, BothButtonStatesShowAndTheDisabledOneLooksDisabled) {
    Box on = BoxOf("Enabled"), off = BoxOf("Disabled");
    const Rgba onColour = PixelAt(frame, on.x0 + 6, on.y0 + 6);
    const Rgba offColour = PixelAt(frame, off.x0 + 6, off.y0 + 6);
    EXPECT_FALSE(Near(onColour, kBackdrop, 20));
    EXPECT_FALSE(Near(offColour, kBackdrop, 20));
    // Greyer: the channels of the disabled face lie closer together.
    auto spread = [](Rgba c) {
        // A colour of (61, 170, 110) has a spread of 109, while a near grey of (150, 160, 155) has
        // only 10.
        return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
    };
    EXPECT_LT(spread(offColour), spread(onColour));
    auto light = [](Rgba c) { return c[0] > 220 && c[1] > 220 && c[2] > 220; };
    EXPECT_GT(Count(on, light), 200) << "label of the enabled button";
    EXPECT_GT(Count(off, light), 100) << "label of the disabled button";
}

TEST_F(GalleryRender, TheListOverlapsItsItemsAndClipsThemToItsViewport) {
    Rect item0 = Find("List/Content/Item0")->rectTransform()->WorldRect();
    Rect item1 = Find("List/Content/Item1")->rectTransform()->WorldRect();
    // World y grows upward and Item1 sits below Item0, so they overlap when the top of Item1 is
    // above the bottom of Item0: a top of 510 over a bottom of 500 shares 10 units.
    EXPECT_GT(item1.yMax(), item0.y) << "negative spacing overlaps neighbours";
    Box list = BoxOf("List");
    Rect content = Find("List/Content")->rectTransform()->WorldRect();
    // Converts the viewport's bottom row back to world y. If the content ended inside the
    // viewport, the bare backdrop below would say nothing about clipping.
    ASSERT_LT(content.y, 1334 - list.y1) << "the content runs past the viewport's bottom";
    // Inside: item rows are drawn; below the viewport only the backdrop shows.
    EXPECT_GT(DarkPixels(frame, list.x0, list.y0, list.x1, list.y1), 1000);
    ASSERT_LT(list.y1 + 1, 1334);
    // Every seventh column is enough to catch an item that spills out. The sampled row leaves one
    // spare below the exclusive bound, for rounding.
    for (int x = list.x0; x < list.x1; x += 7) {
        EXPECT_TRUE(Near(PixelAt(frame, x, list.y1 + 1), kBackdrop, 3)) << "x " << x;
    }
}

TEST_F(GalleryRender, DraggingTheListScrollsItsContentAndShowsLaterItems) {
    RectTransform* content = Find("List/Content")->rectTransform();
    Rect list = Find("List")->rectTransform()->WorldRect();
    const Vector2 centre{list.x + list.width / 2, list.y + list.height / 2};
    // The drag goes up by 200 units in world coordinates, starting at the list's centre so that
    // the press lands on it.
    world.Service<EventSystem>().InjectDrag(centre, {centre.x, centre.y + 200}, 20);
    world.Advance(1);
    // Asks for less than the full 200, so the content needn't match the finger's travel exactly.
    EXPECT_GT(content->anchoredPosition().y, 150) << "the content followed the finger up";
    Picture scrolled;
    ASSERT_TRUE(renderer->ReadPixels(scrolled));
    Box box = BoxOf("List");
    int changed = 0;
    // The List object itself stays in place and only its content moves, so the same box fits both
    // pictures.
    for (int y = box.y0; y < box.y1; ++y)
        for (int x = box.x0; x < box.x1; ++x)
            changed += !Near(PixelAt(scrolled, x, y), PixelAt(frame, x, y), 4);
    EXPECT_GT(changed, 2000);
    // Outside the list nothing moved.
    Box header = BoxOf("Header");
    EXPECT_TRUE(Near(PixelAt(scrolled, header.x0 + 8, header.y0 + 8),
                     PixelAt(frame, header.x0 + 8, header.y0 + 8)));
}

TEST_F(GalleryRender, TheInspectorDrawsTheTreeAndDetailsAboveTheGallery) {
    Inspector& inspector = world.Service<Inspector>();
    world.Service<EventSystem>().InjectKey(KeyCode::F12, true);
    world.Service<EventSystem>().InjectKey(KeyCode::F12, false);
    world.Step();
    ASSERT_TRUE(inspector.visible()) << "F12 opens it";
    inspector.Select(Find("Bar/Fill"));
    // A further step is needed after selecting, so that the picture read next includes the details
    // of the selection.
    world.Step();
    Picture shown;
    ASSERT_TRUE(renderer->ReadPixels(shown));
    Save(shown, "gallery-inspector.png");

    std::vector<Inspector::TreeRow> rows = inspector.TreeRows();
    ASSERT_FALSE(rows.empty());
    bool galleryRow = false, fillRow = false;
    for (auto& r : rows) {
        galleryRow |= r.text.find("Gallery") != std::string::npos;
        fillRow |= r.text.find("Fill") != std::string::npos;
    }
    EXPECT_TRUE(galleryRow);
    EXPECT_TRUE(fillRow);
    bool amount = false;
    // The whole line must match, including the four leading spaces and the rounded value, so
    // changing the bar's amount in the template means changing this text too.
    for (auto& line : inspector.DetailLines())
        amount |= line == "    fillAmount = 0.65";
    EXPECT_TRUE(amount) << "the selected image's registered fields are listed, rounded";

    // The tree panel (left half, below the header) now differs from the gallery beneath and
    // carries light text rows; the part of the screen between the panels still shows the game.
    Picture& before = frame;
    int changed = 0, lit = 0;
    for (int y = 40; y < 700; ++y)
        for (int x = 4; x < 360; ++x) {
            changed += !Near(PixelAt(shown, x, y), PixelAt(before, x, y), 6);
            Rgba c = PixelAt(shown, x, y);
            lit += c[0] > 170 && c[1] > 170 && c[2] > 170;
        }
    // The scan covers 356 x 660 = 234,960 pixels and the limit is 118,800, so just over half of
    // them must differ from the gallery.
    EXPECT_GT(changed, 360 * 660 / 2);
    EXPECT_GT(lit, 2000) << "the tree's text";
    int detailLit = 0;
    // The same rows in the right half, in a strip of equal width, 356 pixels.
    for (int y = 40; y < 700; ++y)
        for (int x = 390; x < 746; ++x) {
            Rgba c = PixelAt(shown, x, y);
            detailLit += c[0] > 170 && c[1] > 170 && c[2] > 170;
        }
    EXPECT_GT(detailLit, 1000) << "the details' text";

    // F12 again closes it: the frame is the gallery's again.
    world.Service<EventSystem>().InjectKey(KeyCode::F12, true);
    // Only the press has been injected at this point; the inspector must close on it without
    // waiting for a release.
    world.Step();
    EXPECT_FALSE(inspector.visible());
    Picture closed;
    ASSERT_TRUE(renderer->ReadPixels(closed));
    // Compared byte for byte with no tolerance, so the gallery must draw identically after the
    // extra steps. A widget that animates by itself would break this.
    EXPECT_EQ(closed.rgba, frame.rgba);
}

}  // namespace
