// The UI does work only for what changed: an idle frame lays nothing out and keeps the draw
// list; a change lays out its own tree and measures only what it touched; what is laid out by
// change ends up exactly where a layout from scratch puts it; culled graphics are not hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

using namespace Engine;
using namespace UiTest;

namespace {

// A fitted list (the content of a chat) of bubbles, each an image around a text.
struct ChatList {
    GameObject* content = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<GameObject*> bubbles;
    // Runs parallel to bubbles: texts[i] is the label inside bubbles[i]. Destroying a bubble takes
    // nothing out of either vector, so its entries must not be used afterwards.
    std::vector<Text*> texts;
};

class ChangeDriven : public UiTestBase {
protected:
    ChatList MakeList(const std::string& name, float x, int bubbles) {
        ChatList list;
        // Anchor and pivot sit at the top left, so the column keeps its top edge and grows
        // downwards. The height starts at 0 because the fitter added below sets it from the
        // content.
        list.content = Add(name, nullptr, {{0, 1}, {0, 1}, {0, 1}, {x, -10}, {340, 0}});
        list.group = list.content->AddComponent<VerticalLayoutGroup>();
        list.group->SetPadding({10, 10, 10, 10});
        list.group->SetSpacing(8);
        // The column sets the bubbles' heights but not their widths. The width is left to the
        // fitter on each bubble, so one long message widens its own bubble and not its neighbours.
        list.group->SetChildControlHeight(true);
        list.group->SetChildForceExpandHeight(false);
        list.group->SetChildForceExpandWidth(false);
        list.content->AddComponent<ContentSizeFitter>()->SetVerticalFit(FitMode::PreferredSize);
        for (int i = 0; i < bubbles; ++i)
            AddBubble(list, "消息 " + std::to_string(i));
        return list;
    }

    void AddBubble(ChatList& list, const std::string& message) {
        GameObject* bubble = Add("Bubble", list.content);
        bubble->AddComponent<Image>();
        auto* layout = bubble->AddComponent<VerticalLayoutGroup>();
        layout->SetPadding({12, 12, 6, 6});
        layout->SetChildControlWidth(true);
        layout->SetChildControlHeight(true);
        // Horizontal only: the height of a bubble belongs to the column, and two writers of the
        // same size would work against each other.
        bubble->AddComponent<ContentSizeFitter>()->SetHorizontalFit(FitMode::PreferredSize);
        GameObject* label = Add("Label", bubble);
        Text* text = label->AddComponent<Text>();
        text->SetFontSize(24);
        text->SetText(message);
        list.bubbles.push_back(bubble);
        list.texts.push_back(text);
    }

    // Every rect below `node` (itself included), in tree order.
    static void Rects(GameObject* node, std::vector<Rect>& out) {
        // A parent comes before its children and inactive subtrees are left out. Two walks can
        // therefore be compared index by index as long as the tree does not change between them.
        out.push_back(node->rectTransform()->WorldRect());
        for (auto& c : node->children())
            if (c->activeSelf()) Rects(c.get(), out);
    }

