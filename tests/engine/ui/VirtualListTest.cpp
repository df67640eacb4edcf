// Virtualised lists: only the rows in view and the margin around it have objects, scrolling
// reuses them, heights are measured once and kept, item numbers shift with inserts, removes and
// moves, a chat that is at its end follows new messages, grids place several items per row, and
// bad indexes are logged and ignored.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/assets/Templates.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/VirtualList.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace Engine;
using namespace UiTest;

namespace {

// A 400 x 600 viewport at (100, 200) scrolling a content rect pinned to its top. The data is a
// list of labelled items with heights; every bound object is named after the label it shows.
class VirtualLists : public UiTestBase {
protected:
    struct Item {
        int label;
        float height;
    };

    VirtualLists() {
        view = Add("Scroll", nullptr, At(100, 200, 400, 600));
        view->AddComponent<Image>();
        view->AddComponent<RectMask>();
        scroll = view->AddComponent<ScrollRect>();
        content =
            Add("Content", view, {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 0}})->rectTransform();
        scroll->SetContent(content);
        scroll->SetHorizontal(false);
        scroll->SetMovementType(MovementType::Clamped);
        scroll->SetInertia(false);
        list = view->AddComponent<VirtualList>();
        list->SetMargin(200);
    }

    // Items labelled 0..count-1, each `height` tall (or as `heightOf` says).
    void Fill(size_t count, float height = 100, std::function<float(size_t)> heightOf = {}) {
        items.clear();
        for (size_t i = 0; i < count; ++i)
            items.push_back({static_cast<int>(i), heightOf ? heightOf(i) : height});
        list->SetSource(Source());
        list->SetItemCount(items.size());
        Frame();
    }

    VirtualListSource Source() {
        VirtualListSource s;
        s.create = [this](int, GameObject* parent) {
            ++creates;
            return world.CreateGameObject("Fresh", parent);
        };
        s.bind = [this](GameObject* item, size_t index) {
            ++binds;
            item->SetName("Item" + std::to_string(items.at(index).label));
        };
        s.unbind = [this](GameObject* item, size_t) {
            ++unbinds;
            item->SetName("Unbound");
        };
        s.measure = [this](size_t index, float) {
            ++measures[items.at(index).label];
            return items.at(index).height;
        };
        return s;
    }

    // The label the object of item `index` shows, or -1 when it has none.
    int Shown(size_t index) {
        GameObject* o = list->ItemObject(index);
        return o ? std::stoi(o->name().substr(4)) : -1;
    }
    float Offset() const { return content->anchoredPosition().y; }
    // Every instanced object shows its own item and sits at that item's place.
    void ExpectWindowConsistent() {
        for (size_t i = list->firstInstanced(); i < list->firstInstanced() + list->instancedCount();
             ++i) {
            GameObject* o = list->ItemObject(i);
            ASSERT_NE(o, nullptr) << i;
            EXPECT_EQ(o->name(), "Item" + std::to_string(items[i].label)) << i;
            EXPECT_FLOAT_EQ(o->rectTransform()->anchoredPosition().y, -list->ItemTop(i)) << i;
            EXPECT_TRUE(o->activeSelf());
        }
    }

    GameObject* view = nullptr;
    ScrollRect* scroll = nullptr;
    RectTransform* content = nullptr;
    VirtualList* list = nullptr;
    std::vector<Item> items;
    int creates = 0;
    int binds = 0, unbinds = 0;
    std::map<int, int> measures;  // by label
};

TEST_F(VirtualLists, OnlyTheRowsInViewAndTheMarginAreInstanced) {
    Fill(1000);
    EXPECT_FLOAT_EQ(content->rect().height, 100000);
    // View 0..600 plus 200 below: rows with tops up to 700.
    EXPECT_EQ(list->firstInstanced(), 0u);
    EXPECT_EQ(list->instancedCount(), 8u);
    EXPECT_EQ(creates, 8);
    EXPECT_EQ(content->gameObject()->childCount(), 8u);
    ExpectWindowConsistent();
    EXPECT_EQ(measures.size(), 1000u);  // every height known, each measured once
}

