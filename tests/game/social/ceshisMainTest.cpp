// The hub on the virtual clock: its lists at the first and later starts, pending friend
// requests, the automatic energy refill and the gauge, the list layout rule, the tabs, the guide
// hand and the slide into a conversation.
#include <gtest/gtest.h>

#include "OrinBasic/EventDispatchSync/EventDispatch.h"
#include "engine/core/Settings.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/Define.h"
#include "game/core/EventConst.h"
#include "tests/game/social/HubFixture.h"

namespace HubTest {
namespace {

using ConversationTest::Strings;

class ceshisMainTest : public HubFixture {};

TEST_F(ceshisMainTest, FirstStartListsTheStartCharactersWithParkedConversations) {
    Start();
    ceshisMain* hub = Hub();
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(MessageIds(), (std::vector<int>{1, 2, 7, 8}));
    for (UIButtonToGo* item : MessageItems()) {
        SCOPED_TRACE(item->AiID());
        UI_SpeakToPlay* screen = item->Screen();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(hub->Conversation(item->AiID()), screen);
        EXPECT_EQ(ConversationWidgets::FindConversation(world_.get(), item->AiID()), screen);
        EXPECT_EQ(screen->tmpMyButton.Get(), item);
        EXPECT_EQ(screen->tmpCeshiMain.Get(), hub);
        EXPECT_FALSE(screen->ShowMeToO);
        EXPECT_FLOAT_EQ(screen->rectTransform()->localPosition().x, 773);
        EXPECT_EQ(item->ToName->text(), "角色" + std::to_string(item->AiID()));
    }
    EXPECT_EQ(FenAllData::CanShowAllAiNameToPPf().value_or(""), "1|2|7|8");
    EXPECT_EQ(FriendsColumn(), (Strings{"f1", "f2", "f7", "f8"}));
    EXPECT_FALSE(hub->ReadShow->gameObject()->activeSelf());
    // The hub's own tracking (the save store and the conversations track more as they run).
    auto hubTracks = [&] {
        Strings out;
        for (const std::string& t : Events("track", {"event", "data"}))
            if (t.rfind("gt_init_info", 0) == 0 || t.rfind("gt_start_play", 0) == 0 ||
                t.rfind("gt_unlock_system", 0) == 0 || t.find("lev_start") != std::string::npos)
                out.push_back(t);
        return out;
    };
    world_->Advance(5);
    EXPECT_EQ(hubTracks(),
              (Strings{"gt_init_info {\"lev\":0,}", "gt_start_play {\"lev\":0,}",
                       "result {\"lev_start\":0,}", "gt_unlock_system {\"system_name\":\"角色1\",}",
                       "gt_unlock_system {\"system_name\":\"角色2\",}",
                       "gt_unlock_system {\"system_name\":\"角色7\",}",
                       "gt_unlock_system {\"system_name\":\"角色8\",}"}));
    EXPECT_EQ(HubEvents(), (Strings{"messages added 1", "messages added 2", "messages added 7",
                                    "messages added 8", "friends added 1", "friends added 2",
                                    "friends added 7", "friends added 8"}));
    EXPECT_EQ(Events("panel", {"name", "state"})[0], std::string(Define::UIMain) + " shown");
    lines_.clear();
    Restart();
    world_->Advance(5);
    EXPECT_TRUE(hubTracks().empty()) << "sent once";
}

TEST_F(ceshisMainTest, LaterStartRebuildsTheListsFromTheSaveWithPendingRequestsFirst) {
    struct Case {
        std::vector<int> pending;
        Strings friends;
    };
    const Case cases[] = {
        {{5}, {"p5", "f1", "f2", "f7", "f8"}},
        {{5, 6}, {"p5", "p6", "f1", "f2", "f7", "f8"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friends.size());
        store_.DeleteAll();
        Start();
        for (int ai : c.pending)
            RecordPending(ai);
        lines_.clear();
        Restart();
        EXPECT_EQ(MessageIds(), (std::vector<int>{1, 2, 7, 8}));
        EXPECT_EQ(FriendsColumn(), c.friends);
        EXPECT_TRUE(Hub()->ReadShow->gameObject()->activeSelf()) << "the red dot";
        EXPECT_TRUE(Events("track", {"event"}).empty()) << "tracking is a first start's";
        EXPECT_FALSE(ErrorContains("already loaded"));
    }
}

// A game stopped right after its start-up, before the hub started, leaves a later-start save
// without a message list: the next start lists the start characters as a first start does.
TEST_F(ceshisMainTest, LaterStartWithoutAMessageListListsTheStartCharacters) {
    Start();
    store_.DeleteKey("AllAiNameToPPf");
    Restart();
    EXPECT_EQ(MessageIds(), (std::vector<int>{1, 2, 7, 8}));
    EXPECT_EQ(FenAllData::CanShowAllAiNameToPPf().value_or(""), "1|2|7|8");
    EXPECT_EQ(FenAllData::ShowAiNumber(), 4);
}

// The reply panel's events reach the hub: 1 records a pending request, 0 lists a character.
TEST_F(ceshisMainTest, EventsAddPendingRequestsAndCharacters) {
    Start();
    lines_.clear();
    EventDispatchSync::EventDispatch::Dispatch<int>(EventConst::tmpCanGoAddNoPlayer, 5);
    EXPECT_EQ(FriendsColumn(), (Strings{"p5", "f1", "f2", "f7", "f8"}));
    EXPECT_EQ(FenAllData::NoCanShowAllAiNameToPPf().value_or(""), "5");
    world_->Step();
    EXPECT_TRUE(Hub()->ReadShow->gameObject()->activeSelf());

    EventDispatchSync::EventDispatch::Dispatch<int>(EventConst::tmpCanGoAddPlayer, 3);
    world_->Step();
    EXPECT_EQ(MessageIds(), (std::vector<int>{1, 2, 7, 8, 3}));
    EXPECT_NE(Hub()->Conversation(3), nullptr);
    EXPECT_EQ(FriendsColumn(), (Strings{"p5", "f1", "f2", "f3", "f7", "f8"}));
    EXPECT_EQ(HubEvents(), (Strings{"pending added 5", "messages added 3", "friends added 3"}));

    // A hub that is gone listens no more.
    world_.reset();
    EventDispatchSync::EventDispatch::Dispatch<int>(EventConst::tmpCanGoAddPlayer, 4);
}

TEST_F(ceshisMainTest, AcceptingAPendingRequestMovesTheCharacterToTheMessagesList) {
    Start();
    RecordPending(5);
    Restart();
    // The items of the friends tab start once the tab is shown.
    Hub()->ShowHaoYou();
    world_->Step();

    // No video ready: the toast, a load, and the request stays.
    OutWaiManager::ins->tmpbool = false;
    lines_.clear();
    PendingItem(5)->GoAdd->onClick().Invoke();
    EXPECT_EQ(Events("ad_request", {"op"}), (Strings{"CanAddLoadAD"}));
    EXPECT_NE(PendingItem(5), nullptr);
    EXPECT_EQ(MessageIds(), (std::vector<int>{1, 2, 7, 8}));

    // A video that reports any result adds the character; the continuation leaves the gateway.
    OutWaiManager::ins->tmpbool = true;
    lines_.clear();
    PendingItem(5)->GoAdd->onClick().Invoke();
    EXPECT_EQ(Events("ad_request", {"op", "label"}), (Strings{"CanGoPlayer 加好友"}));
    EXPECT_EQ(OutWaiManager::ins->tmpGoPlaye.Count(), 1);
    OutWaiManager::ins->tmpGoPlaye.Invoke();
    world_->Step();
    EXPECT_TRUE(OutWaiManager::ins->tmpGoPlaye.Empty());
    EXPECT_EQ(MessageIds(), (std::vector<int>{1, 2, 7, 8, 5}));
    EXPECT_FALSE(FenAllData::NoCanShowAllAiNameToPPf().has_value());
    EXPECT_EQ(FenAllData::CanShowAllAiNameToPPf().value_or(""), "1|2|7|8|5");
    EXPECT_EQ(FriendsColumn(), (Strings{"f1", "f2", "f5", "f7", "f8"}));
    world_->Step();
    EXPECT_FALSE(Hub()->ReadShow->gameObject()->activeSelf());
    EXPECT_EQ(HubEvents(), (Strings{"messages added 5", "pending removed 5", "friends added 5"}));
    // Its item starts, and creates its conversation, once the messages tab shows again.
    Hub()->ShowXiaoXi();
    world_->Step();
    EXPECT_NE(Hub()->Conversation(5), nullptr);
}

// Energy 20 with TimeToAdd 60 and Dian 5: one refill after 60 seconds, none while above 20, and
// one on the first frame after the energy falls back to 20.
TEST_F(ceshisMainTest, EnergyRefillsOnlyAtTwentyOrLess) {
    Start();
    SetEnergy(20);
    lines_.clear();
    world_->Advance(59.5);
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 20);
    world_->Advance(1);
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 25);
    world_->Advance(200);
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 25);
    SetEnergy(20);
    world_->Step();
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 25) << "the time kept running above 20";
    EXPECT_EQ(Events("energy", {"value"}), (Strings{"25", "20", "25"}));
    world_->Step();
    EXPECT_EQ(Hub()->ChangeDian->text(), "25%");
}

