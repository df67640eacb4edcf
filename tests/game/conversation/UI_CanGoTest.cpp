/*
 * Drives the reply panel through its public methods and buttons, and checks what a tap does to
 * energy, saved replies, hub events, tracking lines and videos. A typical case builds a screen,
 * sets the energy balance, gets a panel for one node, picks the button pair with CanGo, activates
 * the panel and taps; for a video, PlayOut then delivers the outcome. The save store and the ad
 * gateway outlive a single case, so the loops delete the reply keys and destroy the screen before
 * the next round. Captured trace lines and events pile up too, which is why they are cleared just
 * before the step under test.
 */
#include "game/conversation/UI_CanGo.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "OrinBasic/EventDispatchSync/EventDispatch.h"
#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/UICanGoShowGuangGao.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/Define.h"
#include "game/core/EventConst.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/PlayImageConfig.h"
#include "game/social/UIPanelGoDian.h"
#include "game/social/UI_FuJinImageFather.h"
#include "tests/game/conversation/ConversationWidgetsFixture.h"

namespace {

// Reads the widget's own flag, not its visibility in the hierarchy, so the mode checks work before
// the panel itself is activated. A null widget counts as hidden: EXPECT_TRUE fails for a missing
// one, while EXPECT_FALSE passes.
bool Shown(const Engine::Component* c) {
    return c && c->gameObject()->activeSelf();
}

// Node indexes of the fixture's section: one node per kind.
constexpr int kPicture = 0, kText = 1, kPointBack = 2, kFriend = 3, kSpecial = 8;

// The saved replies of one chapter as choice_section_node entries joined by "|": "0_0_0|0_0_1" is
// choice 0 at node 0, then choice 0 at node 1, both in section 0. It is empty when nothing is
// stored, hence the value_or("") at the call sites.
std::optional<std::string> Replies(int ai, int chapter) {
    return FenAllData::ShowMyEveryLevesData(ai, chapter);
}

}  // namespace

using UI_CanGoTest = ConversationWidgetsTest;