TEST_F(VirtualLists, ScrollingReusesObjectsAndCreatesNoMore) {
    Fill(1000);
    list->ScrollToItem(500);
    EXPECT_EQ(list->firstInstanced(), 498u);  // 200 above the view
    EXPECT_EQ(list->instancedCount(), 10u);
    // Real drags, up and down through the list: every frame the window follows, and no more
    // objects are made than the largest window needs (1000 units of view and margin cut 11
    // rows at most).
    size_t largest = list->instancedCount();
    for (int k = 0; k < 6; ++k) {
        float dy = k % 2 == 0 ? 350 : -250;
        events().InjectPointerDown({300, 500});
        Frame();
        for (int step = 1; step <= 10; ++step) {
            events().InjectPointerMove({300, 500 + dy * static_cast<float>(step) / 10});
            Frame();
            largest = std::max(largest, list->instancedCount());
            ExpectWindowConsistent();
        }
        events().InjectPointerUp({300, 500 + dy});
        Frame();
    }
    // Each drag moves by its length less the first step, where it was recognised.
    EXPECT_NEAR(Offset(), 50000 + 3 * 315 - 3 * 225, 0.01);
    EXPECT_EQ(largest, 11u);
    EXPECT_EQ(creates, 11);
    // Every object that left was unbound and waits, inactive, in the pool.
    EXPECT_EQ(binds - unbinds, static_cast<int>(list->instancedCount()));
    int parked = 0;
    for (auto& child : content->gameObject()->children()) {
        if (child->activeSelf()) continue;
        ++parked;
        EXPECT_EQ(child->name(), "Unbound");
    }
    EXPECT_EQ(parked, creates - static_cast<int>(list->instancedCount()));
    // Far away and back by the normalised position.
    scroll->SetVerticalNormalizedPosition(0);
    Frame();
    EXPECT_TRUE(list->IsInstanced(999));
    scroll->SetVerticalNormalizedPosition(1);
    Frame();
    EXPECT_TRUE(list->IsInstanced(0));
    ExpectWindowConsistent();
    EXPECT_EQ(creates, 11);
    // Measured once each, whatever scrolled.
    for (auto& [label, count] : measures)
        ASSERT_EQ(count, 1) << label;
}

TEST_F(VirtualLists, ItemsOutOfViewHaveNoObjectUntilScrolledTo) {
    Fill(200, 0, [](size_t i) { return 40.0f + static_cast<float>(i % 7) * 20; });
    EXPECT_EQ(list->ItemObject(150), nullptr);
    EXPECT_FALSE(list->IsInstanced(150));
    list->ScrollToItem(150);
    ASSERT_NE(list->ItemObject(150), nullptr);
    EXPECT_EQ(Shown(150), 150);
    // Its row starts at the top of the view.
    Rect viewRect = view->rectTransform()->WorldRect();
    EXPECT_NEAR(list->ItemObject(150)->rectTransform()->WorldRect().yMax(), viewRect.yMax(), 0.01);
    // The last item can only come as far as the end allows.
    list->ScrollToItem(199);
    EXPECT_TRUE(list->IsAtEnd());
    EXPECT_NEAR(list->ItemObject(199)->rectTransform()->WorldRect().y, viewRect.y, 0.01);
}

TEST_F(VirtualLists, AChatAtItsEndFollowsNewMessagesAndAScrolledBackOneStays) {
    list->SetFollowEnd(true);
    Fill(50, 80);
    EXPECT_TRUE(list->IsAtEnd());  // a filled chat opens at its newest message
    for (int k = 0; k < 3; ++k) {
        items.push_back({static_cast<int>(items.size()), 120});
        list->Append();
        EXPECT_TRUE(list->IsAtEnd());
        EXPECT_TRUE(list->IsInstanced(items.size() - 1));
        Frame();
        EXPECT_TRUE(list->IsAtEnd());
    }
    EXPECT_FLOAT_EQ(content->rect().height, 50 * 80 + 3 * 120);
    // Read back a little: new messages no longer move the view.
    list->ScrollToItem(10);
    float offset = Offset();
    items.push_back({static_cast<int>(items.size()), 120});
    list->Append();
    Frame();
    EXPECT_FLOAT_EQ(Offset(), offset);
    EXPECT_FALSE(list->IsAtEnd());
    EXPECT_FALSE(list->IsInstanced(items.size() - 1));
    // Without following, a list at its end stays where it is.
    list->SetFollowEnd(false);
    list->ScrollToEnd();
    offset = Offset();
    items.push_back({static_cast<int>(items.size()), 120});
    list->Append();
    EXPECT_FLOAT_EQ(Offset(), offset);
    ExpectWindowConsistent();
}

