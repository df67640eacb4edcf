// The recycling grid list: which cells are drawn with which data as the content scrolls, with
// fewer data rows than cells as well as many.
#include "OrinBasic/UI/CircularList.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

using namespace OrinBasic::UI;
using Engine::GameObject;

namespace {

struct Draw {
    int cell;
    int data;
    Engine::Vector3 pos;
    // Position is left out of the comparison, so expected lists can pass an empty one; a test that
    // cares about pos checks it separately.
    bool operator==(const Draw& o) const { return cell == o.cell && data == o.data; }
};

class CircularListTest : public ::testing::Test {
protected:
    // Builds a grid of 2 columns by 5 rows from 10 cells of 100 by 50. The callback only records
    // its arguments, so draws shows which cell received which data and in what order.
    CircularListTest() {
        Engine::Canvas* canvas = Engine::Canvas::CreateRoot(world);
        GameObject* view = world.CreateGameObject("View", canvas->gameObject());
        GameObject* content = world.CreateGameObject("Content", view);
        list = view->AddComponent<CircularList>();
        list->_cellSize = {100, 50};
        list->_container = content->rectTransform();
        for (int i = 0; i < 10; ++i)
            list->_items.emplace_back(world.CreateGameObject("Cell", content));
        list->InitData(2, 5, CircularList::RenderCallback([this](int c, int d, Engine::Vector3 p) {
                           draws.push_back({c, d, p});
                       }));
        content->rectTransform()->SetAnchoredPosition({0, 0});  // the top row at the top
    }
    void ScrollTo(float y) {
        // Emptied first, so that draws holds only what this one scroll caused.
        draws.clear();
        list->_container->SetAnchoredPosition({0, y});
        list->UpdateRender();
    }
    int HiddenCells() const {
        int hidden = 0;
        for (auto& item : list->_items)
            if (!item->activeSelf()) ++hidden;
        return hidden;
    }
    // Every index handed out lies inside the data and the cells.
    void ExpectInside(int dataCount) const {
        for (const Draw& d : draws) {
            EXPECT_GE(d.data, 0);
            EXPECT_LT(d.data, dataCount);
            EXPECT_GE(d.cell, 0);
            EXPECT_LT(d.cell, 10);
        }
    }

    Engine::World world;
    CircularList* list = nullptr;
    std::vector<Draw> draws;
};

TEST_F(CircularListTest, ManyRowsRedrawOnlyTheRecycledCellsBothWays) {
    list->RefreshData(2, 100);
    EXPECT_EQ(draws.size(), 10u);
    // 2 columns of 100 give the width 200, and 100 rows of 50 give the height 5000. The size
    // follows the data and not the ten cells.
    EXPECT_EQ(list->_container->sizeDelta(), (Engine::Vector2{200, 5000}));
    EXPECT_EQ(list->_container->pivot(), (Engine::Vector2{0, 1}));

    // 175 / 50 = 3.5, so row 3 is the first in view. Rows 3 and 4 keep their cells, while rows 5
    // to 7 take those of rows 0 to 2: row 5, column 0 is data 10 in cell (5 % 5) * 2 + 0 = 0,
    // placed at y = -5 * 50 = -250.
    ScrollTo(3.5f * 50);  // rows 3 to 7 in view
    std::vector<Draw> expected;
    for (int col = 0; col < 2; ++col)  // column by column
        for (int row = 5; row <= 7; ++row)
            expected.push_back({(row % 5) * 2 + col, row * 2 + col, {}});
    EXPECT_EQ(draws, expected) << "only the cells that held rows 0 to 2";
    EXPECT_EQ(draws.front().pos, (Engine::Vector3{0, -250, 0}));

    // 185 / 50 = 3.7 still has row 3 first, so no cell changes its row and nothing is drawn.
    ScrollTo(3.5f * 50 + 10);  // a fifth of a cell
    EXPECT_TRUE(draws.empty());

    ScrollTo(0);  // back: rows 0 to 2 return to their cells
    expected.clear();
    for (int col = 0; col < 2; ++col)
        for (int row = 0; row <= 2; ++row)
            expected.push_back({row * 2 + col, row * 2 + col, {}});
    EXPECT_EQ(draws, expected);

    // The first row must be clamped, as 1e6 / 50 would be row 20000. Rows 95 to 99 remain, and the
    // last cell drawn gets data 99 * 2 + 1 = 199.
    ScrollTo(1e6f);  // far past the end: the last five rows
    ExpectInside(200);
    EXPECT_EQ(draws.back().data, 199);
    EXPECT_EQ(HiddenCells(), 0);
}

TEST_F(CircularListTest, FewerRowsThanCellsNeverPassAnIndexPastTheDataOrTheCells) {
    // One row uses 2 cells and hides 8; no rows hide all 10 and draw nothing.
    for (int rows : {1, 0}) {
        draws.clear();
        list->RefreshData(2, rows);
        EXPECT_EQ(draws.size(), static_cast<size_t>(2 * rows)) << rows;
        ExpectInside(2 * rows);
        EXPECT_EQ(HiddenCells(), 10 - 2 * rows) << rows;
        // Covers pulling the content past either end, where a row computed from y alone would fall
        // outside the data.
        for (float y : {120.0f, -120.0f, 0.0f}) {
            ScrollTo(y);
            ExpectInside(2 * rows);
        }
    }
    draws.clear();
    list->RefreshData(2, 3);  // rows come back: their cells show again
    EXPECT_EQ(draws.size(), 6u);
    // 3 rows need 6 of the 10 cells, so cells hidden by the empty list must be switched on again.
    EXPECT_EQ(HiddenCells(), 4);
}

TEST_F(CircularListTest, VerticalRankCountsDownTheColumns) {
    // Only the data index changes with the rank: it becomes column * 100 + row, so column 1, row 0
    // is data 100. The cell index remains row * 2 + column, here 1.
    list->_rankType = CircularList::RankType::Vertical;
    list->RefreshData(2, 100);
    ASSERT_EQ(draws.size(), 10u);
    EXPECT_EQ(draws[1].data, 1);    // column 0, row 1
    EXPECT_EQ(draws[5].data, 100);  // column 1, row 0
    EXPECT_EQ(draws[5].cell, 1);
}

TEST_F(CircularListTest, WithoutCellsOrBeforeInitNothingIsDrawn) {
    // No container, cells or callback are set by the test, so the first two calls must return
    // without touching them.
    CircularList* bare = world.CreateGameObject("Bare")->AddComponent<CircularList>();
    bare->RefreshData(3, 3);
    bare->UpdateRender(true);
    // A callback now exists, but with zero columns and no cells the 3 by 3 refresh still has
    // nowhere to draw.
    bare->InitData(0, 4, CircularList::RenderCallback([this](int c, int d, Engine::Vector3 p) {
                       draws.push_back({c, d, p});
                   }));
    bare->RefreshData(3, 3);
    EXPECT_TRUE(draws.empty());
}

}  // namespace