    // Run after building a tree, so that baselines are taken once the layout of the new objects is
    // done. The idle test expects the frame after these two to lay nothing out.
    void Settle() {
        Frame();
        Frame();
    }
    const CanvasFrameStats& stats() { return canvases().stats(); }
};

TEST_F(ChangeDriven, AnIdleFrameLaysNothingOutAndKeepsTheDrawList) {
    RecordingRenderer renderer;
    canvases().SetRenderer(&renderer);
    ChatList list = MakeList("List", 10, 20);
    Settle();
    // This counter keeps running from frame to frame, so it is compared with a copy taken here.
    // The layout counters describe the last frame alone, which is why they can be checked against
    // 0 after earlier frames did work.
    size_t builds = stats().drawListBuilds;
    Frame();
    EXPECT_EQ(stats().layoutNodes, 0u);
    EXPECT_EQ(stats().layoutRebuilds, 0u);
    EXPECT_EQ(stats().layoutMeasured, 0u);
    EXPECT_EQ(stats().drawListBuilds, builds);
    EXPECT_GT(stats().drawn, 20u) << "idle frames still draw";

    // A colour is read when drawing: the list stays, the new colour shows.
    list.bubbles[3]->GetComponent<Image>()->SetColor(Color::FromRGBA8(10, 20, 30));
    Frame();
    EXPECT_EQ(stats().drawListBuilds, builds);
    EXPECT_EQ(stats().layoutNodes, 0u);
    bool seen = false;
    // The fill is found by its red and blue parts. They differ (10 and 30), so a fill with the two
    // swapped would not pass for it.
    for (const auto& op : renderer.Of("fill"))
        seen = seen || (op.color.r == Color::FromRGBA8(10, 20, 30).r &&
                        op.color.b == Color::FromRGBA8(10, 20, 30).b);
    EXPECT_TRUE(seen);

    // A move places graphics elsewhere: the list is made again, once.
    list.content->rectTransform()->SetAnchoredPosition({10, 40});
    Frame();
    EXPECT_EQ(stats().drawListBuilds, builds + 1);
    Frame();
    EXPECT_EQ(stats().drawListBuilds, builds + 1);
    // The renderer is a local that dies with this body while the canvases live on in the fixture,
    // so it is unhooked first.
    canvases().SetRenderer(nullptr);
}

TEST_F(ChangeDriven, AChangedTextLaysOutOnlyItsTreeAndMeasuresOnlyItsBranch) {
    ChatList a = MakeList("A", 10, 30);
    ChatList b = MakeList("B", 400, 30);
    Settle();
    // Copied before the change, to show that growing a text in list A leaves list B where it was.
    const Rect bBefore = b.content->rectTransform()->WorldRect();

    a.texts[12]->SetText("这一条消息变长了很多很多很多，它的气泡也跟着变宽");
    Frame();
    EXPECT_EQ(stats().layoutRebuilds, 1u) << "list B was not laid out";
    // The label, its bubble and the list, along each axis; none of the other 29 bubbles.
    EXPECT_LE(stats().layoutMeasured, 8u);
    // Three nodes along two axes make 6, the least that can give the right answer; the upper bound
    // of 8 leaves two to spare.
    EXPECT_GE(stats().layoutMeasured, 6u);
    // Each list has 61 nodes: the content, 30 bubbles and 30 labels. Fewer than 40 visits
    // therefore rules out a full walk even of list A, not just a visit to B.
    EXPECT_LT(stats().layoutNodes, 30u + 10u) << "B's subtree is not visited";
    EXPECT_EQ(b.content->rectTransform()->WorldRect(), bBefore);

    // Appending measures the new bubble and the list, not the bubbles already there.
    AddBubble(a, "新的一条");
    Frame();
    EXPECT_EQ(stats().layoutRebuilds, 1u);
    EXPECT_LE(stats().layoutMeasured, 10u);
}

// Laid out by change, the tree ends up exactly where a full layout from scratch puts it. A case
// with a second change makes it after a frame laid out the first.
struct ChangeCase {
    const char* name;
    // The functions take the base fixture because IncrementalLayout, which uses this type as its
    // parameter, is declared after it. Fixture() casts back where a case needs more.
    std::function<void(ChatList&, ChangeDriven&)> change;
    // Left empty by cases with one step. An empty std::function tests false, and the test body
    // checks for that before calling it.
    std::function<void(ChatList&, ChangeDriven&)> then = nullptr;
};

// The using declarations make these members public here, so that the case lambdas, which are not
// members of the fixture, can call them. WithParamInterface adds the parameter alone, since the
// base is already a test fixture.
class IncrementalLayout : public ChangeDriven, public ::testing::WithParamInterface<ChangeCase> {
public:
    using ChangeDriven::AddBubble;
    using UiTestBase::Add;
    using UiTestBase::world;
};

IncrementalLayout& Fixture(ChangeDriven& t) {
    // The cast is unchecked. It holds because the cases are run from the IncrementalLayout test
    // body, which passes *this; handing in a plain ChangeDriven would be undefined behaviour.
    return static_cast<IncrementalLayout&>(t);
}

// The column stops fitting its content: it is 3000 high and shares the free space.
void ExpandIntoFreeSpace(ChatList& l, ChangeDriven&) {
    // With the fitter on, the height would go back to what the content needs and the 3000 set
    // below would not last.
    l.content->GetComponent<ContentSizeFitter>()->SetEnabled(false);
    l.group->SetChildForceExpandHeight(true);
    l.content->rectTransform()->SetSizeDelta({340, 3000});
}

TEST_P(IncrementalLayout, MatchesALayoutFromScratch) {
    ChatList list = MakeList("List", 10, 12);
    Settle();
    GetParam().change(list, *this);
    Frame();
    if (GetParam().then) {
        GetParam().then(list, *this);
        Frame();
    }
    // Taken before the forced rebuild, which writes the same rects. Read afterwards, the layout
    // from scratch would be compared with itself.
    std::vector<Rect> incremental;
    Rects(list.content, incremental);

    LayoutRebuilder::ForceRebuildLayoutImmediate(list.content->rectTransform());
    std::vector<Rect> full;
    Rects(list.content, full);
    // Stops the test on a mismatch, because the loop below uses one index for both vectors.
    ASSERT_EQ(incremental.size(), full.size());
    for (size_t i = 0; i < full.size(); ++i) {
        EXPECT_NEAR(incremental[i].x, full[i].x, 1e-3) << "node " << i;
        EXPECT_NEAR(incremental[i].y, full[i].y, 1e-3) << "node " << i;
        EXPECT_NEAR(incremental[i].width, full[i].width, 1e-3) << "node " << i;
        EXPECT_NEAR(incremental[i].height, full[i].height, 1e-3) << "node " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, IncrementalLayout,
    ::
        testing::Values(ChangeCase{"TextGrows",
                                   [](ChatList& l, ChangeDriven&) {
                                       // Three lines make bubble 4 taller, so bubbles 5 to 11 have
                                       // to move down although nothing in them changed.
                                       l.texts[4]->SetText(
                                           "一条很长很长的消息\n还有第二行\n和第三行");
                                   }},
                        ChangeCase{"FontSize",
                                   [](ChatList& l, ChangeDriven&) { l.texts[0]->SetFontSize(40); }},
                        ChangeCase{"Appended",
                                   [](ChatList& l, ChangeDriven& t) {
                                       static_cast<IncrementalLayout&>(t).AddBubble(l, "追加");
                                   }},
                        ChangeCase{
                            "Deactivated",
                            [](ChatList& l, ChangeDriven&) { l.bubbles[5]->SetActive(false); }},
                        ChangeCase{
                            "Reordered",
                            [](ChatList& l, ChangeDriven&) { l.bubbles[0]->SetAsLastSibling(); }},
                        ChangeCase{"Spacing",
                                   [](ChatList& l, ChangeDriven&) { l.group->SetSpacing(-4); }},
                        ChangeCase{"IgnoredByLayout",
                                   [](ChatList& l, ChangeDriven&) {
                                       // The bubble stays active, so Rects still records it; the
                                       // others must close the gap that it leaves in the column.
                                       l.bubbles[2]->AddComponent<LayoutElement>()->SetIgnoreLayout(
                                           true);
                                   }},
                        ChangeCase{"PreferredHeightSet",
                                   [](ChatList& l, ChangeDriven&) {
                                       // The label now has two sources for its preferred height,
                                       // the Text and this element. Adding the element has to mark
                                       // the label for layout just as a changed text does.
                                       auto* e =
                                           l.texts[7]->gameObject()->AddComponent<LayoutElement>();
                                       e->SetPreferredHeight(90);
                                   }},
                        ChangeCase{
                            "GroupDisabled",
                            [](ChatList& l, ChangeDriven&) {
                                l.bubbles[3]->GetComponent<VerticalLayoutGroup>()->SetEnabled(
                                    false);
                            }},
                        ChangeCase{"LabelResizedByHand",
                                   [](ChatList& l, ChangeDriven&) {
                                       // Both sizes written here are driven ones: the width by the
                                       // bubble's fitter, the height by the column. The next
                                       // layout has to replace 50 by 300 although no content
                                       // changed.
                                       l.bubbles[1]->rectTransform()->SetSizeDelta({50, 300});
                                   }},
                        // Children listed with work (a text just changed) that then go away or
                        // move.
                        ChangeCase{"ListedChildDestroyed",
                                   [](ChatList& l, ChangeDriven& t) {
                                       // The new text lists the bubble as having work, and
                                       // Destroy() leaves the object pending. The frame meets a
                                       // listed child that is on its way out.
                                       l.texts[3]->SetText("改了\n又删了");
                                       Fixture(t).world.Destroy(l.bubbles[3]);
                                   }},
                        ChangeCase{"ListedChildDestroyedAtOnce",
                                   [](ChatList& l, ChangeDriven& t) {
                                       l.texts[3]->SetText("改了\n又删了");
                                       // Here the object is gone before the frame begins, so what
                                       // was listed for it must not be followed any more.
                                       Fixture(t).world.DestroyImmediate(l.bubbles[3]);
                                   }},
                        ChangeCase{
                            "ListedChildMovedIntoAnotherBubble",
                            [](ChatList& l, ChangeDriven&) {
                                l.texts[4]->SetText("搬走的\n消息");
                                // The bubble becomes a child of another bubble's layout group
                                // while its own work is still waiting. The second step changes its
                                // text again, and that change has to reach the column through the
                                // new parent, bubble 0.
                                l.bubbles[4]->SetParent(l.bubbles[0]);
                            },
                            [](ChatList& l, ChangeDriven&) { l.texts[4]->SetText("搬走后又改"); }},
                        ChangeCase{
                            "ListedChildMovedOut",
                            [](ChatList& l, ChangeDriven&) {
                                l.texts[4]->SetText("搬走的\n消息");
                                // The bubble is out of the column for one whole frame and returns
                                // in the second step. The comparison comes after that, so it
                                // covers both the leaving and the coming back.
                                l.bubbles[4]->SetParent(nullptr);
                            },
                            [](ChatList& l, ChangeDriven&) { l.bubbles[4]->SetParent(l.content); }},
                        ChangeCase{"ListedChildReordered",
                                   [](ChatList& l, ChangeDriven&) {
                                       // Work is listed for 6 and then for 2, and 6 then becomes
                                       // the first sibling. The order of listing and the order in
                                       // the tree are no longer the same, and places must follow
                                       // the tree.
                                       l.texts[6]->SetText("换了位置\n的消息");
                                       l.texts[2]->SetText("也改了");
                                       l.bubbles[6]->SetAsFirstSibling();
                                   }},
                        ChangeCase{"DeactivatedThenReactivated",
                                   [](ChatList& l, ChangeDriven&) {
                                       l.texts[5]->SetText("藏起来\n的消息");
                                       l.bubbles[5]->SetActive(false);
                                   },
                                   [](ChatList& l, ChangeDriven&) {
                                       // The text changes while the bubble is still inactive, and
                                       // it had also changed just before it was hidden. Coming
                                       // back must bring in the latest text, not the size from
                                       // before.
                                       l.texts[5]->SetText("回来了");
                                       l.bubbles[5]->SetActive(true);
                                   }},
                        ChangeCase{
                            "IgnoredThenTakingPartAgain",
                            [](ChatList& l, ChangeDriven&) {
                                l.bubbles[2]->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
                            },
                            [](ChatList& l, ChangeDriven&) {
                                // The bubble's own content is the same as before it was ignored,
                                // so it is the change of taking part that must make room for it
                                // again.
                                l.bubbles[2]->GetComponent<LayoutElement>()->SetIgnoreLayout(false);
                            }},
                        ChangeCase{"Padding",
                                   [](ChatList& l, ChangeDriven&) {
                                       // The top and bottom insets go from 10 and 10 to 30 and 2,
                                       // so the fitted column grows by 12 while every bubble also
                                       // shifts down and sideways.
                                       l.group->SetPadding({20, 4, 30, 2});
                                   }},
                        ChangeCase{"AlignmentWithFreeSpace", ExpandIntoFreeSpace,
                                   [](ChatList& l, ChangeDriven&) {
                                       // Once the free space is no longer shared out, the
                                       // alignment decides where the bubbles stand. Both settings
                                       // change in one frame, so the whole block moves at once.
                                       l.group->SetChildForceExpandHeight(false);
                                       l.group->SetChildAlignment(TextAnchor::LowerRight);
                                   }},
                        // Every child shares the free space: when it changes every child moves.
                        ChangeCase{"FreeSpaceGrows", ExpandIntoFreeSpace,
                                   [](ChatList& l, ChangeDriven&) {
                                       l.content->rectTransform()->SetSizeDelta({340, 3600});
                                   }},
                        ChangeCase{"FreeSpaceShrinksWithAText", ExpandIntoFreeSpace,
                                   [](ChatList& l, ChangeDriven&) {
                                       // The column keeps its height of 3000 here because its
                                       // fitter is off. The taller text takes from the free space,
                                       // so bubbles above it move as well as those below.
                                       l.texts[9]->SetText("很长的\n一条\n消息\n占掉\n空地方");
                                   }},
                        ChangeCase{"FreeSpaceGoes", ExpandIntoFreeSpace,
                                   [](ChatList& l, ChangeDriven&) {
                                       // At 200 nothing is left to share: 11 gaps of 8 and insets
                                       // of 20 take 108, and 12 bubbles with 12 of vertical
                                       // padding each need another 144 before any text.
                                       l.content->rectTransform()->SetSizeDelta({340, 200});
                                   }},
ChangeCase{"FreeSpaceSharedWithAnAppendedBubble", ExpandIntoFreeSpace,
           [](ChatList& l, ChangeDriven& t) { Fixture(t).AddBubble(l, "分一点空地方"); }},
// Appends in the same frame as another change to the children: the other change is not
// mistaken for an append.
ChangeCase{"AppendedWhileAHiddenOneComesBack",
           [](ChatList& l, ChangeDriven&) { l.bubbles[5]->SetActive(false); },
           [](ChatList& l, ChangeDriven& t) {
               // Two children join in one frame and only one of them is at the end. Bubbles 6 to
               // 11 have to move down for bubble 5, which an append alone would not ask of them.
               Fixture(t).AddBubble(l, "追加");
               l.bubbles[5]->SetActive(true);
           }},
ChangeCase{"AppendedThenMovedUp",
           [](ChatList& l, ChangeDriven& t) {
               // AddBubble puts the new one last in both the tree and the vector, so back() finds
               // it. Moving it to index 3 changes the tree only; from then on the vector is not in
               // sibling order.
               Fixture(t).AddBubble(l, "插到前面");
               l.bubbles.back()->SetSiblingIndex(3);
           }},
ChangeCase{"AppendedWhileAnotherIsIgnored",
           [](ChatList& l, ChangeDriven& t) {
               // One bubble joins and one drops out, so the number taking part stays at 12. A
               // count alone cannot tell this from a frame in which nothing changed.
               Fixture(t).AddBubble(l, "追加");
               l.bubbles[2]->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
           }},
ChangeCase{"AppendedWhileAnotherGoes",
           [](ChatList& l, ChangeDriven& t) {
               // The count again ends where it began, this time because a bubble is destroyed.
               // Those after bubble 4 must move up while the new one takes its place at the end.
               Fixture(t).AddBubble(l, "追加");
               Fixture(t).world.Destroy(l.bubbles[4]);
           }},
ChangeCase{"MovedInFromElsewhereAtTheEnd",
           [](ChatList& l, ChangeDriven& t) {
               GameObject* other = Fixture(t).Add("Other", nullptr);
               // This one is made under another parent and then moved, so it arrives at the end of
               // the column by a change of parent rather than by being created there.
               GameObject* b = Fixture(t).Add("Bubble", other, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {0, 40}});
               b->SetParent(l.content);
           }},
ChangeCase{"LastBubbleRemoved",
           [](ChatList& l, ChangeDriven& t) {
               // There is no later sibling to place, so the shorter column is the one trace that
               // the removal leaves.
               Fixture(t).world.DestroyImmediate(l.bubbles.back());
           }},
// A bubble laid out on its own (a screen that needs its height at once): the column
// still sees its new size.
ChangeCase{"BubbleLaidOutOnItsOwn",
           [](ChatList& l, ChangeDriven&) {
               l.texts[3]->SetText("自己先排好\n的一条\n消息");
               // This takes up the bubble's own pending work before the frame starts. If the
               // column relied on finding that work later, it would keep the old height for bubble
               // 3.
               LayoutRebuilder::ForceRebuildLayoutImmediate(l.bubbles[3]->rectTransform());
           }},
ChangeCase{"ControlWidthTurnedOn",
           [](ChatList& l, ChangeDriven&) { l.group->SetChildControlWidth(true); }},
// The column as wide as its widest bubble, which then goes.
ChangeCase{"WidestBubbleRemoved",
           [](ChatList& l, ChangeDriven&) {
               // With this the column's width comes from its widest bubble. When bubble 7 is
               // destroyed in the second step, the width must be found again among the 11 that
               // remain, so a kept maximum is not enough.
               l.content->GetComponent<ContentSizeFitter>()->SetHorizontalFit(
                   FitMode::PreferredSize);
               l.texts[7]->SetText("一条特别特别长的消息");
           },
           [](ChatList& l, ChangeDriven& t) { Fixture(t).world.DestroyImmediate(l.bubbles[7]); }},
                        // A panel outside the layout stretched over the column follows its size,
                        // and lays out its own text when the column grows.
                        ChangeCase{"StretchedChildFollowsTheColumn",
                                   [](ChatList& l, ChangeDriven& t) {
                                       GameObject* panel =
                                           Fixture(t).Add("Panel", l.content,
                                                          {{0, 0}, {1, 1}, {0.5f, 0.5f}, {}, {}});
                                       // Taken out of the column's layout, the panel gets its size
                                       // from its anchors alone, which span the whole column.
                                       panel->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
                                       auto* group = panel->AddComponent<VerticalLayoutGroup>();
                                       group->SetChildControlWidth(true);
                                       group->SetChildControlHeight(true);
                                       GameObject* label = Fixture(t).Add("Label", panel);
                                       label->AddComponent<Text>()->SetText("盖在上面");
                                       // Flexible height makes the label take up the panel's spare
                                       // height, so its rect depends on the column's size and not
                                       // just on its own text.
                                       label->AddComponent<LayoutElement>()->SetFlexibleHeight(1);
                                   },
                                   [](ChatList& l, ChangeDriven& t) {
                                       // Nothing inside the panel changes in this step. Its group
                                       // must still run again, because the column grew and the
                                       // anchors made the panel taller.
                                       Fixture(t).AddBubble(l, "让它变高");
                                   }}),
    [](const auto& info) { return std::string(info.param.name); });

// A long column grown the way a chat grows it: each step is laid out by change, then compared
// with a layout of the whole column from scratch; appends and the last bubble's growth must not
// visit the bubbles above.
TEST_F(ChangeDriven, ALongColumnGrownStepByStepMatchesALayoutFromScratch) {
    // 300 bubbles make 601 nodes with the labels and the content, far above the bound of 20 that
    // is checked for changes at the end.
    ChatList list = MakeList("List", 10, 300);
    Settle();
    struct Step {
        const char* name;
        std::function<void(ChatList&)> change;
        // False for changes higher up: when the first bubble grows or a middle one is hidden,
        // those below it have to move, so no small bound can hold.
        bool visitsOnlyTheEnd;
    };
    // The steps run in this order on the same list, and each one starts from what the last one
    // left. The final append therefore also shows that a hidden bubble in the middle does not
    // bring back a walk over the whole column.
    const Step steps[] = {
        {"Append", [this](ChatList& l) { AddBubble(l, "新的一条"); }, true},
        {"AppendTwo",
         [this](ChatList& l) {
             AddBubble(l, "一");
             AddBubble(l, "二\n三");
         },
         true},
        {"LastGrows", [](ChatList& l) { l.texts.back()->SetText("长一点的消息\n第二行\n第三行"); },
         true},
        {"LastShrinks", [](ChatList& l) { l.texts.back()->SetText("短"); }, true},
        {"FirstGrows", [](ChatList& l) { l.texts[0]->SetText("第一条\n变长了"); }, false},
        {"MiddleHidden", [](ChatList& l) { l.bubbles[150]->SetActive(false); }, false},
        {"AppendAfterAll", [this](ChatList& l) { AddBubble(l, "最后"); }, true},
    };
    for (const Step& step : steps) {
        step.change(list);
        Frame();
        // Read straight after the frame, before the forced rebuild below does its own layout of
        // the whole column.
        if (step.visitsOnlyTheEnd) {
            EXPECT_LT(stats().layoutNodes, 20u) << step.name;
        }
        std::vector<Rect> incremental;
        Rects(list.content, incremental);
        // Besides giving the expected rects, this leaves the column laid out from scratch, so an
        // error in one step is not carried into the next.
        LayoutRebuilder::ForceRebuildLayoutImmediate(list.content->rectTransform());
        std::vector<Rect> full;
        Rects(list.content, full);
        ASSERT_EQ(incremental.size(), full.size()) << step.name;
        for (size_t i = 0; i < full.size(); ++i) {
            // ASSERT stops at the first wrong node. In a column, one wrong height would otherwise
            // be reported again for hundreds of nodes below it.
            ASSERT_NEAR(incremental[i].y, full[i].y, 1e-3) << step.name << " node " << i;
            ASSERT_NEAR(incremental[i].height, full[i].height, 1e-3) << step.name << " node " << i;
            ASSERT_NEAR(incremental[i].x, full[i].x, 1e-3) << step.name << " node " << i;
            ASSERT_NEAR(incremental[i].width, full[i].width, 1e-3) << step.name << " node " << i;
        }
    }
    // The column ends below its last bubble by the bottom inset.
    Rect column = list.content->rectTransform()->WorldRect();
    Rect last = list.bubbles.back()->rectTransform()->WorldRect();
    // A rect's y is its lower edge and y grows upwards, so the difference is the space under the
    // last bubble: the bottom inset of 10 from MakeList.
    EXPECT_NEAR(last.y - column.y, 10, 1e-3);
}

// Appending to a long column does work for the new bubble and the column, not for the bubbles
// already there.
TEST_F(ChangeDriven, AppendingToALongColumnVisitsMeasuresAndPlacesAHandfulOfNodes) {
    // With 1000 bubbles the tree has 2001 nodes, so any pass over the siblings would break the
    // bounds of 12 by far.
    ChatList list = MakeList("List", 10, 1000);
    Settle();
    // From the second round on, the bubble before the new one was itself appended. The small
    // counts must hold on what an append leaves behind, not just after a full layout.
    for (int round = 0; round < 3; ++round) {
        AddBubble(list, "又一条");
        Frame();
        EXPECT_EQ(stats().layoutRebuilds, 1u);
        EXPECT_LT(stats().layoutNodes, 12u);
        EXPECT_LT(stats().layoutMeasured, 12u);
        EXPECT_LT(stats().layoutPlaced, 12u);
    }
}

// A chat column that shares its free space among bubbles keeping their own heights: when the
// free space changes every bubble moves, and the column writes none of them until a bubble's
// rect is read. Whatever reads, moves or drops a bubble then finds it where a layout from
// scratch puts it.
class SharedFreeSpace : public ChangeDriven {
protected:
    void SetUp() override {
        column = Add("Column", nullptr, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {340, 2000}});
        group = column->AddComponent<VerticalLayoutGroup>();
        group->SetPadding({0, 0, 20, 0});
        group->SetChildControlWidth(true);
        // The bubbles keep their own height of 30 while force-expand spreads them out. A change of
        // free space then moves them without resizing them, which is the case where writing their
        // places can be put off.
        group->SetChildControlHeight(false);
        group->SetChildForceExpandHeight(true);
        for (int i = 0; i < 40; ++i)
            bubbles.push_back(Add("Bubble", column, {{0, 1}, {0, 1}, {0.5f, 1}, {0, 0}, {0, 30}}));
        Settle();
    }
    void SetFree(float height) {
        // The argument is the height of the whole column. At 2600, 40 bubbles of 30 and the top
        // inset of 20 leave 1380 to share.
        column->rectTransform()->SetSizeDelta({340, height});
        Frame();
    }
    // The y of every bubble as placed now, and as a layout from scratch places it.
    std::vector<float> Ys() {
        // Reading is not neutral here: asking a bubble for its position makes a place that was put
        // off get written.
        std::vector<float> ys;
        for (GameObject* b : bubbles)
            ys.push_back(b->rectTransform()->anchoredPosition().y);
        return ys;
    }
    std::vector<float> FromScratch() {
        // Writes every place, so a caller must take the positions it wants to compare before
        // calling this.
        LayoutRebuilder::ForceRebuildLayoutImmediate(column->rectTransform());
        return Ys();
    }
    GameObject* column = nullptr;
    VerticalLayoutGroup* group = nullptr;
    std::vector<GameObject*> bubbles;
};