// Each mode shows its button pair and labels and hides every other button, label and mark; the
// offer line names the shown labels in button order.
TEST_F(UI_CanGoTest, EachModeShowsItsButtonPairAndLabels) {
    struct Case {
        int mode;
        int node;
        std::vector<std::string> buttons;  // shown
        std::vector<std::string> labels;   // shown label widgets
        std::vector<std::string> offered;
    };
    // The mode is not the node index: the picture node 0 goes with mode 2, the point-back node 2
    // with mode 4 and the special node 8 with mode 9. Mode 3 shows no label widget, so its offered
    // texts cannot come from the labels set below.
    const std::vector<Case> cases = {
        {1, kText, {"OneBToTuPian", "TwoBToTuPian"}, {"One", "Two"}, {"好的", "不要"}},
        {2, kPicture, {"OneB", "TwoB"}, {"One", "Two"}, {"好的", "不要"}},
        {3, kFriend, {"OneBToAddPlayer", "TwoBToAddPlayer"}, {}, {"通过好友申请", "暂不添加"}},
        {4,
         kPointBack,
         {"OneBhuizhi", "TwoBhuizhi"},
         {"Tohuizhi", "TwoTohuizhi"},
         {"回到那件事", "算了"}},
        {9, kSpecial, {"OneTeShu", "TwoTeShu2"}, {"TextTeShu", "TextTeShu2"}, {"想看", "不看"}},
    };
    UI_SpeakToPlay* screen = Screen();
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode));
        UI_CanGo* panel = Panel(screen, c.node);
        panel->DisListenerGoGet();
        // Switches one mark on beforehand, so that finding it hidden later proves CanGo hides it
        // and does not just leave it as the template had it.
        if (panel->TmpGoseeOne) panel->TmpGoseeOne->gameObject()->SetActive(true);
        panel->CanGo(c.mode);
        for (auto* t : {&panel->One, &panel->Tohuizhi, &panel->TextTeShu})
            (*t)->SetText("");
        // All six labels get a text whatever the mode. The offer line therefore has to choose by
        // which labels are shown; picking the non-empty ones would list six texts instead of two.
        panel->One->SetText("好的");
        panel->Two->SetText("不要");
        panel->Tohuizhi->SetText("回到那件事");
        panel->TwoTohuizhi->SetText("算了");
        panel->TextTeShu->SetText("想看");
        panel->TextTeShu2->SetText("不看");
        const std::map<std::string, Engine::Button*> buttons = {
            {"OneB", panel->OneB.Get()},
            {"TwoB", panel->TwoB.Get()},
            {"OneBToTuPian", panel->OneBToTuPian.Get()},
            {"TwoBToTuPian", panel->TwoBToTuPian.Get()},
            {"OneBToAddPlayer", panel->OneBToAddPlayer.Get()},
            {"TwoBToAddPlayer", panel->TwoBToAddPlayer.Get()},
            {"OneBhuizhi", panel->OneBhuizhi.Get()},
            {"TwoBhuizhi", panel->TwoBhuizhi.Get()},
            {"OneTeShu", panel->OneTeShu.Get()},
            {"TwoTeShu2", panel->TwoTeShu2.Get()}};
        for (const auto& [name, button] : buttons) {
            ASSERT_NE(button, nullptr) << name;
            const bool expected =
                std::find(c.buttons.begin(), c.buttons.end(), name) != c.buttons.end();
            EXPECT_EQ(Shown(button), expected) << name;
            // Hidden buttons are checked as well: choosing a pair must not leave any of the ten
            // disabled.
            EXPECT_TRUE(button->interactable()) << name;
        }
        const std::map<std::string, Engine::Text*> labels = {
            {"One", panel->One.Get()},
            {"Two", panel->Two.Get()},
            {"Tohuizhi", panel->Tohuizhi.Get()},
            {"TwoTohuizhi", panel->TwoTohuizhi.Get()},
            {"TextTeShu", panel->TextTeShu.Get()},
            {"TextTeShu2", panel->TextTeShu2.Get()}};
        for (const auto& [name, label] : labels) {
            const bool expected =
                std::find(c.labels.begin(), c.labels.end(), name) != c.labels.end();
            EXPECT_EQ(Shown(label), expected) << name;
        }
        for (auto* mark : {&panel->TmpGoseeOne, &panel->TmpGoseeTwo, &panel->TmpGoseeOneToTuPian,
                           &panel->TmpGoseeTwoToTuPian, &panel->TmpGoseeOneToAddPlayer,
                           &panel->TmpGoseeTwoToAddPlayer, &panel->TmpGoseeOneTohuizhi,
                           &panel->TmpGoseeTwoTohuizhi})
            EXPECT_FALSE(Shown(mark->Get()));
        EXPECT_EQ(panel->tmpQs, c.mode);

        // Cleared here so that the counts below see just the offer written by TraceOffer and the
        // "shown" line that comes with the activation.
        trace.clear();
        panel->TraceOffer();
        panel->gameObject()->SetActive(true);
        const auto offers = Lines("offer");
        ASSERT_EQ(offers.size(), 1u);
        EXPECT_EQ(offers[0]["mode"], c.mode);
        EXPECT_EQ(offers[0]["ai"], 2);
        EXPECT_EQ(offers[0]["node"], c.node);
        EXPECT_EQ(offers[0]["labels"].get<std::vector<std::string>>(), c.offered);
        const auto panels = Lines("panel");
        ASSERT_EQ(panels.size(), 1u);
        EXPECT_EQ(panels[0]["name"], UI_CanGo::kTemplate);
        EXPECT_EQ(panels[0]["state"], "shown");
        // The screen is shared by the five modes, so each panel is removed before the next one is
        // built inside it.
        world.DestroyImmediate(panel->gameObject());
    }
}

