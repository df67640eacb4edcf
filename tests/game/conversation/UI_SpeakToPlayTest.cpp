#include "game/conversation/UI_SpeakToPlay.h"
#include "game/social/CloseME.h"

#include <gtest/gtest.h>

#include "engine/assets/Resources.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/GuiEvent.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/conversation/ConversationText.h"
#include "game/conversation/UI_CanGo.h"
#include "game/conversation/UI_ToAi.h"
#include "game/conversation/UI_ToPlayer.h"
#include "game/core/Define.h"
#include "game/social/UI_PanelToShowWin.h"
#include "tests/game/conversation/ConversationFixture.h"

namespace ConversationTest {
namespace {

class SpeakToPlay : public Fixture {};

// ---- Restoring the transcript from every saved position form ----

struct RestoreCase {
    const char* name;
    const char* position;
    // Reply lists of chapters 0 to 2; nullptr: the key is absent.
    const char* lists[3];
    Strings deliveries;  // "chapter section node mode", in order
    Strings replies;     // "chapter section node choice mode", in order
    int chapterAfter;    // tmpLeves after the restore
};

class Restore : public SpeakToPlay, public ::testing::WithParamInterface<RestoreCase> {};

TEST_P(Restore, RebuildsTheTranscriptAndContinuesLive) {
    const RestoreCase& c = GetParam();
    WriteStory(DefaultStory());
    StartGame();
    SetPosition(c.position);
    for (int i = 0; i < 3; ++i)
        if (c.lists[i]) SetReplies(i, c.lists[i]);
    UI_SpeakToPlay* screen = Open();
    ASSERT_NE(screen, nullptr);
    world_->Step();  // restored player bubbles start and a live one continues
    EXPECT_EQ(Deliveries(), c.deliveries);
    EXPECT_EQ(Replies(), c.replies);
    EXPECT_EQ(screen->tmpLeves, c.chapterAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Positions, Restore,
    ::testing::Values(
        // Not started: the first node of chapter 0 is delivered live, nothing is restored.
        RestoreCase{"NotStarted", "0|0", {"", "", nullptr}, {"0 0 0 live"}, {}, 0},
        // Rule A in chapter 0: the last saved reply is posted live and the player bubble
        // continues at its target on the next frame.
        RestoreCase{"OneReply",
                    "0|0_0_0",
                    {"0_0_0", "", nullptr},
                    {"0 0 0 quick", "0 0 1 live"},
                    {"0 0 0 0 live"},
                    0},
        RestoreCase{"TwoReplies",
                    "0|0_0_0|1_0_1",
                    {"0_0_0|1_0_1", "", nullptr},
                    {"0 0 0 quick", "0 0 1 quick", "0 1 0 live"},
                    {"0 0 0 0 quick", "0 0 1 1 live"},
                    0},
        // The previous chapter is rebuilt instantly, then the current one by rule A.
        RestoreCase{"PreviousChapter",
                    "1|0_0_0",
                    {"0_0_0|0_0_1|0_1_0|-1_1_1", "0_0_0", nullptr},
                    {"0 0 0 quick", "0 0 1 quick", "0 1 0 quick", "0 1 1 quick", "1 0 0 quick",
                     "1 0 1 live"},
                    {"0 0 0 0 quick", "0 0 1 0 quick", "0 1 0 0 quick", "1 0 0 0 live"},
                    1},
        // Chapter end passed, next chapter not started: the next chapter starts live.
        RestoreCase{"ChapterEndThenNext",
                    "0|0_0_0|-1_1_1",
                    {"0_0_0|-1_1_1", "", nullptr},
                    {"0 0 0 quick", "0 1 1 quick", "1 0 0 live"},
                    {"0 0 0 0 quick"},
                    1},
        // A jump into chapter 1 with nothing before it and no list of its own (rule B): the
        // jumped-to node goes live.
        RestoreCase{"JumpRuleB", "1|-2_0_1", {"", nullptr, nullptr}, {"1 0 1 live"}, {}, 1},
        // After a jump the chapter's own list is still "": the jump target is not kept, the
        // chapter starts from its beginning (after the previous chapter's replies).
        RestoreCase{"JumpNotKept", "1|-2_0_1", {"", "", nullptr}, {"1 0 0 live"}, {}, 1},
        RestoreCase{"JumpNotKeptAfterReplies",
                    "1|-2_0_1",
                    {"0_0_0", "", nullptr},
                    {"0 0 0 quick", "1 0 0 live"},
                    {"0 0 0 0 quick"},
                    1},
        // A position in chapter 1 whose own list is "" after the previous chapter had replies:
        // chapter 1 starts from its beginning.
        RestoreCase{"CurrentChapterEmpty",
                    "1|0",
                    {"0_0_0", "", nullptr},
                    {"0 0 0 quick", "1 0 0 live"},
                    {"0 0 0 0 quick"},
                    1},
        // A jump restored under rule A (chapter 0): delivered live so the script goes on.
        RestoreCase{"JumpRuleA",
                    "0|0_0_0|-2_1_0",
                    {"0_0_0", "", nullptr},
                    {"0 0 0 quick", "0 1 0 live"},
                    {"0 0 0 0 quick"},
                    0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpeakToPlay, StoryOverWhenTheNextChapterHasNoKey) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("1|0_0_0|-1_0_1");
    SetReplies(0, "0_0_0");
    SetReplies(1, "0_0_0|-1_0_1");
    store_.DeleteKey("PlayerIDLevel_1_2");
    UI_SpeakToPlay* screen = Open();
    EXPECT_TRUE(screen->CanGoAgain->gameObject()->activeSelf());
    EXPECT_TRUE(ErrorContains("此玩家聊天内容进行完毕"));
    EXPECT_EQ(Events("story_end", {"ai"}), Strings{"1"});
}

TEST_F(SpeakToPlay, UnreadablePositionIsLoggedAndNothingIsDelivered) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("zwei");
    Open();
    EXPECT_TRUE(Deliveries().empty());
    EXPECT_TRUE(ErrorContains("PlayerInNowLeves_1"));
}

TEST_F(SpeakToPlay, SavedPositionOutsideTheScriptWaits) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0_7_3");
    SetReplies(0, "0_7_3");
    Open();
    EXPECT_TRUE(ErrorContains("(0, 7, 3)"));
    EXPECT_TRUE(Replies().empty());
}

// ---- Live delivery and the virtual clock ----

TEST_F(SpeakToPlay, TypingAndHandOverFollowTheStoryTimings) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    // One text bubble, reaction delay 2 s, no context: typing at 2 s, text at once, the panel
    // one second later.
    auto offers = [&] { return Events("offer", {"section", "node"}).size(); };
    world_->Advance(1.9);
    EXPECT_TRUE(Events("bubble", {"phase"}) == Strings{"created"});
    world_->Advance(0.2);
    EXPECT_EQ(Events("bubble", {"phase"}), (Strings{"created", "typing", "shown"}));
    EXPECT_EQ(offers(), 0u);
    world_->Advance(1.0);
    EXPECT_EQ(offers(), 1u);
    UI_CanGo* panel = screen->tmpCanGo->GetComponent<UI_CanGo>();
    EXPECT_EQ(panel->One->text(), "labelA");
    EXPECT_EQ(panel->Two->text(), "labelB");
    EXPECT_EQ(panel->One->fontSize(), 45);
}

// A node that hands over while the panel still shows an earlier offer is offered, and traced,
// all the same.
TEST_F(SpeakToPlay, EveryOfferIsTracedAlsoOnAPanelAlreadyShown) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    world_->Advance(3.1);
    ASSERT_EQ(Events("offer", {"section", "node"}), Strings{"0 0"});
    screen->AddSpeakLoadingToAis(0, 0, 1, "", 0);
    world_->Advance(3.1);
    EXPECT_EQ(Events("offer", {"section", "node"}), (Strings{"0 0", "0 1"}));
    EXPECT_EQ(screen->tmpCanGo->GetComponent<UI_CanGo>()->tmpLevesGoDuiYingHuiFu, 1);
}