TEST_F(SharedFreeSpace, AColumnMovedByItsFreeSpaceWritesNoBubbleAndReadsMatchALayoutFromScratch) {
    // The version is looked at instead of the position, because reading the position would cause
    // the very write that must not have happened.
    const uint64_t version = bubbles[30]->rectTransform()->version();
    SetFree(2600);
    EXPECT_EQ(bubbles[30]->rectTransform()->version(), version) << "nothing was written";
    // 3000 and 2500 leave space to share; 1000 does not, since 40 bubbles of 30 already need 1200.
    // The column thus goes out of the shared state and back into it.
    for (float height : {3000.0f, 1000.0f, 2500.0f}) {
        SetFree(height);
        if (height == 1000.0f) {  // an append while the others wait
            bubbles.push_back(Add("Bubble", column, {{0, 1}, {0, 1}, {0.5f, 1}, {0, 0}, {0, 45}}));
            Frame();
        }
        std::vector<float> placed = Ys();
        ASSERT_EQ(placed, FromScratch()) << "column " << height;
    }
}

TEST_F(SharedFreeSpace, TheDrawnColumnFollowsPlacesThatWereNotWritten) {
    RecordingRenderer renderer;
    canvases().SetRenderer(&renderer);
    bubbles[5]->AddComponent<Image>();
    Frame();
    // A new start moves every bubble and resizes nothing.
    const size_t builds = stats().drawListBuilds;
    group->SetPadding({0, 0, 60, 0});
    Frame();
    EXPECT_EQ(stats().drawListBuilds, builds + 1);
    ASSERT_FALSE(renderer.Of("fill").empty());
    // Kept as a copy because the forced rebuild below writes the places. The frame after it must
    // draw the bubble at the same y, so the put-off place was already the right one.
    const PixelRect drawn = renderer.Of("fill").back().rect;
    LayoutRebuilder::ForceRebuildLayoutImmediate(column->rectTransform());
    Frame();
    EXPECT_EQ(renderer.Of("fill").back().rect.y, drawn.y);
    canvases().SetRenderer(nullptr);
}