// A friend request whose go-to ends the chapter offers only the accept button, without its video
// mark; a point-back node with such a go-to still offers both.
TEST_F(UI_CanGoTest, SingleChoiceFriendRequestHidesTheSecondButtonAndTheVideoMark) {
    UI_SpeakToPlay* screen = Screen();
    // Edits the script that the screen reads. The object itself is not const, as the fixture owns
    // it through a non-const pointer, so the cast is legal, and the change ends with this test
    // because each test has its own fixture.
    auto& node = const_cast<SpeakAiAndPlayer&>(*screen->tmpAllData->Node(0, 0, kFriend));
    node.tmpAddPlayerUI.tmpGOWhereTwo.GetGoLevel = -1;
    UI_CanGo* panel = Panel(screen, kFriend);
    panel->CanGo(3);
    // CanGo(3) by itself is enough to show the pair, as the mode test checks; CanGoShowNew comes
    // after it, and the buttons and the video mark are read once both have run.
    panel->CanGoShowNew();
    EXPECT_TRUE(Shown(panel->OneBToAddPlayer.Get()));
    EXPECT_FALSE(Shown(panel->TwoBToAddPlayer.Get()));
    EXPECT_FALSE(Shown(panel->CanGoShowMyImageToGuangGao.Get()));

    // With 0 in place of -1 the go-to no longer ends the chapter. A second panel is built for it,
    // so nothing the first one hid can affect the result.
    node.tmpAddPlayerUI.tmpGOWhereTwo.GetGoLevel = 0;
    UI_CanGo* both = Panel(screen, kFriend);
    both->CanGo(3);
    both->CanGoShowNew();
    EXPECT_TRUE(Shown(both->TwoBToAddPlayer.Get()));
    EXPECT_TRUE(Shown(both->CanGoShowMyImageToGuangGao.Get()));
}

// The chapter's first reply pays its cost; a paid chapter costs nothing; too little energy opens
// the energy panel and nothing else happens.
TEST_F(UI_CanGoTest, EnergyGateChargesTheChaptersFirstReplyOnly) {
    struct Case {
        const char* name;
        int energy;
        bool paid;
        int energyAfter;
        bool taken;
    };
    // Chapter 0 costs 10: a balance of 10 ends at 0 with the reply taken, 9 stays 9 and is
    // refused, and 0 is enough once the chapter is paid.
    for (const Case& c :
         {Case{"exact cost", 10, false, 0, true}, Case{"one short", 9, false, 9, false},
          Case{"paid chapter, empty", 0, true, 0, true}}) {
        SCOPED_TRACE(c.name);
        Gateway(false);
        if (!UIPanelGoDian::ins) Engine::Templates::Instantiate(UIPanelGoDian::kTemplate);
        UI_SpeakToPlay* screen = Screen(c.paid ? 3 : 2);
        const int ai = screen->AiID();
        // A chapter counts as paid when it already has a reply, so this stores "0_0_0" first. The
        // tap then appends to it, giving "0_0_0|0_0_1".
        if (c.paid) FenAllData::UpdateMyLevels(ai, 0, 0, 0, 0);
        FenAllData::ChangeDianNumber2(c.energy);
        UI_CanGo* panel = Panel(screen, kText);
        panel->CanGo(1);
        panel->gameObject()->SetActive(true);
        // Cleared after the activation, or the reply panel's own "shown" line would be panels[0]
        // and hide the energy panel's line from the check below.
        trace.clear();
        panel->OneBToTuPian->Press();
        EXPECT_EQ(FenAllData::ShowNumberToDian(), c.energyAfter);
        const auto panels = Lines("panel");
        const bool energyPanel = !panels.empty() && panels[0]["name"] == Define::UIPanelToDian;
        EXPECT_EQ(energyPanel, !c.taken);
        EXPECT_EQ(Shown(panel->TmpGoseeOneToTuPian.Get()), c.taken);
        EXPECT_EQ(Replies(ai, 0).value_or(""), c.taken ? (c.paid ? "0_0_0|0_0_1" : "0_0_1") : "")
            << "the reply is recorded as choice_section_node";
        const std::vector<std::string> tracks = Tracks();
        ASSERT_FALSE(tracks.empty());
        EXPECT_EQ(tracks.back(), "gt_item_select:{\"lev\":0,\"get_item1_id\":1,}")
            << "tracked after the gate, whether or not it passed";
        // The item-select line is always there, plus one for a charge or one for a refusal: 2
        // lines at the exact cost, 2 when one short, 1 in the paid chapter.
        EXPECT_EQ(tracks.size(), 1u + (c.energyAfter != c.energy) + !c.taken)
            << "a charge is tracked by the save store, the energy panel tracks its button show";
        if (!c.taken) {
            EXPECT_EQ(tracks.front(),
                      "gt_ad_button_show:{\"ad_type\":\"激励视频\",\"ad_position_type\":"
                      "\"点击_点击电量回复\"}");
        }
        // Passes the 0.25 s closing delay. Until then a taken choice leaves the panel visible, and
        // the disabled button keeps a second press from counting.
        world.Advance(0.3);
        EXPECT_EQ(Shown(panel), !c.taken) << "a taken choice closes the panel after 0.25 s";
        if (c.taken) {
            EXPECT_FALSE(panel->OneBToTuPian->interactable());
        }
        // Without this the reply of the first case would mark chapter 0 of character 2 as paid,
        // and the "one short" case would go through for free.
        FenAllData::Store()->DeleteKey("PlayerIDLevel_" + std::to_string(ai) + "_0");
        world.DestroyImmediate(screen->gameObject());
    }
}