// The read-out and gauge follow the stored energy; the colour changes only with the energy.
TEST_F(ceshisMainTest, GaugeTurnsRedBelowTwentyPercentOnChange) {
    struct Case {
        int energy;
        const char* text;
        Engine::Color colour;
    };
    const Engine::Color red(1, 0, 0, 1), white = Engine::Color::White();
    const Case cases[] = {{19, "19%", red}, {20, "20%", white}, {5, "5%", red}, {80, "80%", white}};
    Start();
    ceshisMain* hub = Hub();
    EXPECT_EQ(hub->ChangeDian->text(), "100%");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.energy);
        SetEnergy(c.energy);
        world_->Step();
        EXPECT_EQ(hub->ChangeDian->text(), c.text);
        EXPECT_FLOAT_EQ(hub->tmpSeeDian->fillAmount(), c.energy / 100.0f);
        EXPECT_EQ(hub->tmpSeeDian->color(), c.colour);
    }
    // At start the gauge keeps the template's colour, whatever the energy.
    const Engine::Color tinted(0, 0, 1, 1);
    hub->tmpSeeDian->SetColor(tinted);
    SetEnergy(10);
    Restart();
    EXPECT_EQ(Hub()->ChangeDian->text(), "10%");
    EXPECT_EQ(Hub()->tmpSeeDian->color(), Engine::Color::White()) << "the template's colour";
}