TEST_F(SpeakToPlay, PostedReplyContinuesWithItsTextAsTypingContext) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    world_->Advance(3.1);
    screen->AddSpeakLoadingToPlayerWai(0, 0, 0, 0, {}, {}, 0, 0);
    world_->Step();
    EXPECT_EQ(Replies(), Strings{"0 0 0 0 live"});
    EXPECT_EQ(Deliveries(), (Strings{"0 0 0 live", "0 0 1 live"}));
    // Three lines of node (0, 1): the third hands over, all three typed together.
    ASSERT_NE(screen->tmpCanGoShowToNext.Get(), nullptr);
    EXPECT_TRUE(screen->tmpCanGoShowToNext->CanShowNext);
    EXPECT_EQ(screen->tmpCanGoShowToNext->ToSpeakPlayer, "A");
    EXPECT_EQ(screen->tmpCanGoShowToNext->ToSpeakOne, "第三行");
}

TEST_F(SpeakToPlay, CountersAndBubbleNames) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0_0_0");
    SetReplies(0, "0_0_0");
    UI_SpeakToPlay* screen = Open();
    // Restored text node: bubble 1 (instant: only the first counter); live reply: 2_1; the
    // three-line node: 3 at the start, then 4, 5, 6.
    world_->Step();
    EXPECT_EQ(screen->tmpNumberToAllIteam, 6);
    EXPECT_EQ(screen->tmpNumberToAllIteamTwo, 2);
    ASSERT_TRUE(screen->tmpAllIteam.count(1));
    EXPECT_EQ(screen->tmpAllIteam[1]->gameObject()->name(), "UIToAi_1");
    EXPECT_EQ(screen->tmpAllIteam[2]->gameObject()->name(), "UIToPlayer_2_1");
    EXPECT_EQ(screen->tmpAllIteam[4]->gameObject()->name(), "UIToAi_4_2");
    EXPECT_FALSE(screen->tmpAllIteam.count(3));
}