// A negative cost is no refund: the chapter is free, with one warning for it however often the
// gate asks (the lowest int too, whose negation overflows).
TEST_F(UI_CanGoTest, NegativeChapterCostIsFreeWithOneWarning) {
    for (int cost : {-1, INT_MIN}) {
        SCOPED_TRACE(cost);
        Gateway(false);
        UI_SpeakToPlay* screen = Screen(2);
        // A local copy takes the changed cost and ID, leaving the fixture's script alone. The
        // screen then points at this stack object, so it has to be destroyed before the loop body
        // ends.
        PlayerNumberConfig script = *screen->tmpAllData;
        script.AiID = cost == -1 ? 20 : 21;  // its own warning text per case
        script.tmpAllLeves.Allleves[0].NumberToDian = cost;
        screen->tmpAllData = &script;
        // Read after the script is swapped, because the replies and the key deleted below belong
        // to the copy's ID, 20 or 21, and not to character 2.
        const int ai = screen->AiID();
        FenAllData::ChangeDianNumber2(40);
        UI_CanGo* panel = Panel(screen, kText);
        panel->CanGo(1);
        panel->gameObject()->SetActive(true);
        panel->OneBToTuPian->Press();
        // Subtracting a cost of -1 would raise 40 to 41, so an unchanged balance shows that the
        // negative cost was neither charged nor paid out.
        EXPECT_EQ(FenAllData::ShowNumberToDian(), 40);
        EXPECT_EQ(Replies(ai, 0).value_or(""), "0_0_1");
        panel->AddDIan();
        EXPECT_EQ(FenAllData::ShowNumberToDian(), 40) << "nothing to give back";
        EXPECT_EQ(Logs("negative `NumberToDian` " + std::to_string(cost)), 1);
        FenAllData::Store()->DeleteKey("PlayerIDLevel_" + std::to_string(ai) + "_0");
        world.DestroyImmediate(screen->gameObject());
    }
}