TEST_F(VirtualLists, InsertsRemovesAndMovesShiftItemNumbers) {
    Fill(100);
    GameObject* second = list->ItemObject(2);
    items.insert(items.begin() + 2, {1000, 50});
    list->Insert(2);
    // Old item 2 is item 3 now and keeps its object; the new item has one of its own.
    EXPECT_EQ(list->ItemObject(3), second);
    EXPECT_EQ(Shown(2), 1000);
    EXPECT_EQ(Shown(3), 2);
    EXPECT_FLOAT_EQ(list->ItemTop(3), 250);
    EXPECT_FLOAT_EQ(content->rect().height, 100 * 100 + 50);
    ExpectWindowConsistent();

    items.erase(items.begin(), items.begin() + 2);
    list->Remove(0, 2);
    EXPECT_EQ(Shown(0), 1000);
    EXPECT_EQ(Shown(1), 2);
    EXPECT_FLOAT_EQ(list->ItemTop(1), 50);
    ExpectWindowConsistent();

    // A list item brought to the top (a new message in a hub list), from off screen.
    Item moved = items[60];
    items.erase(items.begin() + 60);
    items.insert(items.begin(), moved);
    list->Move(60, 0);
    EXPECT_EQ(Shown(0), 61);
    EXPECT_EQ(Shown(1), 1000);
    EXPECT_FLOAT_EQ(Offset(), 0);
    ExpectWindowConsistent();
    // And one from the view to the top.
    moved = items[3];
    items.erase(items.begin() + 3);
    items.insert(items.begin(), moved);
    list->Move(3, 0);
    ExpectWindowConsistent();
    EXPECT_EQ(Shown(0), items[0].label);
    Frame();
    ExpectWindowConsistent();
}

TEST_F(VirtualLists, ChangesAboveTheViewKeepTheItemsInViewInPlace) {
    Fill(100);
    list->ScrollToItem(50);
    GameObject* top = list->ItemObject(50);
    float y = top->rectTransform()->WorldRect().y;
    items.insert(items.begin(), {1000, 70});
    list->Insert(0);
    EXPECT_EQ(list->ItemObject(51), top);
    EXPECT_FLOAT_EQ(top->rectTransform()->WorldRect().y, y);
    items.erase(items.begin() + 5);
    list->Remove(5);
    EXPECT_EQ(list->ItemObject(50), top);
    EXPECT_FLOAT_EQ(top->rectTransform()->WorldRect().y, y);
    items[3].height = 300;
    list->MarkChanged(3);
    EXPECT_FLOAT_EQ(top->rectTransform()->WorldRect().y, y);
    ExpectWindowConsistent();
}

TEST_F(VirtualLists, MarkChangedMeasuresThatItemAgainAndNoOther) {
    Fill(30);
    measures.clear();
    items[4].height = 260;
    list->MarkChanged(4);
    ASSERT_EQ(measures.size(), 1u);
    EXPECT_EQ(measures[4], 1);
    EXPECT_FLOAT_EQ(list->ItemHeight(4), 260);
    EXPECT_FLOAT_EQ(list->ItemTop(5), 4 * 100 + 260);
    EXPECT_FLOAT_EQ(content->rect().height, 29 * 100 + 260);
    EXPECT_FLOAT_EQ(list->ItemObject(4)->rectTransform()->sizeDelta().y, 260);
    ExpectWindowConsistent();
    Frame();
    Frame();
    EXPECT_EQ(measures[4], 1);
}