TEST_F(SpeakToPlay, SequenceStringStaggersAndHandsOverLast) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    lines_.clear();
    screen->AddSpeakLoadingToAis(0, 1, 0, "", 0);
    // "010": text step 0, picture step 1, text step 2; the last hands over after
    // 2 + 2 x 0.5 + 0 + 1 seconds.
    UI_CanGo* panel = screen->tmpCanGo->GetComponent<UI_CanGo>();
    world_->Advance(3.9);
    EXPECT_EQ(panel->tmpLevesGoGuanka, 0);
    world_->Advance(0.2);
    EXPECT_EQ(panel->tmpLevesGoGuanka, 1);
    EXPECT_EQ(panel->tmpQs, 1);
}

TEST_F(SpeakToPlay, SequenceDigitWithoutItsLineIsAContentError) {
    nlohmann::json story = DefaultStory();
    story["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"][1]["allSpeakData"][0] =
        SequenceNode(0, "0001", {"一"}, {}, 1, 1);
    WriteStory(story);
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    int before = screen->tmpNumberToAllIteam;
    screen->AddSpeakLoadingToAis(0, 1, 0, "", 0);
    EXPECT_EQ(screen->tmpNumberToAllIteam, before);
    EXPECT_TRUE(ErrorContains("GoOutSpr.tmpSpeakNumber"));
}

TEST_F(SpeakToPlay, GoToTargetOutsideTheChapterWaitsAfterTheReply) {
    nlohmann::json story = DefaultStory();
    story["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"][0]["allSpeakData"][0] =
        TextNode({"你好"}, 4, 9);
    WriteStory(story);
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    screen->AddSpeakLoadingToPlayerWai(0, 0, 0, 0, {}, {}, 0, 0);
    world_->Step();
    EXPECT_EQ(Deliveries(), Strings{"0 0 0 live"});
    EXPECT_TRUE(ErrorContains("GoOutStr.tmpGOWhereOne"));
}

TEST_F(SpeakToPlay, LineBreaksMakeBubblesTaller) {
    nlohmann::json story = DefaultStory();
    story["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"][0]["allSpeakData"][0] =
        TextNode({"一\\n二\\n三"}, 0, 1);
    WriteStory(story);
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    ASSERT_TRUE(screen->tmpAllIteam.count(1));
    EXPECT_FLOAT_EQ(screen->tmpAllIteam[1]->rectTransform()->sizeDelta().y, 120 + 2 * 50);
}

// A message that wraps onto several lines makes its bubble tall enough, on both sides, with the
// real bubble templates; the column stacks the bubbles without overlap.
TEST_F(SpeakToPlay, WrappedTextGrowsItsBubble) {
    content_.Write("UI/UIToSpeak/UIToAi.prefab", ReadSource("content/UI/UIToSpeak/UIToAi.prefab"));
    content_.Write("UI/UIToSpeak/UIToPlayer.prefab",
                   ReadSource("content/UI/UIToSpeak/UIToPlayer.prefab"));
    const std::string longText =
        "今天下午我去了一趟城东的旧书店，老板说下个月就要关门了，我挑了好几本书，"
        "回来的路上又下起了雨，只好在公交站等了很久才回到家。";
    nlohmann::json story = DefaultStory();
    auto& first = story["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"][0]["allSpeakData"][0];
    first = TextNode({longText}, 0, 1);
    first["GoOutStr"]["getOutStrOnes"] = longText;
    WriteStory(story);
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    world_->Advance(3.1);
    screen->AddSpeakLoadingToPlayerWai(0, 0, 0, 0, {}, {}, 0, 0);
    world_->Advance(5.0);
    // Bubbles 1 (the message), 2 (the reply), then the three lines of the next node from 4.
    ASSERT_TRUE(screen->tmpAllIteam.count(1) && screen->tmpAllIteam.count(2) &&
                screen->tmpAllIteam.count(4));
    const Engine::Text* labels[] = {
        screen->tmpAllIteam[1]->GetComponent<UI_ToAi>()->One.Get(),
        screen->tmpAllIteam[2]->GetComponent<UI_ToPlayer>()->ToGoshow.Get()};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const Engine::Text* label = labels[i];
        ASSERT_NE(label, nullptr);
        ASSERT_EQ(label->text(), longText);
        EXPECT_GT(label->preferredHeight(), 3 * label->fontSize());  // three lines or more
        const Engine::Rect box = label->rectTransform()->WorldRect();
        const Engine::Rect bubble = screen->tmpAllIteam[i + 1]->rectTransform()->WorldRect();
        EXPECT_GE(box.height + 0.5f, label->preferredHeight());
        EXPECT_GE(box.yMin(), bubble.yMin());
        EXPECT_LE(box.yMax(), bubble.yMax());
        // The next bubble starts where this one ends, or further on.
        const Engine::Rect next = screen->tmpAllIteam[i == 0 ? 2 : 4]->rectTransform()->WorldRect();
        EXPECT_TRUE(next.yMax() <= bubble.yMin() + 0.5f || next.yMin() >= bubble.yMax() - 0.5f)
            << "bubble " << i + 1 << " [" << bubble.yMin() << ", " << bubble.yMax()
            << "] overlaps the next [" << next.yMin() << ", " << next.yMax() << "]";
    }
}