// The three video-gated choices, with each video outcome: any result takes choice 0 (recorded
// even when the video failed), a close without a result leaves the panel waiting.
TEST_F(UI_CanGoTest, VideoGatedChoicesTakeChoiceZeroOnAnyResult) {
    struct Gated {
        const char* name;
        int node;
        int mode;
        void (UI_CanGo::*tap)();
        std::string label;
        std::vector<std::string> events;
        std::vector<std::string> tracks;  // at the tap, in order
    };
    // Tracking lines are compared as whole strings in "event:data" form, so the comma before the
    // closing brace is part of the expected text.
    const std::string cost = "gt_cost_item:{\"lev\":0,}";
    const std::string select1 = "gt_item_select:{\"lev\":0,\"get_item1_id\":1,}";
    const std::string revive = "gt_revive:{\"lev\":0,}";
    auto click = [](const std::string& position) {
        return "gt_ad_button_click:{\"lev\":0,\"ad_type\":\"激励视频\",\"ad_position_type\":\"" +
               position + "\"}";
    };
    // The order of the tracking lines differs: the friend request sends its item-select line after
    // the cost and the video click, the other two send it first and end with a revive line. The
    // friend event "0:3" is event 0 carrying the fixture's AddAiId 3.
    const std::vector<Gated> gated = {
        {"friend accept",
         kFriend,
         3,
         &UI_CanGo::OneGoAddPlayer,
         "加好友",
         {"0:3"},
         {cost, click("点击_加好友"), select1}},
        {"point back",
         kPointBack,
         4,
         &UI_CanGo::OneGoPlayerTohuizhi,
         "回指",
         {},
         {select1, cost, click("点击_回指"), revive}},
        {"special picture",
         kSpecial,
         9,
         &UI_CanGo::OneTextTeToGoPlay,
         "特殊图片回复",
         {},
         {select1, cost, click("点击_特殊回复图片"), revive}},
    };
    OutWaiManager& gw = Gateway();
    for (const Gated& g : gated) {
        for (Engine::AdOutcome outcome : {Engine::AdOutcome::Complete, Engine::AdOutcome::NoReward,
                                          Engine::AdOutcome::Error, Engine::AdOutcome::NoResult}) {
            SCOPED_TRACE(std::string(g.name) + " " + std::string(Engine::AdOutcomeName(outcome)));
            // NoReward and Error still count as results, so of the four outcomes just NoResult
            // leaves the reply unrecorded and the panel open.
            const bool result = outcome != Engine::AdOutcome::NoResult;
            UI_SpeakToPlay* screen = Screen(2);
            FenAllData::ChangeDianNumber2(50);
            UI_CanGo* panel = Panel(screen, g.node);
            panel->ImageID = 1;
            panel->CanGo(g.mode);
            panel->gameObject()->SetActive(true);
            events.clear();
            trace.clear();
            ASSERT_TRUE(gw.tmpbool);
            // The outcome has to be set before the tap, since the tap is what shows the video that
            // will end with it.
            net->ScriptOutcome(outcome);
            (panel->*g.tap)();
            // Checked before PlayOut: 50 less the chapter's 10 is already gone while the video has
            // not reported yet, so the charge does not depend on the outcome.
            EXPECT_EQ(FenAllData::ShowNumberToDian(), 40) << "charged at the tap";
            EXPECT_EQ(Tracks(), g.tracks);
            const auto requests = Lines("ad_request");
            ASSERT_FALSE(requests.empty());
            EXPECT_EQ(requests[0]["label"], g.label);
            PlayOut();
            // For the friend node a result gives "0_0_3": choice 0, section 0, node 3.
            EXPECT_EQ(Replies(2, 0).value_or(""), result ? "0_0_" + std::to_string(g.node) : "");
            EXPECT_EQ(events, result ? g.events : std::vector<std::string>{});
            EXPECT_EQ(Shown(panel), !result);
            EXPECT_TRUE(gw.tmpGoPlaye.Empty() || !result) << "the continuation removed itself";
            if (g.node == kSpecial) {
                // The stored value for character 2 and picture 1 turns to 1 when the picture is
                // unlocked; -1 means nothing is stored.
                EXPECT_EQ(FenAllData::ShowAgainImageToAI(2, 1), result ? 1 : -1);
            }
            // After NoResult the continuation may still be registered. It is dropped before the
            // screen goes, so the next case's video cannot call into a destroyed panel.
            gw.tmpGoPlaye.Clear();
            FenAllData::Store()->DeleteKey("PlayerIDLevel_2_0");
            // A picture left unlocked would let the next special case skip the gate and the video,
            // and its charge and tracking checks would fail.
            FenAllData::Store()->DeleteKey("AiImageToShow_2_1");
            world.DestroyImmediate(screen->gameObject());
            ASSERT_TRUE(gw.tmpbool) << "the next video has loaded";
        }
    }
}