// The messages list with a 1920-high canvas and 200-high items: 8 items (1900) fit, 9 (2100)
// scroll by 180; fewer than three get the spacing that stacks them under the top inset.
TEST_F(ceshisMainTest, ListLayoutScrollsOnlyWhenTheItemsOverflow) {
    screen_ = {750, 1920};
    content_.Write(
        "UI/UIMainGoSpeaak/iteamToSpeak.prefab",
        ConversationTest::Replace(
            ConversationTest::ReadSource("content/UI/UIMainGoSpeaak/iteamToSpeak.prefab"),
            "\"sizeDelta\": [750, 150]", "\"sizeDelta\": [750, 200]"));
    Start();
    ceshisMain* hub = Hub();
    ASSERT_FLOAT_EQ(hub->tmpCavestOOne, 1920);
    auto* layout = hub->tmpBottonParent->GetComponent<Engine::VerticalLayoutGroup>();
    for (int ai : {3, 4, 5, 6})
        hub->AddLoadOneLeves(ai);
    world_->Step();
    EXPECT_FALSE(hub->tmpImage->vertical()) << "8 items";
    EXPECT_FLOAT_EQ(layout->spacing(), 0);
    hub->AddLoadOneLeves(9);
    world_->Step();
    EXPECT_TRUE(hub->tmpImage->vertical()) << "9 items";
    EXPECT_FLOAT_EQ(hub->tmpY, 180);
    EXPECT_FLOAT_EQ(hub->tmpBottonParent->rectTransform()->offsetMin().y, -180);
    EXPECT_FLOAT_EQ(hub->tmpBottonParent->rectTransform()->offsetMax().y, 0);

    // A later start with one or two listed characters.
    for (const char* list : {"1", "1|2"}) {
        SCOPED_TRACE(list);
        store_.SetString("AllAiNameToPPf", list);
        store_.SetInt("AiNumber", list[1] ? 2 : 1);
        Restart();
        hub = Hub();
        layout = hub->tmpBottonParent->GetComponent<Engine::VerticalLayoutGroup>();
        EXPECT_FALSE(hub->tmpImage->vertical());
        EXPECT_FLOAT_EQ(layout->spacing(), -(1920 - layout->padding().vertical() - 2 * 200));
        // The items sit one under the other below the top inset.
        std::vector<UIButtonToGo*> items = MessageItems();
        for (size_t i = 0; i < items.size(); ++i)
            EXPECT_FLOAT_EQ(items[i]->rectTransform()->anchoredPosition().y,
                            -(layout->padding().top + 200.0f * i));
    }
}