TEST_F(VirtualLists, HeightsComeFromTheItemsLayoutWhenNoMeasureIsGiven) {
    // Items whose preferred height is set by their data, sized by a fitter, of two kinds.
    items = {{0, 60}, {1, 90}, {2, 150}, {3, 30}};
    int madeOfKind[2] = {0, 0};
    VirtualListSource s;
    s.kind = [this](size_t i) { return items.at(i).label % 2; };
    s.create = [&](int kind, GameObject* parent) {
        ++madeOfKind[kind];
        GameObject* o = world.CreateGameObject("Kind" + std::to_string(kind), parent);
        o->AddComponent<LayoutElement>();
        o->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
        return o;
    };
    s.bind = [this](GameObject* o, size_t i) {
        o->GetComponent<LayoutElement>()->SetPreferredHeight(items.at(i).height);
    };
    list->SetSource(s);
    list->SetRowSpacing(10);
    list->SetPadding({5, 5, 20, 30});
    list->SetItemCount(items.size());
    Frame();
    EXPECT_FLOAT_EQ(list->ItemHeight(2), 150);
    EXPECT_FLOAT_EQ(list->ItemTop(0), 20);
    EXPECT_FLOAT_EQ(list->ItemTop(3), 20 + 60 + 90 + 150 + 30);
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 60 + 90 + 150 + 30 + 3 * 10 + 30);
    EXPECT_EQ(madeOfKind[0], 1 + 1);  // a measuring object, then the instanced one
    EXPECT_EQ(madeOfKind[1], 1 + 1);
    for (size_t i = 0; i < items.size(); ++i) {
        GameObject* o = list->ItemObject(i);
        ASSERT_NE(o, nullptr);
        EXPECT_EQ(o->name(), "Kind" + std::to_string(i % 2));
        EXPECT_FLOAT_EQ(o->rectTransform()->rect().width, 390);
        EXPECT_FLOAT_EQ(o->rectTransform()->anchoredPosition().x, 5);
    }
    // A change of kind swaps the object for one of the new kind.
    items[0].label = 5;
    items[0].height = 45;
    list->MarkChanged(0);
    EXPECT_EQ(list->ItemObject(0)->name(), "Kind1");
    EXPECT_FLOAT_EQ(list->ItemHeight(0), 45);
    // A narrower content measures everything again at the new width.
    content->SetSizeDelta({-100, content->sizeDelta().y});
    Frame();
    EXPECT_FLOAT_EQ(list->ItemObject(1)->rectTransform()->rect().width, 290);
}

TEST_F(VirtualLists, AGridPlacesColumnsAcrossAndRowsAsHighAsTheirHighestItem) {
    list->SetColumns(4);
    list->SetColumnSpacing(10);
    list->SetRowSpacing(20);
    // Cells (400 - 3 * 10) / 4 = 92.5 wide; item 6 is the tall one of the second row.
    Fill(10, 0, [](size_t i) { return i == 6 ? 150.0f : 100.0f; });
    EXPECT_EQ(list->instancedCount(), 10u);
    EXPECT_FLOAT_EQ(content->rect().height, 100 + 20 + 150 + 20 + 100);
    struct Case {
        size_t index;
        float x, top;
    };
    for (Case c :
         std::vector<Case>{{0, 0, 0}, {3, 307.5f, 0}, {5, 102.5f, 120}, {9, 102.5f, 290}}) {
        GameObject* o = list->ItemObject(c.index);
        ASSERT_NE(o, nullptr);
        EXPECT_FLOAT_EQ(o->rectTransform()->anchoredPosition().x, c.x) << c.index;
        EXPECT_FLOAT_EQ(list->ItemTop(c.index), c.top) << c.index;
        EXPECT_FLOAT_EQ(o->rectTransform()->rect().width, 92.5f);
    }
    // An insert moves the following items along the rows.
    items.insert(items.begin(), {100, 100});
    list->Insert(0);
    EXPECT_EQ(Shown(4), 3);
    EXPECT_FLOAT_EQ(list->ItemTop(4), 120);
    EXPECT_FLOAT_EQ(list->ItemObject(4)->rectTransform()->anchoredPosition().x, 0);
    ExpectWindowConsistent();
    // A long album instances only the rows in view.
    Fill(400);
    EXPECT_EQ(list->instancedCount(), 4u * 7);  // row tops 0, 120 ... 720 < 800
}

