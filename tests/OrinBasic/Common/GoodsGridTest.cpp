// Grid cells: placing an item, following the pointer on the cell's plane through the camera's
// ray, the drop target, clicks and equality.
#include "OrinBasic/Common/GoodsGrid.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Camera.h"
#include "engine/ui/Canvas.h"

using namespace OrinBasic::Common;
using Engine::Vector3;

namespace {

class Sword : public Engine::Component, public IGoosForGrid {
public:
    std::vector<std::string> calls;
    Vector3 at;
    GoodsGrid* grid = nullptr;
    GoodsGrid* droppedOn = nullptr;
    void SetPositionByGrid(Vector3 pos) override { at = pos; }
    void SetGoodsGrid(GoodsGrid* gg) override {
        grid = gg;
        calls.push_back("grid");
    }
    void OnGridClick(bool draging) override { calls.push_back(draging ? "click-drag" : "click"); }
    void OnBeginDrag(GoodsGrid*) override { calls.push_back("begin"); }
    void OnEndDrag(GoodsGrid*, GoodsGrid* target) override {
        droppedOn = target;
        calls.push_back("end");
    }
};

class GoodsGridTest : public ::testing::Test {
protected:
    GoodsGridTest() {
        canvas = Engine::Canvas::CreateRoot(world);
        auto* cam = world.CreateGameObject("Main Camera")->AddComponent<Engine::Camera>();
        cam->fitCanvas = true;
        cell = MakeCell("Cell", {100, 100, 0}, 1);
        sword = world.CreateGameObject("Sword")->AddComponent<Sword>();
    }
    GoodsGrid* MakeCell(const std::string& name, Vector3 at, int id) {
        Engine::GameObject* o = world.CreateGameObject(name, canvas->gameObject());
        o->rectTransform()->SetAnchors({0, 0}, {0, 0});
        o->rectTransform()->SetLocalPosition(at);
        auto* g = o->AddComponent<GoodsGrid>();
        g->SetId(id);
        return g;
    }
    Engine::World world;
    Engine::Canvas* canvas = nullptr;
    GoodsGrid* cell = nullptr;
    Sword* sword = nullptr;
};

TEST_F(GoodsGridTest, PlacingAnItemPutsItOnTheCellCentreOnce) {
    cell->_centerOffest = {10, 5, 0};
    cell->SetGoods(sword);
    EXPECT_EQ(sword->at, (Vector3{110, 105, 0}));
    EXPECT_EQ(sword->grid, cell);
    cell->SetGoods(sword);  // the same item again: nothing
    EXPECT_EQ(sword->calls, (std::vector<std::string>{"grid"}));
    world.DestroyImmediate(sword->gameObject());
    EXPECT_EQ(cell->Goods(), nullptr) << "a destroyed item is no item";
}

TEST_F(GoodsGridTest, DragFollowsThePointerOnTheCellPlaneAndEndsOnTheCellUnderIt) {
    GoodsGrid* other = MakeCell("Other", {400, 100, 0}, 2);
    cell->SetGoods(sword);
    Engine::PointerEventData e;
    e.position = {250, 300};  // screen pixels = canvas units at scale 1
    cell->OnBeginDrag(e);
    EXPECT_NEAR(sword->at.x, 250, 1e-3f);
    EXPECT_NEAR(sword->at.y, 300, 1e-3f);
    e.position = {400, 100};
    cell->OnDrag(e);
    EXPECT_NEAR(sword->at.x, 400, 1e-3f);
    e.pointerCurrentRaycast = other->gameObject();
    cell->OnEndDrag(e);
    EXPECT_EQ(sword->droppedOn, other);
    e.dragging = true;
    cell->OnPointerClick(e);
    cell->SetDrag(false);
    cell->OnPointerClick(e);
    cell->OnBeginDrag(e);  // dragging is off: nothing
    EXPECT_EQ(sword->calls,
              (std::vector<std::string>{"grid", "begin", "end", "click-drag", "click"}));
}

TEST_F(GoodsGridTest, ARayAlongThePlaneLeavesTheItemWhereItIs) {
    cell->_normalType = NormalType::Up;  // the plane contains the camera's view direction
    cell->SetGoods(sword);
    Engine::PointerEventData e;
    e.position = {600, 600};
    cell->OnBeginDrag(e);
    EXPECT_EQ(sword->at, (Vector3{100, 100, 0}));
}

TEST_F(GoodsGridTest, CellsAreEqualByBagTypeAndId) {
    GoodsGrid* same = MakeCell("Same", {}, 1);
    GoodsGrid* otherBag = MakeCell("OtherBag", {}, 1);
    otherBag->SetBagType(3);
    EXPECT_TRUE(GoodsGrid::Equal(cell, same));
    EXPECT_FALSE(GoodsGrid::Equal(cell, otherBag));
    EXPECT_FALSE(GoodsGrid::Equal(cell, nullptr));
    EXPECT_TRUE(GoodsGrid::Equal(nullptr, nullptr));
}

}  // namespace