TEST_F(ceshisMainTest, TabsShowTheirContentsAndLabels) {
    struct Case {
        void (ceshisMain::*show)();
        Strings labels;
        std::vector<bool> highlights;  // messages, friends, nearby
        std::vector<bool> contents;    // XiaoXi, XiaoXi2, HaoYou, HaoYou2, FuJinOne, FuJinTwo
    };
    const Case cases[] = {
        {&ceshisMain::ShowHaoYou,
         {ceshisMain::kXiaoXiOff, ceshisMain::kHaoYouOn, ceshisMain::kFuJinOff},
         {false, true, false},
         {false, false, true, true, false, false}},
        {&ceshisMain::ShowFuJin,
         {ceshisMain::kXiaoXiOff, ceshisMain::kHaoYouOff, ceshisMain::kFuJinOn},
         {false, false, true},
         {false, false, false, false, true, true}},
        {&ceshisMain::ShowXiaoXi,
         {ceshisMain::kXiaoXiOn, ceshisMain::kHaoYouOff, ceshisMain::kFuJinOff},
         {true, false, false},
         {true, true, false, false, false, false}},
    };
    Start();
    ceshisMain* hub = Hub();
    EXPECT_EQ(hub->TextXiaoXi->text(), "<color=FFFFFF><size=40>消息</size></color>");
    EXPECT_EQ(hub->TextHaoYou->text(), "<color=E1E6F5><size=32>好友</size></color>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.labels[0] + c.labels[1]);
        (hub->*c.show)();
        EXPECT_EQ(
            (Strings{hub->TextXiaoXi->text(), hub->TextHaoYou->text(), hub->TextFuJin->text()}),
            c.labels);
        EXPECT_EQ((std::vector<bool>{hub->CanShowXiaoXI->gameObject()->activeSelf(),
                                     hub->CanSHowHaoYou->gameObject()->activeSelf(),
                                     hub->CanShowMeFujin->gameObject()->activeSelf()}),
                  c.highlights);
        EXPECT_EQ(
            (std::vector<bool>{hub->XiaoXi->activeSelf(), hub->XiaoXi2->activeSelf(),
                               hub->HaoYou->activeSelf(), hub->HaoYou2->activeSelf(),
                               hub->TmpFuJinOne->activeSelf(), hub->TmpFuJinTwo->activeSelf()}),
            c.contents);
        const Engine::Button* buttons[] = {hub->ButtonToShowXiaoXi.Get(),
                                           hub->ButtonToShowHaoYou.Get(),
                                           hub->ButtonToShowFujin.Get()};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(buttons[i]->GetComponent<Engine::Image>()->sprite(),
                      c.highlights[i] ? hub->Button : hub->ButtonTwo);
    }
}

// Characters 1 and 3 show the guide hand until their conversation is first opened; a tap slides
// the conversation in and the hub out.
TEST_F(ceshisMainTest, TapSlidesTheConversationInAndHidesTheGuideHandForGood) {
    Start();
    ceshisMain* hub = Hub();
    hub->AddLoadOneLeves(3);
    world_->Step();
    auto item = [&](int ai) {
        for (UIButtonToGo* i : MessageItems())
            if (i->AiID() == ai) return i;
        return static_cast<UIButtonToGo*>(nullptr);
    };
    auto handShown = [&](int ai) {
        return item(ai)->tmpImageHandsToGoPlay->gameObject()->activeSelf();
    };
    EXPECT_TRUE(handShown(1));
    EXPECT_TRUE(handShown(3));
    EXPECT_FALSE(handShown(2));

    lines_.clear();
    item(1)->CanGo->onClick().Invoke();
    EXPECT_FALSE(handShown(1));
    EXPECT_EQ(FenAllData::ShowHandStatick(1), 1);
    world_->Advance(0.6);
    UI_SpeakToPlay* screen = item(1)->Screen();
    EXPECT_TRUE(screen->ShowMeToO);
    EXPECT_FLOAT_EQ(screen->rectTransform()->localPosition().x, 0);
    EXPECT_FLOAT_EQ(hub->rectTransform()->localPosition().x, -773);
    EXPECT_EQ(Events("panel", {"name", "state", "ai"})[0],
              std::string(Define::UIToSpeak) + " shown 1");

    Restart();
    EXPECT_FALSE(handShown(1)) << "hidden for good";
    EXPECT_TRUE(handShown(3));
}