// The newest message stays whole above whatever covers the foot of the transcript, on the real
// screen and bubble templates: a transcript of two-line messages restored from the save, then
// the next message live while the character types and sends it (the bottom bar covers), once
// its replies are offered (the reply panel covers), and a special picture offered after the same
// transcript (the panel covers).
TEST_F(SpeakToPlay, TheNewestMessageIsAlwaysWholeAboveTheBottomBarAndTheReplyPanel) {
    for (const char* bubble : {"UIToAi", "UIToPlayer", "UIToAiTuPianTwo", "UICanGo"})
        content_.Write(std::string("UI/UIToSpeak/") + bubble + ".prefab",
                       ReadSource(std::string("content/UI/UIToSpeak/") + bubble + ".prefab"));
    content_.Write("Art/Gallery/Landscape.png", ReadSource("content/Art/Gallery/Landscape.png"));
    // The album picture the special picture unlocks (one image set to load).
    content_.Write("Config/Player_0.json",
                   R"({"AiNumberToPlaye": 1, "AiTimeToGetSpeakS": 0.5, "Dians": 30})");
    content_.Write("Config/ImageConfig/ConfigToImage_1.json",
                   R"({"PlayerID": 1, "PlayerAiMapID": 3, "ImageToGoss": "Art/Gallery/Avatar",
                       "AllImage": [{"ImageID": 0, "ImageToShowOne": "Art/Gallery/Landscape",
                       "ImageToShowTwo": "Art/Gallery/Landscape", "LevelKey": 0,
                       "LevelKeyToSpeakKey": 0}]})");
    struct Case {
        const char* name;
        int restored;  // two-line messages restored before the live node
        bool special;  // the live node is a special picture
        bool offered;  // checked once its replies are offered
    };
    const Case cases[] = {
        {"a message arriving after 3", 3, false, false},
        {"a message arriving after 6", 6, false, false},
        {"a message offered after 3", 3, false, true},
        {"a special picture offered after 2", 2, true, true},
        {"a special picture offered after 3", 3, true, true},
        {"a special picture offered after 6", 6, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<nlohmann::json> nodes;
        for (int i = 0; i < c.restored; ++i)
            nodes.push_back(TextNode(
                {"这是一条很长的消息，长到要折成两行才能在气泡里放得下的那种。"}, 0, i + 1));
        nodes.push_back(
            c.special
                ? SequenceNode(8, "1", {}, {"Art/Gallery/Landscape"}, 0, c.restored + 1)
                : TextNode({"最新的一条消息也很长，要折成两行才放得下。"}, 0, c.restored + 1));
        nodes.push_back(EndNode({"再见"}));
        nlohmann::json story = DefaultStory();
        story["tmpAllLeves"]["Allleves"] = nlohmann::json::array({Chapter({Section(nodes)})});
        WriteStory(story);
        Engine::Resources::ClearCache();  // the story written for this case is read afresh
        StartGame();
        std::string entries;
        for (int i = 0; i < c.restored; ++i)
            entries += (i ? "|0_0_" : "0_0_") + std::to_string(i);
        SetPosition("0|" + entries);
        SetReplies(0, entries);
        UI_SpeakToPlay* screen = Open();
        ASSERT_NE(screen, nullptr);
        // The live node's message shows after its 2-second reaction delay and its replies one
        // second after that.
        world_->Advance(2.6);
        ASSERT_FALSE(screen->tmpCanGo->gameObject()->activeSelf());
        for (int frame = 0;
             c.offered && frame < 600 && !screen->tmpCanGo->gameObject()->activeSelf(); ++frame)
            world_->Step();
        ASSERT_EQ(screen->tmpCanGo->gameObject()->activeSelf(), c.offered);
        world_->Advance(0.1);
        Engine::GameObject* column = screen->IteamSpeakFater->gameObject();
        ASSERT_GT(column->childCount(), static_cast<size_t>(2 * c.restored));
        const Engine::Rect newest =
            column->GetChild(column->childCount() - 1)->rectTransform()->WorldRect();
        const Engine::Rect cover =
            (c.offered ? screen->tmpCanGo.Get() : screen->CanShowDownImage.Get())
                ->rectTransform()
                ->WorldRect();
        const Engine::Rect title = screen->tmpUp->rectTransform()->WorldRect();
        EXPECT_GT(newest.height, 100);
        EXPECT_GE(newest.y, cover.yMax()) << "the newest message runs under the cover";
        EXPECT_LE(newest.yMax(), title.y) << "the newest message runs under the title bar";
        world_.reset();
    }
}

