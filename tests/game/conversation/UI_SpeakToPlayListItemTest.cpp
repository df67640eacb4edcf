// What the conversation screen writes to its hub list item: the preview line, the unread number
// and the badge. The item is a bare messages-list item without a script, so it creates no screen
// of its own; the test opens the screen for it.
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/social/UIButtonToGo.h"
#include "tests/game/conversation/ConversationFixture.h"

namespace ConversationTest {
namespace {

constexpr const char* kItem = R"({"name": "Item", "components": [{"type": "UIButtonToGo",
  "properties": {"DownShow": "Preview:Text", "tmpToShow": "Badge:Image", "Number": "Badge/N:Text"}}],
  "children": [{"name": "Preview", "components": [{"type": "Text"}]},
    {"name": "Badge", "active": false, "components": [{"type": "Image"}],
     "children": [{"name": "N", "components": [{"type": "Text"}]}]}]})";

struct ItemCase {
    const char* name;
    nlohmann::json node;  // delivered as node (0, 1)
    int mode;             // 0 live, 1 instant
    const char* preview;
    const char* number;
    bool badge;              // the badge afterwards
    bool untouched = false;  // the delivery leaves the badge alone
};

class ListItem : public Fixture, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(ListItem, DeliveryWritesPreviewNumberAndBadge) {
    const ItemCase& c = GetParam();
    nlohmann::json story = DefaultStory();
    story["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"][0]["allSpeakData"][1] = c.node;
    WriteStory(story);
    content_.Write("UI/Test/Item.prefab", kItem);
    StartGame();
    SetPosition("0|0");
    auto* itemObject = Engine::Templates::Instantiate("UI/Test/Item");
    auto* item = itemObject->GetComponent<UIButtonToGo>();
    const PlayerNumberConfig* script = GameMain::Ins->CanGoLevelsLoad(1);
    ASSERT_NE(script, nullptr);
    UI_SpeakToPlay* screen = OpenConversationScreen(*GameMain::Ins, *script, nullptr, item, true);
    world_->Step();
    // The story's first node set the item; reset it to see what this delivery writes.
    item->DownShow->SetText("-");
    item->Number->SetText("-");
    item->tmpToShow->gameObject()->SetActive(!c.badge);
    screen->AddSpeakLoadingToAis(0, 0, 1, "", c.mode);
    EXPECT_EQ(item->DownShow->text(), c.preview);
    EXPECT_EQ(item->Number->text(), c.number);
    EXPECT_EQ(item->tmpToShow->gameObject()->activeSelf(), c.untouched ? !c.badge : c.badge);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, ListItem,
    ::testing::Values(
        ItemCase{"TextOneLineLive", TextNode({"一\\n二"}, 0, 0), 0, "一\n二", "1", true},
        ItemCase{"TextThreeLinesLive", TextNode({"a", "b", "c"}, 0, 0), 0, "c", "3", true},
        // An instant restore of a text node leaves the badge as it was.
        ItemCase{"TextRestored", TextNode({"a", "b", "c"}, 0, 0), 1, "c", "3", true, true},
        ItemCase{"SequenceLastText", SequenceNode(0, "010", {"一", "二"}, {"P"}, 0, 0), 0, "二",
                 "3", true},
        ItemCase{"SequenceLastPicture", SequenceNode(0, "01", {"一"}, {"P"}, 0, 0), 1, "图片", "2",
                 true},
        ItemCase{"SequenceOnePicture", SequenceNode(0, "1", {}, {"P"}, 0, 0), 0, "图片", "1", true},
        // An unknown digit alone delivers nothing at all.
        ItemCase{"SequenceOtherDigit", SequenceNode(0, "2", {}, {}, 0, 0), 0, "-", "-", true, true},
        ItemCase{"FriendRequest",
                 {{"tmpEve", 3}, {"tmpAddPlayerUI", {{"AddAiId", 1}}}},
                 0,
                 "好友请求",
                 "1",
                 true},
        // A breakpoint outside the first section of chapter 0 only hides the badge.
        ItemCase{"Breakpoint", {{"tmpEve", 6}}, 0, "-", "-", false}),
    [](const auto& info) { return std::string(info.param.name); });

// The badge counts what the player has not seen: a message delivered while the conversation is
// in front leaves it off, one delivered while the player is elsewhere switches it on, and opening
// the conversation hides it and zeroes its number.
class Badge : public Fixture {};

TEST_F(Badge, OnlyMessagesThatArriveWhileThePlayerIsElsewhereSwitchItOn) {
    WriteStory(DefaultStory());
    content_.Write("UI/Test/Item.prefab", kItem);
    StartGame();
    SetPosition("0|0");
    auto* item = Engine::Templates::Instantiate("UI/Test/Item")->GetComponent<UIButtonToGo>();
    const PlayerNumberConfig* script = GameMain::Ins->CanGoLevelsLoad(1);
    ASSERT_NE(script, nullptr);
    UI_SpeakToPlay* screen = OpenConversationScreen(*GameMain::Ins, *script, nullptr, item, true);
    auto badge = [&] { return item->tmpToShow->gameObject()->activeSelf(); };
    world_->Advance(0.6);
    ASSERT_TRUE(screen->InFront());
    world_->Advance(3);
    EXPECT_EQ(Deliveries(), Strings{"0 0 0 live"});
    EXPECT_FALSE(badge()) << "the first message was read as it came";
    screen->AddSpeakLoadingToAis(0, 0, 1, "", 0);
    EXPECT_FALSE(badge());
    EXPECT_EQ(item->Number->text(), "3");

    screen->GoBacks();
    world_->Advance(0.6);
    ASSERT_FALSE(screen->InFront());
    screen->AddSpeakLoadingToAis(0, 1, 0, "", 0);
    EXPECT_TRUE(badge()) << "delivered while the player is elsewhere";
    EXPECT_EQ(item->Number->text(), "3") << "three messages in the node";

    SlideConversationIn(*screen);
    world_->Advance(0.6);
    EXPECT_FALSE(badge()) << "opened";
    EXPECT_EQ(item->Number->text(), "0");
}

}  // namespace
}  // namespace ConversationTest