TEST_F(SharedFreeSpace, ABubbleThatLeavesWhileItsPlaceIsPutOffKeepsThePlaceItWasGiven) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> leave;
    };
    const Case cases[] = {
        {"moved to another parent",
         [this](GameObject* b) { b->SetParent(Add("Elsewhere", nullptr)); }},
        {"deactivated", [](GameObject* b) { b->SetActive(false); }},
        {"its group disabled", [this](GameObject*) { group->SetEnabled(false); }},
        {"its group destroyed", [this](GameObject*) { world.Destroy(group); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a new column, since the one before may have disabled or destroyed
        // its group. The pointers in bubbles die with the column, so the vector is emptied before
        // SetUp() fills it again.
        world.DestroyImmediate(column);
        bubbles.clear();
        SetUp();
        GameObject* b = bubbles[20];
        SetFree(2600);
        const float expected = FromScratch()[20];
        // Written at another free space, then moved back without being written.
        SetFree(2000);
        // The forced rebuild leaves the position for 2000 written in the bubble. It must differ
        // from the expected one, or a place lost on leaving would go unnoticed.
        ASSERT_NE(FromScratch()[20], expected);
        // From here until the final check nothing reads the bubble's position. A read would write
        // the place and hide whether leaving does so.
        SetFree(2600);
        c.leave(b);
        // Two frames give a pending destroy time to finish and a column without its bubble or
        // group time to lay out again, neither of which may move the bubble.
        Frame();
        Frame();
        EXPECT_EQ(b->rectTransform()->anchoredPosition().y, expected);
    }
    // A bubble moved away with nothing put off no longer answers to its old column.
    GameObject* b = bubbles[10];
    const float y = b->rectTransform()->anchoredPosition().y;
    b->SetParent(Add("Elsewhere", nullptr));
    // The bubble now lives under another parent and outlasts the column. If it still named the old
    // group as its placer, the reads below would go to a destroyed object.
    world.DestroyImmediate(column);
    EXPECT_EQ(b->rectTransform()->placer(), nullptr);
    EXPECT_EQ(b->rectTransform()->anchoredPosition().y, y);
}

TEST_F(SharedFreeSpace, DestroyingBubblesWhosePlacesArePutOffLeavesTheRestInPlace) {
    SetFree(2600);
    // One bubble is left pending and one goes at once, both while their places are still put off,
    // so the column meets both kinds of removal in the same frame.
    world.Destroy(bubbles[3]);
    world.DestroyImmediate(bubbles[7]);
    // The higher index is erased first so that index 3 still names the same bubble. Both must go
    // before Ys(), which reads every entry.
    bubbles.erase(bubbles.begin() + 7);
    bubbles.erase(bubbles.begin() + 3);
    Frame();
    SetFree(2400);
    std::vector<float> placed = Ys();
    EXPECT_EQ(placed, FromScratch());
}

TEST_F(ChangeDriven, ARemovedBubbleGivesUpItsPlace) {
    ChatList list = MakeList("List", 10, 5);
    Settle();
    float height = list.content->rectTransform()->rect().height;
    float bubble = list.bubbles[2]->rectTransform()->rect().height;
    world.Destroy(list.bubbles[2]);
    Frame();
    Frame();
    // One gap goes with the bubble: five bubbles have four gaps of 8, four bubbles have three. The
    // insets stay as they were.
    EXPECT_NEAR(list.content->rectTransform()->rect().height, height - bubble - 8, 1e-3);
}

TEST_F(ChangeDriven, GraphicsOutsideTheViewOrAClipAreNeitherListedNorHit) {
    // The mask covers x 100 to 400 and y 300 to 600. Inside starts at (110, 310); Clipped starts
    // at (110, 700), above the upper edge of the mask but still on the canvas.
    GameObject* view = Add("View", nullptr, At(100, 300, 300, 300));
    view->AddComponent<RectMask>();
    GameObject* inside = Add("Inside", view, {{0, 0}, {0, 0}, {0, 0}, {10, 10}, {100, 100}});
    inside->AddComponent<Image>();
    GameObject* clipped = Add("Clipped", view, {{0, 0}, {0, 0}, {0, 0}, {10, 400}, {100, 100}});
    clipped->AddComponent<Image>();
    GameObject* offscreen = Add("Offscreen", nullptr, At(-400, 300, 100, 100));
    offscreen->AddComponent<Image>();
    Frame();

    auto listed = [&](GameObject* o) {
        // The draw list is asked for on every call instead of being kept from the last frame, so a
        // move shows up without a Frame() in between.
        for (const DrawItem& item : canvases().BuildDrawList())
            if (item.object == o) return true;
        return false;
    };
    EXPECT_TRUE(listed(inside));
    EXPECT_FALSE(listed(clipped));
    EXPECT_FALSE(listed(offscreen));
    EXPECT_EQ(events().RaycastCanvas({150, 350}), inside);
    EXPECT_EQ(events().RaycastCanvas({150, 750}), nullptr) << "the clipped image is not hit";

    // Scrolled into the mask, it is listed and hit.
    clipped->rectTransform()->SetAnchoredPosition({150, 150});
    EXPECT_TRUE(listed(clipped));
    // Clipped now spans x 250 to 350 and y 450 to 550, so (300, 500) is its middle and lies within
    // the mask.
    EXPECT_EQ(events().RaycastCanvas({300, 500}), clipped);
}

TEST_F(ChangeDriven, DisablingOrDestroyingAGraphicTakesItOutOfHitTestsAtOnce) {
    GameObject* back = Add("Back", nullptr, At(0, 0, 400, 400));
    back->AddComponent<Image>();
    // Added after Back and covering the same corner, so it is the one hit at (50, 50) for as long
    // as it can be hit.
    GameObject* front = Add("Front", nullptr, At(0, 0, 200, 200));
    Image* image = front->AddComponent<Image>();
    Frame();
    EXPECT_EQ(events().RaycastCanvas({50, 50}), front);
    // No frame runs between these changes and the hit tests that follow them. A hit test must
    // notice by itself that a graphic has gone or come back.
    image->SetEnabled(false);
    EXPECT_EQ(events().RaycastCanvas({50, 50}), back);
    image->SetEnabled(true);
    EXPECT_EQ(events().RaycastCanvas({50, 50}), front);
    world.Destroy(front);
    EXPECT_EQ(events().RaycastCanvas({50, 50}), back) << "already while its destroy is pending";
}

}  // namespace

