// The overlay of a playing video as the headless renderer draws it, above a game canvas. Set
// ORIN_SCREENSHOT_DIR to also write the frame as "ad-overlay-mid-video.png" there.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Settings.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererFactory.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/Image.h"
#include "tests/engine/ads/AdRecorder.h"
#include "tests/engine/render/PixelTestSupport.h"

using namespace Engine;
using Engine::test::Near;
using Engine::test::PixelAt;
using Engine::test::Rgba;

namespace {

TEST(VideoAdOverlayRender, MidVideoShowsProgressCountdownAndSkipAboveTheGame) {
    World world;
    world.Service<Settings>().Override("ads.app_id", "5001234");
    auto& net = world.Service<SimulatedAdNetwork>();
    net.config().videoSeconds = 15;
    net.config().skipAfter = 5;
    net.config().loadDelay = 0.5;
    net.SetInteractive(false);
    std::unique_ptr<Renderer> renderer = CreateRenderer(RendererKind::Headless);
    ASSERT_NE(renderer, nullptr);
    world.Service<CanvasSystem>().SetRenderer(renderer.get());

    // The game beneath: a canvas filled with a light colour the overlay must cover.
    Canvas* game = Canvas::CreateRoot(world);
    GameObject* page = world.CreateGameObject("Page", game->gameObject());
    page->rectTransform()->SetAnchors({0, 0}, {1, 1});
    page->rectTransform()->SetSizeDelta({0, 0});
    page->AddComponent<Image>()->SetColor(Color::FromRGBA8(0xED, 0xED, 0xED));

    AdTest::Journal journal;
    net.Initialise([](bool, const std::string&) {});
    world.Advance(1);
    auto load = std::make_shared<AdTest::RewardLoadRecorder>(journal);
    AdSlotRequest slot;
    slot.slotId = "945001234";
    net.GetLoadingHandle().LoadRewardVideoAd(slot, load);
    world.Advance(1);
    ASSERT_TRUE(load->ad);
    load->ad->SetInteractionListener(std::make_shared<AdTest::RewardPlayRecorder>(journal));
    load->ad->Show();
    world.Advance(7.5);
    ASSERT_TRUE(net.playing());

    Picture frame;
    ASSERT_TRUE(renderer->ReadPixels(frame));
    if (const char* dir = std::getenv("ORIN_SCREENSHOT_DIR")) {
        EXPECT_TRUE(WritePng(frame, std::string(dir) + "/ad-overlay-mid-video.png"));
    }
    ASSERT_EQ(frame.width, 750);
    ASSERT_EQ(frame.height, 1334);

    // The backdrop covers the game everywhere outside the overlay's own parts (above the video
    // area and below the details button).
    EXPECT_TRUE(Near(PixelAt(frame, 10, 300), Rgba{0, 0, 0, 255}));
    EXPECT_TRUE(Near(PixelAt(frame, 740, 1300), Rgba{0, 0, 0, 255}));
    // Progress bar (centre 175 below the middle): filled about half way.
    const int barY = 1334 / 2 + 175;
    EXPECT_TRUE(Near(PixelAt(frame, 100, barY), Rgba{0xFF, 0xB0, 0x20, 255}, 4));
    EXPECT_TRUE(Near(PixelAt(frame, 330, barY), Rgba{0xFF, 0xB0, 0x20, 255}, 4));
    EXPECT_TRUE(Near(PixelAt(frame, 420, barY), Rgba{0x3A, 0x3A, 0x3A, 255}, 4));
    // Skip button (allowed after 5 s) left of the countdown box, both in the top-right corner.
    EXPECT_TRUE(Near(PixelAt(frame, 445, 63), Rgba{0x33, 0x33, 0x33, 255}, 4));
    EXPECT_TRUE(Near(PixelAt(frame, 715, 63), Rgba{0x33, 0x33, 0x33, 255}, 4));
    // The video area and the details bar.
    EXPECT_TRUE(Near(PixelAt(frame, 20, 1334 / 2 - 40), Rgba{0x1F, 0x2A, 0x44, 255}, 4));
    EXPECT_TRUE(Near(PixelAt(frame, 100, 1334 - 90), Rgba{0xFF, 0xB0, 0x20, 255}, 4));
}

}  // namespace
