// The canvas system's draw-list walk skips subtrees whose kept box lies outside their clip. The
// list it makes (and so every pixel drawn from it) must be the list of a walk that visits every
// node, whatever changed since the boxes were kept: children overhanging their parents, moves,
// resizes followed by stretched children, scales, activation and moves between parents.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/ui/DrawListBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask.h"
#include "tests/engine/ui/UiFixture.h"

namespace UiTest {
namespace {

bool Same(const PixelRect& a, const PixelRect& b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// A masked view (y 300..900) over a column of 100 rows of 40 units, each row with an image and
// an image child of its own; the column starts with rows 0..14 in view.
class DrawListSkip : public UiTestBase {
protected:
    GameObject* view = nullptr;
    GameObject* column = nullptr;
    std::vector<GameObject*> rows;

    void SetUp() override {
        view = Add("View", nullptr, At(50, 300, 600, 600));
        view->AddComponent<RectMask>();
        column = Add("Column", view, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {600, 4000}});
        for (int i = 0; i < 100; ++i) {
            GameObject* row = Add("Row" + std::to_string(i), column,
                                  {{0, 1}, {0, 1}, {0, 1}, {0, -40.f * i}, {500, 36}});
            row->AddComponent<Image>();
            Add("Dot", row, {{0, 0}, {0, 0}, {0, 0}, {4, 4}, {20, 20}})->AddComponent<Image>();
            rows.push_back(row);
        }
        Frame();
        canvases().BuildDrawList();  // the first walk keeps the boxes
    }

    // The canvas system's list after a frame, against a walk that visits every node.
    void ExpectSameListAsAFullWalk(const std::string& step) {
        Frame();
        const std::vector<DrawItem>& kept = canvases().BuildDrawList();
        std::vector<DrawItem> full;
        DrawListBuilder::BuildCanvas(root(), canvases().screenSize(), full);
        ASSERT_EQ(kept.size(), full.size()) << step;
        for (size_t i = 0; i < full.size(); ++i) {
            EXPECT_EQ(kept[i].object, full[i].object) << step << " item " << i;
            EXPECT_EQ(kept[i].graphic, full[i].graphic) << step << " item " << i;
            EXPECT_TRUE(Same(kept[i].screen, full[i].screen)) << step << " item " << i;
            EXPECT_TRUE(Same(kept[i].clip, full[i].clip)) << step << " item " << i;
            EXPECT_EQ(kept[i].order, full[i].order) << step << " item " << i;
        }
    }
    GameObject* Child(GameObject* row) const { return row->GetChild(0); }
};

TEST_F(DrawListSkip, RowsOutsideTheMaskAreNotVisited) {
    const size_t before = canvases().stats().drawNodesVisited;
    column->rectTransform()->SetAnchoredPosition({0, 1});  // a move: every row stays kept
    Frame();
    canvases().BuildDrawList();
    const size_t visited = canvases().stats().drawNodesVisited - before;
    // The canvas, the view, the column, and the 15 or 16 rows in view with their dots.
    EXPECT_LE(visited, 3u + 2 * 16);
    EXPECT_GT(visited, 3u + 2 * 14);
    ExpectSameListAsAFullWalk("moved by one unit");
}

TEST_F(DrawListSkip, TheListIsThatOfAFullWalkAfterEveryKindOfChange) {
    const std::vector<std::pair<std::string, std::function<void()>>> steps = {
        {"scrolled",
         [&] {
             column->rectTransform()->SetAnchoredPosition({0, 1500});
         }},
        {"scrolled back",
         [&] {
             column->rectTransform()->SetAnchoredPosition({0, 0});
         }},
        // A child far below its parent, so that a row outside the view reaches into it.
        {"overhanging child",
         [&] {
             Child(rows[60])->rectTransform()->SetAnchoredPosition({4, 2000});
         }},
        {"overhanging child moved away",
         [&] {
             Child(rows[60])->rectTransform()->SetAnchoredPosition({4, 4000});
         }},
        {"new overhanging grandchild",
         [&] {
             Add("Far", Child(rows[70]), {{0, 0}, {0, 0}, {0, 0}, {0, 2600}, {30, 30}})
                 ->AddComponent<Image>();
         }},
        // A stretched child reaching 29 row heights above its row grows with it, unseen by its
        // own rect values: at 100 units a row it reaches into the view.
        {"stretched child",
         [&] {
             Add("Band", rows[80], {{0, 1}, {1, 30}, {0.5f, 0.5f}, {0, 0}, {0, 0}})
                 ->AddComponent<Image>();
         }},
        {"row resized",
         [&] {
             rows[80]->rectTransform()->SetSizeDelta({500, 100});
         }},
        {"row scaled",
         [&] {
             rows[90]->rectTransform()->SetLocalScale({1, 40, 1});
         }},
        {"row unscaled",
         [&] {
             rows[90]->rectTransform()->SetLocalScale({1, 1, 1});
         }},
        {"column scaled",
         [&] {
             column->rectTransform()->SetLocalScale({0.1f, 0.1f, 1});
         }},
        {"column unscaled",
         [&] {
             column->rectTransform()->SetLocalScale({1, 1, 1});
         }},
        {"row hidden", [&] { rows[2]->SetActive(false); }},
        {"row shown far away",
         [&] {
             rows[2]->rectTransform()->SetAnchoredPosition({0, -3800});
             rows[2]->SetActive(true);
         }},
        {"dot moved to a row out of view",
         [&] {
             GameObject* dot = Child(rows[3]);
             dot->SetParent(rows[95]);
             dot->rectTransform()->SetAnchoredPosition({4, 3700});
         }},
        {"row destroyed", [&] { world.Destroy(rows[4]); }},
        {"view resized",
         [&] {
             view->rectTransform()->SetSizeDelta({600, 1200});
         }},
    };
    ExpectSameListAsAFullWalk("first frame");
    for (const auto& [name, change] : steps) {
        change();
        ExpectSameListAsAFullWalk(name);
        ExpectSameListAsAFullWalk(name + ", a frame later");
    }
}

}  // namespace
}  // namespace UiTest
