/*
 * Checks that TextShow puts its two fixed lines into the Text on the same object, whichever of the
 * two the template lists first, and that they replace a text the template sets.
 */
#include "game/core/TextShow.h"

#include <gtest/gtest.h>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Text.h"
#include "game/core/RegisterGameCoreComponents.h"
#include "tests/engine/assets/ContentFixture.h"

namespace {

TEST(TextShow, FillsItsTextWithTheTwoFixedLinesWhateverTheComponentOrder) {
    AssetsTest::TempContent content;
    content.Write("UI/Label.prefab", R"({"name": "Label", "children": [
        {"name": "After", "components": [{"type": "Text"}, {"type": "TextShow"}]},
        {"name": "Before", "components": [{"type": "TextShow"}, {"type": "Text",
          "properties": {"text": "from the template"}}]}]})");
    RegisterGameCoreComponents();
    Engine::World world;
    Engine::GameObject* label = Engine::Templates::Instantiate("UI/Label");
    ASSERT_NE(label, nullptr);
    for (const char* child : {"After", "Before"}) {
        auto* text = label->Find(child)->GetComponent<Engine::Text>();
        ASSERT_NE(text, nullptr) << child;
        // No world step has run since Instantiate, so the text must already be in place when it
        // returns.
        EXPECT_EQ(text->text(), "32132132132132\n5614561431") << child;
    }
}

}  // namespace