namespace {

// Shared by both kinds of probe, which append their id in the order they are called. The press
// lambdas clear it first, so one press does not show up in the next result.
std::vector<std::string> g_gui;

class GuiProbe : public UIBehaviour, public IGuiEventHandler {
public:
    explicit GuiProbe(std::string id) : id_(std::move(id)) {}
    void OnGUI(const GuiEvent& e) override {
        // Other events are passed over, so the key going up adds nothing and one press gives one
        // entry for each handler.
        if (e.type == GuiEventType::KeyDown) g_gui.push_back(id_);
    }

private:
    std::string id_;
};

TEST_F(ChangeDriven, GuiHandlersGetTheStreamInTreeOrderOnlyWhileEnabled) {
    GameObject* first = Add("First", nullptr);
    GameObject* second = Add("Second", nullptr);
    GuiProbe* a = first->AddComponent<GuiProbe>("a");
    second->AddComponent<GuiProbe>("b");
    // Made last but expected before "b": the order comes from the tree, parent before child and
    // then the next sibling, not from the time of creation.
    Add("Child", first)->AddComponent<GuiProbe>("a.child");
    // Both halves of the press are injected before the frame that delivers them, so handlers are
    // told during Frame() and not by InjectKey().
    auto press = [&] {
        g_gui.clear();
        events().InjectKey(KeyCode::Space, true);
        events().InjectKey(KeyCode::Space, false);
        Frame();
        return g_gui;
    };
    EXPECT_EQ(press(), (std::vector<std::string>{"a", "a.child", "b"}));
    // Disabling the component silences that handler alone and its child still hears the key.
    // Deactivating the object, as done below, silences the whole subtree.
    a->SetEnabled(false);
    EXPECT_EQ(press(), (std::vector<std::string>{"a.child", "b"}));
    first->SetActive(false);
    EXPECT_EQ(press(), (std::vector<std::string>{"b"}));
    first->SetActive(true);
    a->SetEnabled(true);
    // Coming back and moving happen without a frame in between, and the next event must already
    // follow the new sibling order, with the child still after its parent.
    first->SetAsLastSibling();
    EXPECT_EQ(press(), (std::vector<std::string>{"b", "a", "a.child"}));
    world.Destroy(second);
    Frame();
    EXPECT_EQ(press(), (std::vector<std::string>{"a", "a.child"}));
}

// A GUI handler that is no UI component, as a game screen is.
class PlainGuiProbe : public Component, public IGuiEventHandler {
public:
    explicit PlainGuiProbe(std::string id) : id_(std::move(id)) {}
    void OnGUI(const GuiEvent& e) override {
        if (e.type == GuiEventType::KeyDown) g_gui.push_back(id_);
    }

private:
    std::string id_;
};

TEST_F(ChangeDriven, GuiHandlersThatComeAndGoBetweenEventsGetEachEventOnce) {
    GameObject* first = Add("First", nullptr);
    GameObject* second = Add("Second", nullptr);
    auto* a = first->AddComponent<PlainGuiProbe>("a");
    second->AddComponent<GuiProbe>("b");
    // Unlike the press in the test above, down and up get a frame each, so the handlers are gone
    // through in two separate frames for every press.
    auto press = [&] {
        g_gui.clear();
        events().InjectKey(KeyCode::Space, true);
        Frame();
        events().InjectKey(KeyCode::Space, false);
        Frame();
        return g_gui;
    };
    EXPECT_EQ(press(), (std::vector<std::string>{"a", "b"}));
    // Each round leaves and rejoins twice, once by the component and once by its object, with no
    // event in between. After six rejoins the handler must still be listed once, or it would get
    // the key several times.
    for (int i = 0; i < 3; ++i) {
        a->SetEnabled(false);
        a->SetEnabled(true);
        first->SetActive(false);
        first->SetActive(true);
    }
    EXPECT_EQ(events().guiHandlerCount(), 2u);
    EXPECT_EQ(press(), (std::vector<std::string>{"a", "b"}));
    a->SetEnabled(false);
    // The count drops as soon as the handler is disabled, before any frame has run.
    EXPECT_EQ(events().guiHandlerCount(), 1u);
    EXPECT_EQ(press(), (std::vector<std::string>{"b"}));

    // Gone at once while listed, and a new handler made at once (perhaps in the same memory).
    a->SetEnabled(true);
    // The pointer a is dead after this line. The new handler must be listed in its own right even
    // if it has the same address as the old one.
    world.DestroyImmediate(first);
    Add("Third", nullptr)->AddComponent<PlainGuiProbe>("c");
    EXPECT_EQ(events().guiHandlerCount(), 2u);
    EXPECT_EQ(press(), (std::vector<std::string>{"b", "c"}));
}

}  // namespace