// A video that ends without a result leaves the chapter's charge held on the panel: the next tap
// of that chapter, on either choice, costs nothing more, until a reply is recorded.
TEST_F(UI_CanGoTest, AVideoWithoutAResultKeepsTheChargeForTheNextTap) {
    struct Case {
        const char* name;
        void (UI_CanGo::*second)();
        bool video;  // the second tap plays a video, which completes
        std::string replies;
    };
    OutWaiManager& gw = Gateway();
    // The first digit of the expected reply tells the cases apart: the other choice records
    // "1_0_8" without a video, the repeated tap "0_0_8" once its video completes.
    for (const Case& c : {Case{"the other choice", &UI_CanGo::TwoTeToPlayer, false, "1_0_8"},
                          Case{"the video again", &UI_CanGo::OneTextTeToGoPlay, true, "0_0_8"}}) {
        SCOPED_TRACE(c.name);
        UI_SpeakToPlay* screen = Screen(2);
        FenAllData::ChangeDianNumber2(50);
        UI_CanGo* panel = Panel(screen, kSpecial);
        panel->ImageID = 1;
        panel->CanGo(9);
        panel->gameObject()->SetActive(true);
        ASSERT_TRUE(gw.tmpbool);
        net->ScriptOutcome(Engine::AdOutcome::NoResult);
        panel->OneTextTeToGoPlay();
        PlayOut();
        // The first tap took 10 of the 50 and no reply was recorded, so the charge is held. If the
        // second tap paid again, the balance would end at 30 instead of 40.
        EXPECT_EQ(FenAllData::ShowNumberToDian(), 40);
        EXPECT_TRUE(panel->charged());
        EXPECT_EQ(Replies(2, 0).value_or(""), "");
        if (c.video) net->ScriptOutcome(Engine::AdOutcome::Complete);
        (panel->*c.second)();
        PlayOut();
        EXPECT_EQ(FenAllData::ShowNumberToDian(), 40) << "one reply, one charge";
        EXPECT_EQ(Replies(2, 0).value_or(""), c.replies);
        EXPECT_FALSE(panel->charged()) << "the recorded reply used the charge up";
        gw.tmpGoPlaye.Clear();
        FenAllData::Store()->DeleteKey("PlayerIDLevel_2_0");
        FenAllData::Store()->DeleteKey("AiImageToShow_2_1");
        world.DestroyImmediate(screen->gameObject());
    }

    // With no video ready at the next tap the held charge is given back.
    UI_SpeakToPlay* screen = Screen(2);
    // The loop deleted the reply and the unlocked picture, so this part starts again with an
    // unpaid chapter and a locked picture; its first video is the one loaded by the last PlayOut.
    FenAllData::ChangeDianNumber2(50);
    UI_CanGo* panel = Panel(screen, kSpecial);
    panel->ImageID = 1;
    panel->CanGo(9);
    panel->gameObject()->SetActive(true);
    net->ScriptOutcome(Engine::AdOutcome::NoResult);
    panel->OneTextTeToGoPlay();
    PlayOut();
    ASSERT_EQ(FenAllData::ShowNumberToDian(), 40);
    // Marks the gateway as having no video for the next tap. That tap does not charge again but
    // returns the held 10, so the balance goes from 40 back to 50.
    gw.tmpbool = false;
    panel->OneTextTeToGoPlay();
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 50);
    EXPECT_FALSE(panel->charged());
}

// No video ready: the tap's charge is given back (nothing in a paid chapter), a load starts, the
// toast plays except for point-back, and the panel keeps waiting.
TEST_F(UI_CanGoTest, NoVideoReadyGivesTheChargeBackAndLoadsOne) {
    struct Case {
        const char* name;
        int node;
        void (UI_CanGo::*tap)();
        bool toast;
        bool paid;
    };
    Gateway(false);
    // The toast is instantiated once and serves the four cases; its trace line is what tells
    // whether it played.
    UICanGoShowGuangGao* toast = Engine::Templates::Instantiate(Define::UICanGoShowText)
                                     ->GetComponent<UICanGoShowGuangGao>();
    ASSERT_NE(toast, nullptr);
    for (const Case& c :
         {Case{"friend accept", kFriend, &UI_CanGo::OneGoAddPlayer, true, false},
          Case{"point back", kPointBack, &UI_CanGo::OneGoPlayerTohuizhi, false, false},
          Case{"special picture", kSpecial, &UI_CanGo::OneTextTeToGoPlay, true, false},
          Case{"paid point back", kPointBack, &UI_CanGo::OneGoPlayerTohuizhi, false, true}}) {
        SCOPED_TRACE(c.name);
        UI_SpeakToPlay* screen = Screen(2);
        // Stores a reply so that the chapter is paid. The tap then takes nothing, and handing back
        // the cost anyway would show as 60 instead of 50.
        if (c.paid) FenAllData::UpdateMyLevels(2, 0, 0, 0, 1);
        FenAllData::ChangeDianNumber2(50);
        UI_CanGo* panel = Panel(screen, c.node);
        panel->gameObject()->SetActive(true);
        trace.clear();
        // Reset in each case because the previous tap started a load, which may have made a video
        // ready since.
        OutWaiManager::ins->tmpbool = false;
        (panel->*c.tap)();
        // In an unpaid chapter the balance goes from 50 to 40 and back within the tap, so this
        // equality alone does not show a charge; it shows that nothing is lost.
        EXPECT_EQ(FenAllData::ShowNumberToDian(), 50);
        EXPECT_EQ(static_cast<int>(Lines("ad_toast").size()), c.toast ? 1 : 0);
        const auto requests = Lines("ad_request");
        // A single request, and that one a load: the tap did not try to show a video.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0]["op"], "CanAddLoadAD");
        EXPECT_TRUE(Shown(panel));
        FenAllData::Store()->DeleteKey("PlayerIDLevel_2_0");
        world.DestroyImmediate(screen->gameObject());
    }
}