// A messages item holds its preview on one line, cut with "…" (a long line and a line break
// alike), and the guide hand bobbing over it through its whole loop covers neither the preview
// nor the name and stays inside the item.
TEST_F(ceshisMainTest, PreviewsAreCutWithAnEllipsisAndTheGuideHandCoversNone) {
    Start();
    // The previews as the conversation screens write them: a long line, a line break, a short one.
    const char* previews[] = {"一整年不回消息，你知道我们有多担心吗？我们找了你整整一年。",
                              "第一行\n第二行", "你好"};
    const std::string ellipsis = "\u2026";
    UIButtonToGo* withHand = nullptr;
    const std::vector<UIButtonToGo*> items = MessageItems();
    ASSERT_GE(items.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(previews[i]);
        items[i]->DownShow->SetText(previews[i]);
        auto block = items[i]->DownShow->Layout();
        ASSERT_EQ(block->lines.size(), 1u);
        std::string line;
        for (const auto& run : block->lines[0].runs)
            line += run.text;
        if (i < 2) {
            EXPECT_EQ(line.substr(line.size() - ellipsis.size()), ellipsis) << line;
        } else {
            EXPECT_EQ(line, previews[i]);
        }
        EXPECT_LE(block->width, items[i]->DownShow->rectTransform()->rectSize().x + 0.5f);
        if (items[i]->AiID() == 1) withHand = items[i];
    }
    ASSERT_NE(withHand, nullptr);
    Engine::GameObject* hand = withHand->tmpImageHandsToGoPlay->gameObject();
    ASSERT_TRUE(hand->activeSelf());
    const Engine::Rect itemRect = withHand->rectTransform()->WorldRect();
    const struct {
        const char* name;
        Engine::Rect rect;
    } covered[] = {{"preview", withHand->DownShow->rectTransform()->WorldRect()},
                   {"name", withHand->ToName->rectTransform()->WorldRect()}};
    for (int step = 0; step < 20; ++step) {
        SCOPED_TRACE(step);
        const Engine::Rect r = hand->rectTransform()->WorldRect();
        for (const auto& other : covered)
            EXPECT_FALSE(r.Overlaps(other.rect)) << "the hand covers the " << other.name;
        EXPECT_GE(r.y, itemRect.y);
        EXPECT_LE(r.yMax(), itemRect.yMax());
        EXPECT_LE(r.xMax(), itemRect.xMax());
        world_->Advance(0.1);
    }
}

// A text size chosen mid-run reaches the list items already shown: each grows to the height a
// start at that size gives it, with its texts inside it and no item over the next, and going back
// to the standard size gives the items and the column of a start at 1 again.
TEST_F(ceshisMainTest, ATextSizeChangedMidRunReflowsTheListItems) {
    struct Item {
        float top, bottom;
        bool textsInside;
    };
    auto items = [&] {
        world_->Step();
        std::vector<Item> out;
        for (UIButtonToGo* item : MessageItems()) {
            const Engine::Rect box = item->rectTransform()->WorldRect();
            bool inside = true;
            for (Engine::Text* text : {item->ToName.Get(), item->DownShow.Get()}) {
                const Engine::Rect r = text->rectTransform()->WorldRect();
                inside = inside && r.xMin() >= box.xMin() - 0.01f &&
                         r.xMax() <= box.xMax() + 0.01f && r.yMin() >= box.yMin() - 0.01f &&
                         r.yMax() <= box.yMax() + 0.01f;
                inside = inside && text->Layout()->height <= r.height + 0.5f;
            }
            out.push_back({box.yMax(), box.yMin(), inside});
        }
        return out;
    };
    auto choose = [&](const char* factor) {
        world_->Service<Engine::Settings>().SetPlayerChoice("ui.text_scale", factor);
        world_->Step();
    };
    Start();
    const std::vector<Item> standard = items();
    choose("2.0");
    const std::vector<Item> grown = items();
    choose("1.0");
    const std::vector<Item> back = items();
    settings_ = {{"ui.text_scale", "2.0"}};
    Restart();
    const std::vector<Item> startedLarge = items();

    ASSERT_EQ(grown.size(), 4u);
    ASSERT_EQ(startedLarge.size(), 4u);
    for (size_t i = 0; i < grown.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(grown[i].top, startedLarge[i].top, 0.01f);
        EXPECT_NEAR(grown[i].bottom, startedLarge[i].bottom, 0.01f);
        EXPECT_GT(grown[i].top - grown[i].bottom, standard[i].top - standard[i].bottom + 1);
        EXPECT_TRUE(grown[i].textsInside);
        if (i > 0) {
            EXPECT_LE(grown[i].top, grown[i - 1].bottom + 0.01f);
        }
    }

    for (size_t i = 0; i < back.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(back[i].top, standard[i].top, 0.01f);
        EXPECT_NEAR(back[i].bottom, standard[i].bottom, 0.01f);
    }
}

}  // namespace
}  // namespace HubTest
