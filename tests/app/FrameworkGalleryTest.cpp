// The framework page of the gallery loads cleanly and its widgets move on the game clock.
#include <gtest/gtest.h>

#include "OrinBasic/UI/RegisterUIComponents.h"
#include "OrinBasic/UI/UINumber.h"
#include "app/FrameworkGalleryDemo.h"
#include "app/GalleryCommand.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/WorldTransform.h"
#include "engine/ui/Text.h"
#include "tests/support/LogCapture.h"

namespace {

TEST(FrameworkGalleryDemo, PageLoadsWithoutProblemsAndItsWidgetsMove) {
    // Both registrations come before Instantiate, since the page's template can only create
    // component types the registry already knows.
    OrinBasic::UI::RegisterUIComponents();
    Engine::ComponentRegistry::Register<OrinChat::FrameworkGalleryDemo>("FrameworkGalleryDemo");
    Engine::World world;
    // Started before the page is created, so problems during loading are caught as well as those
    // during the two seconds of updates.
    Engine::test::ProblemLogCapture log;
    Engine::GameObject* page =
        Engine::Templates::Instantiate(OrinChat::GalleryCommand::kFrameworkTemplate);
    ASSERT_NE(page, nullptr);
    // Moves the game clock by two seconds without waiting in real time.
    world.Advance(2.0);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();

    auto* roller = page->Find("Numbers/Roller")->GetComponent<OrinBasic::UI::UINumber>();
    // Strictly between 0 and the target 98765: the roll has begun but not finished, so neither a
    // stuck number nor one that jumps straight to its end passes.
    EXPECT_GT(roller->Value(), 0);
    EXPECT_LT(roller->Value(), 98765) << "still rolling after two of its three seconds";
    Engine::Vector3 planet = Engine::WorldTransform::Position(page->Find("Hud/Planet"));
    Engine::Vector3 tag = Engine::WorldTransform::Position(page->Find("Hud/Tag"));
    // The tag has to sit on the planet in x and y, within 0.01; z is not compared.
    EXPECT_NEAR(tag.x, planet.x, 1e-2f);
    EXPECT_NEAR(tag.y, planet.y, 1e-2f);
    auto* firstCellText = page->Find("List/Content/Cell0")->GetComponentInChildren<Engine::Text>();
    EXPECT_FALSE(firstCellText->text().empty());
}

}  // namespace