// Accepting in the conversation of character 1 needs neither energy nor a video; a special
// picture unlocked earlier is taken at once without the gate.
TEST_F(UI_CanGoTest, FreeChoicesSkipTheGateAndTheVideo) {
    Gateway();
    // With no energy at all, a tap that went through the gate would be refused at the cost of 10.
    // The recorded replies below therefore prove that the gate was skipped.
    FenAllData::ChangeDianNumber2(0);
    UI_SpeakToPlay* first = Screen(1);
    UI_CanGo* accept = Panel(first, kFriend);
    accept->CanGo(3);
    accept->gameObject()->SetActive(true);
    // Comes after the activation, so the panel's own "shown" line is not counted in the check that
    // no panel opened.
    trace.clear();
    accept->OneBToAddPlayer->Press();
    EXPECT_EQ(Replies(1, 0).value_or(""), "0_0_3");
    EXPECT_EQ(events, (std::vector<std::string>{"0:3"}));
    EXPECT_TRUE(Shown(accept->TmpGoseeOneToAddPlayer.Get()));
    EXPECT_TRUE(Shown(accept->CanGoShowMyImageToGuangGao.Get()));
    EXPECT_TRUE(Lines("ad_request").empty());
    EXPECT_TRUE(Lines("panel").size() == 0u) << "no energy panel";

    UI_SpeakToPlay* second = Screen(2);
    // Stores 1 for character 2 and picture 1, the same value a finished video leaves behind, so
    // the picture counts as unlocked from here on.
    FenAllData::ChangeAgainImageToAI(2, 1, 1);
    UI_CanGo* special = Panel(second, kSpecial);
    special->ImageID = 1;
    special->CanGo(9);
    special->gameObject()->SetActive(true);
    trace.clear();
    special->OneTeShu->Press();
    EXPECT_EQ(Replies(2, 0).value_or(""), "0_0_8");
    EXPECT_TRUE(Lines("ad_request").empty());
    EXPECT_TRUE(Tracks().empty()) << "no tracking for an unlocked picture";
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 0);
}

// Choice 1 of a friend request tells the hub to add the character to the pending list; the
// tracking of choice 1 comes before the gate, so it is sent also when the gate fails.
TEST_F(UI_CanGoTest, FriendRequestChoiceOneDispatchesThePendingEvent) {
    UI_SpeakToPlay* screen = Screen(2);
    UI_CanGo* panel = Panel(screen, kFriend);
    panel->CanGo(3);
    panel->gameObject()->SetActive(true);
    panel->TwoBToAddPlayer->Press();
    // Event 1 is the pending list, where accepting sends event 0; the value 3 is again the AddAiId
    // of the node. The saved reply likewise starts with 1 for the second choice.
    EXPECT_EQ(events, (std::vector<std::string>{"1:3"}));
    EXPECT_EQ(Replies(2, 0).value_or(""), "1_0_3");
    EXPECT_TRUE(Shown(panel->TmpGoseeTwoToAddPlayer.Get()));
}