namespace {

class SizeNotices : public UIBehaviour {
public:
    int notices = 0;
    void OnRectTransformDimensionsChange() override { ++notices; }
};

TEST_F(ChangeDriven, ASubtreeComingBackIsCheckedForSizesThatChangedWhileItWasAway) {
    // Anchors at opposite corners with a size of zero make each object fill its parent, so Inner
    // has the size of Outer through Middle.
    RectSetup stretch{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    GameObject* outer = Add("Outer", nullptr, At(0, 0, 200, 200));
    GameObject* middle = Add("Middle", outer, stretch);
    SizeNotices* inner = Add("Inner", middle, stretch)->AddComponent<SizeNotices>();
    Frame();
    // The first layout counts as a change of size, so the baseline is one notice and not zero.
    EXPECT_EQ(inner->notices, 1);
    Frame();
    EXPECT_EQ(inner->notices, 1) << "no notice on an idle frame";

    middle->SetActive(false);
    // Resized while Middle is inactive, so Inner cannot be told now. The size has to be compared
    // again when the subtree returns, which gives the second notice below.
    outer->rectTransform()->SetSizeDelta({300, 120});
    Frame();
    EXPECT_EQ(inner->notices, 1);
    middle->SetActive(true);
    Frame();
    EXPECT_EQ(inner->notices, 2);
    EXPECT_EQ(inner->rectTransform()->rect().size(), (Vector2{300, 120}));

    // A move is no resize.
    outer->rectTransform()->SetAnchoredPosition({40, 40});
    Frame();
    EXPECT_EQ(inner->notices, 2);
}

// Size notices of siblings resized in any order come in sibling order, however few or many of
// them changed.
class OrderedNotices : public UIBehaviour {
public:
    // Points to a vector owned by the test. The callback uses it without a check, so it must be
    // set before the first frame.
    std::vector<int>* log = nullptr;
    int id = 0;
    void OnRectTransformDimensionsChange() override { log->push_back(id); }
};

TEST_F(ChangeDriven, SizeNoticesOfResizedSiblingsComeInSiblingOrder) {
    // In a group the children's marks are all taken up, so the resized ones are listed anew
    // in the order they were resized.
    GameObject* parent = Add("Parent", nullptr, At(0, 0, 400, 400));
    auto* group = parent->AddComponent<VerticalLayoutGroup>();
    group->SetChildForceExpandWidth(false);
    group->SetChildForceExpandHeight(false);
    std::vector<int> log;
    std::vector<GameObject*> children;
    for (int i = 0; i < 40; ++i) {
        GameObject* c = Add("Child", parent, At(0, 0, 10, 10));
        auto* n = c->AddComponent<OrderedNotices>();
        n->log = &log;
        n->id = i;
        children.push_back(c);
    }
    Settle();
    group->SetSpacing(1);  // a rebuild that takes up the marks the first placing left
    Settle();
    // A few and most of the 40 children, so that the order holds for a short list of changes as
    // well as for a long one.
    for (size_t count : {size_t{3}, size_t{30}}) {
        // The frames before have recorded notices of their own, which would otherwise be counted
        // with this round's.
        log.clear();
        std::vector<int> expected;
        for (size_t k = 0; k < count; ++k) {
            // With 40 children this gives 39, 32, 25 and so on. 33 and 40 have no common factor,
            // so no child comes up twice within the 30 steps.
            int i = static_cast<int>((39 + 33 * k) % children.size());  // from the end, scattered
            // The width is 14 in the first round and 41 in the second, each new to the children it
            // is given to. Setting a size they already had would be no change and bring no notice.
            children[static_cast<size_t>(i)]->rectTransform()->SetSizeDelta(
                {11.0f + static_cast<float>(count), 10});
            expected.push_back(i);
        }
        std::sort(expected.begin(), expected.end());
        Frame();
        // Compares the whole list, so a notice sent twice or sent to a child that was not resized
        // fails as surely as a wrong order. For three children the expected list is 25, 32, 39.
        EXPECT_EQ(log, expected) << count << " resized";
    }
}

}  // namespace