// A replayed chapter's messages follow the end of its earlier run with a line between them where
// the replay begins: live, from the end panel's replay button, and in a transcript restored from
// a save whose chapter replies start over at its first node. A jump to the first node is no
// replay and gets no line.
TEST_F(SpeakToPlay, AReplayedChapterIsMarkedWhereItBeginsAgain) {
    content_.Write("UI/UIToSpeak/ReplayMark.prefab",
                   ReadSource("content/UI/UIToSpeak/ReplayMark.prefab"));
    // Children of the column in order: "M" for the replay line, "s.n" for a message of the
    // character at section s, node n, "P" for a reply.
    auto column = [](UI_SpeakToPlay* screen) {
        Strings out;
        Engine::GameObject* c = screen->IteamSpeakFater->gameObject();
        for (size_t i = 0; i < c->childCount(); ++i) {
            Engine::GameObject* child = c->GetChild(i);
            if (child->name() == "ReplayMark")
                out.push_back("M");
            else if (auto* ai = child->GetComponent<UI_ToAi>())
                out.push_back(std::to_string(ai->tmpLevesGoGuanka) + "." +
                              std::to_string(ai->tmpLevesGoDuiYingHuiFu));
            else if (child->GetComponent<UI_ToPlayer>())
                out.push_back("P");
        }
        return out;
    };
    WriteStory(DefaultStory());
    struct Case {
        const char* name;
        const char* replies;  // chapter 0's saved replies
        Strings restored;     // the column after the restore
    };
    const Case cases[] = {
        // The last reply goes on live: the next node's three lines follow it.
        {"a replay",
         "0_0_0|0_0_1|0_0_0",
         {"0.0", "P", "0.1", "0.1", "0.1", "P", "M", "0.0", "P", "0.1", "0.1", "0.1"}},
        {"a jump to the first node", "0_0_0|-2_0_0", {"0.0", "P", "0.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartGame();
        SetPosition(std::string("0|") + c.replies);
        SetReplies(0, c.replies);
        UI_SpeakToPlay* screen = Open();
        world_->Step();
        EXPECT_EQ(column(screen), c.restored);
        world_.reset();
    }

    // Live: the chapter plays to its end, and the end panel's replay starts it again.
    StartGame();
    SetPosition("0|0_0_0|0_0_1|0_1_0");
    SetReplies(0, "0_0_0|0_0_1|0_1_0");
    UI_SpeakToPlay* screen = Open();
    world_->Advance(20);
    UI_PanelToShowWin* end = screen->tmpQsButtonxinxissss2.Get();
    ASSERT_TRUE(end && end->gameObject()->activeSelf()) << "the chapter has not ended";
    const Strings played = column(screen);
    lines_.clear();
    end->GoBickPlay();
    world_->Advance(3);
    Strings expected = played;
    expected.push_back("M");
    expected.push_back("0.0");
    EXPECT_EQ(column(screen), expected);
    EXPECT_EQ(Events("replay_mark", {"ai", "chapter"}), Strings{"1 0"});
}

// ---- Chapters ----

TEST_F(SpeakToPlay, ChapterAdvancesAfterTimeToNext) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    SetReplies(0, "0_0_0|0_0_1|0_1_0");
    UI_SpeakToPlay* screen = Open();
    world_->Step();
    lines_.clear();
    screen->CanGoNext(1, 0, 1, 1, -1);
    EXPECT_EQ(*FenAllData::ShowMyEveryLevesData(1, 0), "0_0_0|0_0_1|0_1_0|-1_1_1");
    EXPECT_EQ(*FenAllData::ShowPlayerInNowLeves(1), "0|0_0_0|0_0_1|0_1_0|-1_1_1");
    world_->Advance(2.9);
    EXPECT_TRUE(Deliveries().empty());
    world_->Advance(0.2);
    EXPECT_EQ(Deliveries(), Strings{"1 0 0 live"});
    EXPECT_EQ(screen->tmpLeves, 1);
    EXPECT_TRUE(LogContains("1Next"));
}

// While the next chapter waits for the chapter's timeToNext the input bar counts down to it; once
// it starts the bar waits for the character's messages again.
TEST_F(SpeakToPlay, InputBarCountsDownToTheNextChapter) {
    nlohmann::json story = DefaultStory();
    story["tmpAllLeves"]["Allleves"][0]["timeToNext"] = 125;
    WriteStory(story);
    StartGame();
    SetPosition("0|0");
    SetReplies(0, "0_0_0|0_0_1|0_1_0");
    UI_SpeakToPlay* screen = Open();
    world_->Step();
    ASSERT_NE(screen->InputHint.Get(), nullptr);
    EXPECT_EQ(screen->InputHint->text(), UI_SpeakToPlay::kWaitingHint);
    screen->CanGoNext(1, 0, 1, 1, -1);
    world_->Step();
    EXPECT_EQ(screen->InputHint->text(), "下一章将在 2 分 05 秒后开始");
    world_->Advance(70);
    EXPECT_EQ(screen->InputHint->text(), "下一章将在 55 秒后开始");
    world_->Advance(55.1);
    EXPECT_EQ(screen->tmpLeves, 1);
    EXPECT_EQ(screen->InputHint->text(), UI_SpeakToPlay::kWaitingHint);
}

TEST(NextChapterIn, ReadsInSecondsMinutesOrHoursRoundedUp) {
    const std::vector<std::pair<double, std::string>> cases = {
        {0.2, "下一章将在 1 秒后开始"},           {0, "下一章将在 1 秒后开始"},
        {59.5, "下一章将在 1 分 00 秒后开始"},    {60, "下一章将在 1 分 00 秒后开始"},
        {3599, "下一章将在 59 分 59 秒后开始"},   {3600, "下一章将在 1 小时 00 分后开始"},
        {90061, "下一章将在 25 小时 01 分后开始"}};
    for (const auto& [seconds, text] : cases)
        EXPECT_EQ(ConversationText::NextChapterIn(seconds), text) << seconds;
}

TEST_F(SpeakToPlay, PastTheLastChapterTheStoryIsOver) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("1|0_0_0");
    SetReplies(0, "0_0_0");
    SetReplies(1, "0_0_0");
    UI_SpeakToPlay* screen = Open();
    lines_.clear();
    screen->tmpLeves = 1;
    screen->NextToPlay();
    EXPECT_TRUE(Deliveries().empty());
    EXPECT_EQ(screen->tmpLeves, 2);
    EXPECT_TRUE(screen->CanGoAgain->gameObject()->activeSelf());
    EXPECT_TRUE(LogContains("此玩家进行完了所有的游戏"));
    EXPECT_EQ(Events("story_end", {"ai"}), Strings{"1"});
    world_->Step();
    EXPECT_EQ(screen->InputHint->text(), UI_SpeakToPlay::kStoryOverHint);
}