// The video mark of the special choice shows exactly while its picture is locked.
TEST_F(UI_CanGoTest, SpecialVideoMarkFollowsTheUnlockEveryFrame) {
    UI_SpeakToPlay* screen = Screen(2);
    UI_CanGo* panel = Panel(screen, kSpecial);
    panel->ImageID = 1;
    panel->CanGo(9);
    panel->gameObject()->SetActive(true);
    // The mark is refreshed by the panel's frame update, so the panel has to be active and a frame
    // has to pass before it is read.
    world.Step();
    EXPECT_TRUE(Shown(panel->TMPGuangGoaImage.Get()));
    // The unlock goes straight to the save store and the panel is not told. The mark can disappear
    // only because the panel looks the state up again in the next frame.
    FenAllData::ChangeAgainImageToAI(2, 1, 1);
    world.Step();
    EXPECT_FALSE(Shown(panel->TMPGuangGoaImage.Get()));
}

// Content faults: an unknown AddAiId and an IDToGo outside the image set get one log line each,
// naming the character, the position and the field; the reply still goes through.
TEST_F(UI_CanGoTest, BadContentIndexesAreLoggedAndSkipped) {
    UI_SpeakToPlay* screen = Screen(2);
    auto& node = const_cast<SpeakAiAndPlayer&>(*screen->tmpAllData->Node(0, 0, kFriend));
    // No character 99 exists, so the event is skipped instead of sent with a bad ID. The position
    // in the log line reads chapter, section, node: (0, 0, 3).
    node.tmpAddPlayerUI.AddAiId = 99;
    UI_CanGo* panel = Panel(screen, kFriend);
    panel->CanGo(3);
    panel->gameObject()->SetActive(true);
    panel->TwoBToAddPlayer->Press();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Logs("`AddAiId` 99 of character 2 at (0, 0, 3)"), 1);
    EXPECT_EQ(Replies(2, 0).value_or(""), "1_0_3");

    UI_CanGo* special = Panel(screen, kSpecial);
    // Replaces the picture index with one outside the image set. It is set after Panel, which
    // hands over the node first, and CanGoNextShow is then called directly, without a tap.
    special->ImageID = 7;
    special->CanGoNextShow();
    EXPECT_EQ(Logs("`IDToGo` 7 of character 2 at (0, 0, 8)"), 1);
    EXPECT_EQ(FenAllData::ShowAgainImageToAI(2, 7), -1) << "nothing written for a bad index";
}

// A friend accepted by video shows on the hub's nearby map at once: the hub adds the character to
// the message list when the panel dispatches event 0, and the panel then refreshes the map.
TEST_F(UI_CanGoTest, FriendAcceptedByVideoShowsOnTheNearbyMap) {
    // Character 3 is the one the friend node adds, and its home is map place 4. The nearby map
    // needs this record to know which place to show.
    auto home = std::make_shared<PlayImageConfig>();
    home->PlayerID = 3;
    home->PlayerAiMapID = 4;
    gameMain->tmpAllAiImageNumber[3] = home;
    Engine::GameObject* mapObject = world.CreateGameObject("FuJinMap");
    auto* map = mapObject->AddComponent<UI_FuJinImageFather>();
    Engine::GameObject* place = world.CreateGameObject("Map_4", mapObject);
    // The list has one entry while the place ID is 4, so the place cannot be found by its position
    // in the list. It starts inactive, so that being active at the end proves the refresh.
    map->allMap = {Engine::Ref<Engine::Image>(place->AddComponent<Engine::Image>())};
    place->SetActive(false);
    // Stands in for the hub, adding the character to the message list when event 0 arrives. The
    // dispatch has to come before the map refresh: in the other order the map would not find the
    // character yet and the place would stay hidden.
    EventDispatchSync::EventDispatch::RegisterReceiver<int>(
        EventConst::tmpCanGoAddPlayer, [](int ai) { FenAllData::AddAiToSpeak(ai, 0, 0); });

    OutWaiManager& gw = Gateway();
    ASSERT_TRUE(gw.tmpbool);
    EXPECT_FALSE(place->activeSelf());
    UI_CanGo* panel = Panel(Screen(2), kFriend);
    panel->CanGo(3);
    panel->gameObject()->SetActive(true);
    panel->OneBToAddPlayer->Press();
    EXPECT_FALSE(place->activeSelf()) << "nothing before the video reports";
    PlayOut();
    // The list holds "3" and the place is active with no frame or call in between, so both steps
    // ran while the video's result was handled.
    EXPECT_EQ(FenAllData::CanShowAllAiNameToPPf().value_or(""), "3");
    EXPECT_TRUE(place->activeSelf());
}
