// A hub list item at a larger text size: the texts pinned to its top and bottom edges grow by
// the factor and keep their distance from their edge, the item grows by what they grew, and
// what sits centred (the avatar) stays; at scale 1 nothing changes.
#include "game/core/TextSize.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextScale.h"

namespace {

using Engine::GameObject;
using Engine::Vector2;

struct Item {
    GameObject* root;
    GameObject* name;
    GameObject* preview;
    GameObject* avatar;
};

Item MakeItem(Engine::World& world) {
    Item item;
    item.root = world.CreateGameObject("Item");
    item.root->rectTransform()->SetSizeDelta({750, 150});
    auto child = [&](const char* name, Vector2 anchorY, Vector2 low, Vector2 high, bool text) {
        GameObject* object = world.CreateGameObject(name, item.root);
        Engine::RectTransform* r = object->rectTransform();
        r->SetAnchors({0, anchorY.x}, {1, anchorY.y});
        r->SetOffsetMin(low);
        r->SetOffsetMax(high);
        if (text)
            object->AddComponent<Engine::Text>();
        else
            object->AddComponent<Engine::Image>();
        return object;
    };
    item.name = child("Name", {1, 1}, {160, -80}, {-40, -30}, true);
    item.preview = child("Preview", {0, 0}, {160, 28}, {-40, 72}, true);
    item.avatar = child("Avatar", {0.5f, 0.5f}, {32, -50}, {132, 50}, false);
    return item;
}

TEST(TextSizeListItem, EdgeTextsGrowByTheFactorAndTheItemByWhatTheyGrew) {
    Engine::World world;
    Item same = MakeItem(world);
    TextSize::GrowListItem(*same.root);
    EXPECT_EQ(same.root->rectTransform()->sizeDelta().y, 150);

    world.Service<Engine::TextScale>().SetFactor(2);
    Item item = MakeItem(world);
    TextSize::GrowListItem(*item.root);
    EXPECT_FLOAT_EQ(item.root->rectTransform()->sizeDelta().y, 150 + 50 + 44);
    EXPECT_FLOAT_EQ(item.name->rectTransform()->offsetMax().y, -30);
    EXPECT_FLOAT_EQ(item.name->rectTransform()->offsetMin().y, -130);
    EXPECT_FLOAT_EQ(item.preview->rectTransform()->offsetMin().y, 28);
    EXPECT_FLOAT_EQ(item.preview->rectTransform()->offsetMax().y, 116);
    EXPECT_FLOAT_EQ(item.avatar->rectTransform()->offsetMin().y, -50);
    EXPECT_FLOAT_EQ(item.avatar->rectTransform()->offsetMax().y, 50);
}

}  // namespace