// The end node configures the end panel from its payload: a win shows the win picture with going
// on free (no advert mark), a no-win the other picture behind a video; `CanShowWin` adds the
// replay button. The panel knows the character, the hub and the end node.
TEST_F(SpeakToPlay, EndNodeShowsTheEndPanel) {
    struct Case {
        int ai;  // a story of its own per case: loaded records stay cached for the run
        int canWin;
        bool canShowWin;
        const char* op;
    };
    for (const Case& c : {Case{1, 1, false, "CanGosHOW"}, Case{2, 0, true, "CanGoshOWgoBuck"}}) {
        SCOPED_TRACE(c.op);
        nlohmann::json story = DefaultStory();
        story["AiID"] = c.ai;
        auto& end = story["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"][1]["allSpeakData"][1];
        end["DontGo"]["CanWin"] = c.canWin;
        end["DontGo"]["CanShowWin"] = c.canShowWin;
        WriteStory(story, c.ai);
        StartGame();
        SetPosition("0|0", c.ai);
        UI_SpeakToPlay* screen = Open(c.ai);
        lines_.clear();
        screen->AddSpeakLoadingToAis(0, 1, 1, "", 0);
        world_->Advance(3.1);
        UI_PanelToShowWin* panel = screen->tmpQsButtonxinxissss2.Get();
        ASSERT_NE(panel, nullptr);
        const bool win = c.canWin == 1;
        EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
        EXPECT_EQ(panel->tmpShow->sprite(), win ? panel->TwoImageToWin : panel->OneImage);
        EXPECT_EQ(panel->CanSHowGuangGao, !win);
        EXPECT_EQ(panel->GuanggAO->gameObject()->activeSelf(), !win);
        EXPECT_EQ(panel->TmpCanShowGo->gameObject()->activeSelf(), win);
        EXPECT_EQ(panel->GoBick->gameObject()->activeSelf(), c.canShowWin);
        EXPECT_EQ(panel->ID, c.ai);
        EXPECT_EQ(panel->tmpCeshimen.Get(), screen->tmpCeshiMain.Get());
        Strings calls;
        for (const auto& line : lines_)
            if (line["ev"] == "panel" && line["name"] == Define::UIGoToShowWin)
                calls.push_back(line["op"].get<std::string>() + " " +
                                line["state"].get<std::string>() + " " + line["chapter"].dump() +
                                " " + line["section"].dump() + " " + line["node"].dump());
        EXPECT_EQ(calls, (Strings{std::string(c.op) + " shown 0 1 1"}));
        world_.reset();
    }
}

// ---- Jumps ----

TEST_F(SpeakToPlay, JumpIntoAnotherChapterDeliversLiveAndSavesTheJump) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    lines_.clear();
    screen->GoMySpeakGoing(1, 1, 0, 1, 7);
    EXPECT_EQ(Deliveries(), Strings{"1 0 1 live"});
    EXPECT_EQ(*FenAllData::ShowPlayerInNowLeves(1), "1|-2_0_1");
    EXPECT_EQ(Events("jump", {"ai", "from", "chapter"}), Strings{"1 7 1"});
    lines_.clear();
    screen->GoMySpeakGoing(1, 1, 0, 0);
    EXPECT_TRUE(Deliveries().empty());
}