TEST_F(VirtualLists, AnEmptyListHasOnlyItsPaddingAndNothingToShow) {
    list->SetPadding({0, 0, 12, 8});
    Fill(0);
    EXPECT_FLOAT_EQ(content->rect().height, 20);
    EXPECT_EQ(list->instancedCount(), 0u);
    EXPECT_EQ(creates, 0);
    list->ScrollToEnd();
    EXPECT_TRUE(list->IsAtEnd());
    Frame();
    // The first item arrives.
    items.push_back({0, 100});
    list->Append();
    EXPECT_TRUE(list->IsInstanced(0));
    EXPECT_FLOAT_EQ(list->ItemTop(0), 12);
    items.clear();
    list->Remove(0);
    EXPECT_EQ(list->instancedCount(), 0u);
    EXPECT_FLOAT_EQ(content->rect().height, 20);
}

TEST_F(VirtualLists, IndexesOutsideTheListAreLoggedOnceAndIgnored) {
    Fill(10);
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    std::vector<Case> cases = {
        {"MarkChanged", [&] { list->MarkChanged(10); }},
        {"Remove", [&] { list->Remove(9, 2); }},
        {"Remove", [&] { list->Remove(10); }},
        {"Insert", [&] { list->Insert(11); }},
        {"Move", [&] { list->Move(0, 10); }},
        {"Move", [&] { list->Move(10, 0); }},
        {"ScrollToItem", [&] { list->ScrollToItem(42); }},
        {"ItemObject", [&] { EXPECT_EQ(list->ItemObject(10), nullptr); }},
        {"IsInstanced", [&] { EXPECT_FALSE(list->IsInstanced(size_t(-1))); }},
        {"ItemHeight", [&] { EXPECT_EQ(list->ItemHeight(10), 0); }},
        {"columns", [&] { list->SetColumns(0); }},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.call();
        Frame();
        EXPECT_EQ(log.lines.size(), 1u) << c.name << "\n" << log.Joined();
        EXPECT_TRUE(log.Contains(c.name)) << log.Joined();
        EXPECT_EQ(list->itemCount(), 10u);
        EXPECT_FLOAT_EQ(content->rect().height, 1000);
        EXPECT_FLOAT_EQ(Offset(), 0);
        ExpectWindowConsistent();
    }
}

TEST_F(VirtualLists, ChangesFromInsideTheListsCallbacksAreLoggedAndIgnored) {
    Fill(20);
    VirtualListSource s = Source();
    auto bind = s.bind;
    s.bind = [&](GameObject* o, size_t i) {
        bind(o, i);
        if (i == 5) list->Remove(0);
    };
    LogCapture log;
    list->SetSource(s);
    EXPECT_EQ(log.Count("from inside"), 1) << log.Joined();
    EXPECT_EQ(list->itemCount(), 20u);
    ExpectWindowConsistent();
}

TEST_F(VirtualLists, AListWithoutAScrollViewSaysSoOnceAndShowsNothing) {
    LogCapture log;
    GameObject* lone = Add("Lone", nullptr);
    auto* orphan = lone->AddComponent<VirtualList>();
    VirtualListSource s;
    s.bind = [](GameObject*, size_t) {};
    orphan->SetSource(s);
    orphan->SetItemCount(5);
    Frame();
    Frame();
    EXPECT_EQ(log.Count("no scroll view"), 1) << log.Joined();
    EXPECT_EQ(orphan->instancedCount(), 0u);
}

