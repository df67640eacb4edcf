// The scroll view switch: scrolling only along the axes where the content is larger.
#include "OrinBasic/UI/SizeToDragMode.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ScrollRect.h"

using namespace OrinBasic::UI;

namespace {

TEST(SizeToDragMode, FindsTheScrollViewAboveAndFollowsTheContentSize) {
    Engine::World world;
    Engine::Canvas* canvas = Engine::Canvas::CreateRoot(world);
    Engine::GameObject* view = world.CreateGameObject("View", canvas->gameObject());
    view->rectTransform()->SetSizeDelta({300, 400});
    // The scroll view must exist before the mode is added: the mode looks it up during
    // AddComponent, two levels above the content, and the checks below run without a step.
    auto* scroll = view->AddComponent<Engine::ScrollRect>();
    Engine::GameObject* viewport = world.CreateGameObject("Viewport", view);
    Engine::GameObject* content = world.CreateGameObject("Content", viewport);
    // Against a view of 300 by 400, 200 fits across and 900 does not fit down, so only vertical
    // scrolling stays on.
    content->rectTransform()->SetSizeDelta({200, 900});
    auto* mode = content->AddComponent<SizeToDragMode>();
    EXPECT_EQ(mode->scrollRect.Get(), scroll);
    EXPECT_FALSE(scroll->horizontal());
    EXPECT_TRUE(scroll->vertical());

    // Now 500 exceeds 300 and 100 fits in 400, so the axes swap. The new size is picked up by the
    // step.
    content->rectTransform()->SetSizeDelta({500, 100});
    world.Step();
    EXPECT_TRUE(scroll->horizontal());
    EXPECT_FALSE(scroll->vertical());
}

TEST(SizeToDragMode, WithoutAScrollViewChangesNothing) {
    Engine::World world;
    Engine::Canvas* canvas = Engine::Canvas::CreateRoot(world);
    Engine::GameObject* lone = world.CreateGameObject("Lone", canvas->gameObject());
    auto* mode = lone->AddComponent<SizeToDragMode>();
    // A size change with no scroll view found must pass through the step without using the null
    // reference.
    lone->rectTransform()->SetSizeDelta({10, 10});
    world.Step();
    EXPECT_EQ(mode->scrollRect.Get(), nullptr);
}

}  // namespace