// A jump retires the reply panel of the chapter it leaves; a bubble of that chapter still typing
// when the jump lands hands over nothing, and the jumped-to node offers its own replies.
TEST_F(SpeakToPlay, JumpRetiresTheOldChaptersPanelAndItsBubbles) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    UI_CanGo* panel = screen->tmpCanGo->GetComponent<UI_CanGo>();
    world_->Advance(3.1);
    ASSERT_TRUE(panel->gameObject()->activeSelf()) << "chapter 0 offers its first reply";
    screen->GoMySpeakGoing(1, 1, 0, 0);
    EXPECT_FALSE(panel->gameObject()->activeSelf());
    lines_.clear();
    world_->Advance(3.1);
    EXPECT_EQ(Events("offer", {"chapter", "section", "node"}), Strings{"1 0 0"});
    EXPECT_EQ(panel->tmpLeves, 1);

    // The jump lands while chapter 0's first bubble is still typing.
    world_.reset();
    StartGame();
    SetPosition("0|0");
    screen = Open();
    world_->Advance(1.0);
    screen->GoMySpeakGoing(1, 1, 0, 0);
    world_->Advance(5);
    EXPECT_EQ(Events("offer", {"chapter", "section", "node"}), Strings{"1 0 0"});
    EXPECT_TRUE(Replies().empty());
}

// ---- Energy read-out, back, swipe ----

TEST_F(SpeakToPlay, EnergyReadOutRedrawsOnChange) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    FenAllData::ChangeDianNumber2(25);
    UI_SpeakToPlay* screen = Open();
    EXPECT_EQ(screen->ChangeDian->text(), "25%");
    FenAllData::ChangeDianNumber2(15);
    world_->Step();
    EXPECT_EQ(screen->ChangeDian->text(), "15%");
    EXPECT_FLOAT_EQ(screen->tmpSeeDian->fillAmount(), 0.15f);
    EXPECT_EQ(screen->tmpSeeDian->color().g, 0);
    FenAllData::ChangeDianNumber2(20);
    world_->Step();
    EXPECT_EQ(screen->tmpSeeDian->color().g, 1);
    EXPECT_EQ(Events("energy", {"value"}), (Strings{"15", "20"}));
}

struct SwipeCase {
    float dx, dy, x;
    bool back;
};
class Swipe : public SpeakToPlay, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipe, RightDragWithinFiveUnitsGoesBack) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    world_->Advance(0.6);
    screen->rectTransform()->SetLocalPosition({GetParam().x, 0, 0});
    Engine::GuiEvent down;
    down.type = Engine::GuiEventType::MouseDown;
    down.canvasPosition = {100, 500};
    screen->OnGUI(down);
    // The comparison is between two successive drag events.
    Engine::GuiEvent drag;
    drag.type = Engine::GuiEventType::MouseDrag;
    drag.canvasPosition = {100, 500};
    screen->OnGUI(drag);
    drag.canvasPosition = {100 + GetParam().dx, 500 - GetParam().dy};
    screen->OnGUI(drag);
    EXPECT_EQ(!screen->ShowMeToO, GetParam().back);
    if (GetParam().back) {
        world_->Advance(0.6);
        EXPECT_FLOAT_EQ(screen->rectTransform()->localPosition().x, 773);
        EXPECT_EQ(FenAllData::ShowHandStatick(1), 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Drags, Swipe,
                         ::testing::Values(SwipeCase{30, 4, 0, true}, SwipeCase{30, 6, 0, false},
                                           SwipeCase{30, 4, 12, false},
                                           SwipeCase{-30, 0, 0, false}));

TEST_F(SpeakToPlay, PressAfterAScrollIsNoSwipe) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    world_->Advance(0.6);
    auto send = [&](Engine::GuiEventType type, Engine::Vector2 at) {
        Engine::GuiEvent event;
        event.type = type;
        event.canvasPosition = at;
        screen->OnGUI(event);
    };
    // Scroll the transcript straight up, then press left of where the scroll ended, at the
    // same height, and drag on upwards from there.
    send(Engine::GuiEventType::MouseDown, {400, 600});
    send(Engine::GuiEventType::MouseDrag, {400, 700});
    send(Engine::GuiEventType::MouseDrag, {400, 800});
    send(Engine::GuiEventType::MouseUp, {400, 800});
    send(Engine::GuiEventType::MouseDown, {200, 800});
    EXPECT_TRUE(screen->ShowMeToO);
    send(Engine::GuiEventType::MouseDrag, {200, 900});
    send(Engine::GuiEventType::MouseUp, {200, 900});
    EXPECT_TRUE(screen->ShowMeToO);
}

TEST_F(SpeakToPlay, BackButtonSlidesOut) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    world_->Advance(0.6);
    EXPECT_FLOAT_EQ(screen->rectTransform()->localPosition().x, 0);
    screen->GoBack->onClick().Invoke();
    world_->Advance(0.6);
    EXPECT_FLOAT_EQ(screen->rectTransform()->localPosition().x, 773);
    EXPECT_FALSE(screen->ShowMeToO);
}

// ---- Text rules and column growth ----

TEST_F(SpeakToPlay, ChoiceLabelFontSize) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    Engine::Text* label = screen->PlayerOne.Get();
    screen->OnPlayerText(label, "一二三四五六七八九十一二三");
    EXPECT_EQ(label->fontSize(), 36);
    screen->OnPlayerText(label, "一二三四五六七八九十一二");
    EXPECT_EQ(label->fontSize(), 45);
}