TEST_F(VirtualLists, TextBubblesAreMeasuredAsTheLayoutWillSizeThem) {
    // Chat bubbles: a body grown by a fitter around its wrapped label.
    std::vector<std::string> texts = {"你好", "今天下班早吗？我在路上了，晚上一起吃饭吧", "OK"};
    for (int i = 0; i < 3; ++i)
        texts.push_back(texts[static_cast<size_t>(i)] + texts[static_cast<size_t>(i)]);
    VirtualListSource s;
    s.create = [this](int, GameObject* parent) {
        GameObject* bubble = world.CreateGameObject("Bubble", parent);
        auto* layout = bubble->AddComponent<VerticalLayoutGroup>();
        layout->SetPadding({20, 20, 14, 14});
        layout->SetChildControlWidth(true);
        layout->SetChildControlHeight(true);
        bubble->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
        world.CreateGameObject("Label", bubble)->AddComponent<Text>()->SetFontSize(28);
        return bubble;
    };
    s.bind = [&](GameObject* bubble, size_t i) {
        bubble->GetComponentInChildren<Text>()->SetText(texts.at(i));
    };
    list->SetSource(s);
    list->SetRowSpacing(16);
    list->SetItemCount(texts.size());
    Frame();
    auto expectLaidOutAsMeasured = [&] {
        for (size_t i = 0; i < texts.size(); ++i) {
            GameObject* o = list->ItemObject(i);
            ASSERT_NE(o, nullptr);
            EXPECT_GT(list->ItemHeight(i), 28) << i;
            EXPECT_FLOAT_EQ(o->rectTransform()->rect().height, list->ItemHeight(i)) << i;
            if (i > 0) {
                EXPECT_FLOAT_EQ(list->ItemTop(i),
                                list->ItemTop(i - 1) + list->ItemHeight(i - 1) + 16);
            }
        }
    };
    expectLaidOutAsMeasured();
    // A wrapped line is taller than a short one.
    EXPECT_GT(list->ItemHeight(1), list->ItemHeight(0));
    // A bubble whose text grows is measured again and the ones below move down.
    float before = list->ItemHeight(0);
    texts[0] = texts[1] + texts[1];
    list->MarkChanged(0);
    Frame();
    EXPECT_GT(list->ItemHeight(0), before);
    expectLaidOutAsMeasured();
    // A text changed straight on the object (a typing indicator replaced by the message): the
    // bubble's fitter resizes it in the layout phase, and the list takes that height.
    Text* label = list->ItemObject(2)->GetComponentInChildren<Text>();
    texts[2] = texts[1];
    label->SetText(texts[2]);
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(list->ItemHeight(2), list->ItemHeight(1));
    expectLaidOutAsMeasured();
}

TEST_F(VirtualLists, ATemplateSetsUpTheListAndItsItemsAndCodeOnlyBindsData) {
    RegisterUiComponents();
    AssetsTest::TempContent files;
    files.Write("UI/Cell.prefab", R"({"components": [{"type": "Image"}]})");
    files.Write("UI/Album.prefab", R"({
        "rect": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                 "anchoredPosition": [100, 200], "sizeDelta": [400, 600]},
        "components": [
            {"type": "Image"}, {"type": "RectMask"},
            {"type": "ScrollRect", "properties": {"content": "Content:RectTransform",
                                                  "horizontal": false}},
            {"type": "VirtualList", "properties": {"columns": 4, "rowSpacing": 10,
                                                   "fixedItemHeight": 90,
                                                   "itemTemplate": "UI/Cell"}}],
        "children": [{"name": "Content", "rect": {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                                  "pivot": [0.5, 1], "sizeDelta": [0, 0]}}]
    })");
    LogCapture log;
    GameObject* album = Templates::Instantiate("UI/Album", root());
    ASSERT_NE(album, nullptr);
    auto* grid = album->GetComponent<VirtualList>();
    ASSERT_NE(grid, nullptr);
    VirtualListSource s;
    s.bind = [](GameObject* cell, size_t i) { cell->SetName("Picture" + std::to_string(i)); };
    grid->SetSource(s);
    grid->SetItemCount(30);
    Frame();
    EXPECT_TRUE(log.lines.empty()) << log.Joined();
    EXPECT_EQ(grid->columns(), 4);
    // 8 rows of 90 with 10 between; rows starting above 800 are instanced.
    EXPECT_FLOAT_EQ(album->Find("Content")->rectTransform()->rect().height, 8 * 90 + 7 * 10);
    EXPECT_EQ(grid->instancedCount(), 30u);
    GameObject* cell = grid->ItemObject(6);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->name(), "Picture6");
    EXPECT_NE(cell->GetComponent<Image>(), nullptr);
    EXPECT_FLOAT_EQ(cell->rectTransform()->anchoredPosition().x, 200);
    EXPECT_FLOAT_EQ(cell->rectTransform()->anchoredPosition().y, -100);
}

}  // namespace