TEST_F(SpeakToPlay, ColumnGrowth) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    auto* layout = screen->IteamSpeakFater->GetComponent<Engine::VerticalLayoutGroup>();
    screen->tmpY = 1920;
    screen->CanShowDownImage->rectTransform()->SetSizeDelta({0, 120});
    screen->CanSeeGOVoidSpeact(1000, 0);
    EXPECT_FLOAT_EQ(layout->spacing(), -775);
    screen->CanSeeGOVoidSpeact(1900, 0);
    EXPECT_FLOAT_EQ(layout->spacing(), 0);
    EXPECT_FLOAT_EQ(layout->padding().bottom, 120);
    EXPECT_FLOAT_EQ(screen->IteamSpeakFater->rectTransform()->offsetMax().y, 100);
    EXPECT_TRUE(screen->tmpCanGoss->vertical());
}

TEST_F(SpeakToPlay, ScreenTemplateSetsEveryWidget) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    EXPECT_TRUE(screen->CanGoAgain && screen->GetThisCanShow && screen->toTeShuHuiFu &&
                screen->tmpHandsToLook && screen->tmpSeeDian && screen->ChangeDian &&
                screen->tmpUp && screen->IteamSpeakFater && screen->PlayerOne && screen->tmpCanGo &&
                screen->GoBack && screen->tmpCanGoss && screen->CanShowDownImage &&
                screen->tmpButtonxinxissss);
    EXPECT_EQ(screen->PlayerOne->text(), "小林");
    EXPECT_FLOAT_EQ(screen->tmpY, 1334);
    EXPECT_FLOAT_EQ(screen->tmpFatherHig > 0 ? 1 : 0, 1);
}

// The full-size view of a special picture covers the screen; a tap anywhere on it shrinks it
// away, so the back button and the reply panel work again.
TEST_F(SpeakToPlay, LargePictureViewClosesOnATap) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    Engine::Image* view = screen->toTeShuHuiFu.Get();
    ASSERT_NE(view, nullptr);
    view->gameObject()->SetActive(true);
    view->rectTransform()->SetLocalScale({1, 1, 1});
    world_->Step();
    auto* close = view->gameObject()->GetComponent<Engine::Button>();
    ASSERT_NE(close, nullptr);
    auto* closeMe = view->gameObject()->GetComponent<CloseME>();
    ASSERT_NE(closeMe, nullptr);
    ASSERT_TRUE(closeMe->tmpMe);
    close->Press();
    world_->Advance(0.4);
    EXPECT_FALSE(view->gameObject()->activeSelf());
}

struct RePinCase {
    const char* name;
    nlohmann::json node;  // the node the bubble hands over for, at (0, 1, 0)
    bool repinned;
};
class RePin : public Fixture, public ::testing::WithParamInterface<RePinCase> {};

TEST_P(RePin, BubbleBelowHalfTheCanvasMovesTheColumnAbovePanel) {
    nlohmann::json story = DefaultStory();
    story["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"][1]["allSpeakData"][0] = GetParam().node;
    WriteStory(story);
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    world_->Advance(3.1);  // the first offer; its bubble is high up, so nothing moved
    Engine::RectTransform* column = screen->IteamSpeakFater->rectTransform();
    const Engine::Vector2 before = column->offsetMax();
    UI_ToAi* bubble = screen->tmpAllIteam[1]->GetComponent<UI_ToAi>();
    bubble->tmpLevesGoGuanka = 1;
    bubble->tmpLevesGoDuiYingHuiFu = 0;
    bubble->rectTransform()->SetAnchoredPosition({0, -0.6f * screen->tmpY});
    screen->CanGoOutPlayer(bubble, nullptr, nullptr, nullptr);
    auto* layout = screen->IteamSpeakFater->GetComponent<Engine::VerticalLayoutGroup>();
    const float panel = screen->tmpCanGo->rectTransform()->rect().height;
    if (GetParam().repinned) {
        const float expected = -(-0.6f * screen->tmpY + screen->tmpY -
                                 screen->CanShowDownImage->rectTransform()->rect().height - panel -
                                 screen->tmpUp->rectTransform()->rect().height - 50);
        EXPECT_NEAR(column->offsetMax().y, expected, 0.01);
        EXPECT_FLOAT_EQ(layout->padding().bottom, panel);
        EXPECT_FLOAT_EQ(layout->spacing(), 0);
        EXPECT_TRUE(screen->tmpCanGoss->vertical());
    } else {
        EXPECT_FLOAT_EQ(column->offsetMax().y, before.y);
    }
}

INSTANTIATE_TEST_SUITE_P(Kinds, RePin,
                         ::testing::Values(RePinCase{"TextNode", TextNode({"x"}, 0, 0), true},
                                           RePinCase{"SpecialPictureNode",
                                                     SequenceNode(8, "0", {"x"}, {}, 0, 0), false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ConversationTest
