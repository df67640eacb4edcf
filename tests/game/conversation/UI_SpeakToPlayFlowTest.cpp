// End-to-end steps through the screen and its reply panel: a tapped choice pays the chapter's
// energy once, is recorded, and the script goes on; too little energy opens the energy panel
// and posts nothing; a restart rebuilds what was played. Plus the story hooks of live no-reply
// nodes and the advert at a chapter change.
#include <gtest/gtest.h>

#include "game/ads/OutWaiManager.h"
#include "game/conversation/UI_CanGo.h"
#include "game/conversation/UI_ToAi.h"
#include "game/conversation/UI_ToAiTuPian.h"
#include "game/conversation/UI_ToPlayer.h"
#include "game/core/Define.h"
#include "tests/game/conversation/ConversationFixture.h"

namespace ConversationTest {
namespace {

class Flow : public Fixture {};

TEST_F(Flow, FirstReplyOfAChapterPaysItsEnergyOnce) {
    WriteStory(DefaultStory());
    StartGame();
    // Chapter 0, section 0, with no replies yet. Each reply is appended to this position, so after
    // the first one it reads "0|0_0_0".
    SetPosition("0|0");
    FenAllData::ChangeDianNumber2(50);
    UI_SpeakToPlay* screen = Open();
    // Long enough for the first node to be delivered and the reply panel to open, which the
    // assertion below confirms.
    world_->Advance(3.1);
    UI_CanGo* panel = screen->tmpCanGo->GetComponent<UI_CanGo>();
    ASSERT_TRUE(panel->gameObject()->activeSelf());
    panel->OneGoPlayerToTuPian();
    world_->Step();
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 45);  // the chapter's NumberToDian is 5
    EXPECT_EQ(*FenAllData::ShowMyEveryLevesData(1, 0), "0_0_0");
    EXPECT_EQ(*FenAllData::ShowPlayerInNowLeves(1), "0|0_0_0");
    EXPECT_EQ(Replies(), Strings{"0 0 0 0 live"});
    EXPECT_EQ(Deliveries(), (Strings{"0 0 0 live", "0 0 1 live"}));
    // The second reply of the chapter is free.
    world_->Advance(3.1);
    // The screen reuses one panel, so the pointer taken before the first reply still serves for
    // the second. This call takes choice 1, recorded as "1_0_1".
    panel->TwoCanGoPlayerToTuPian();
    world_->Step();
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 45);
    EXPECT_EQ(*FenAllData::ShowMyEveryLevesData(1, 0), "0_0_0|1_0_1");
    // Two replies but a single energy line, so the second one did not even write an unchanged
    // amount.
    EXPECT_EQ(Events("energy", {"value"}), (Strings{"45"}));
}

TEST_F(Flow, TooLittleEnergyOpensTheEnergyPanelAndPostsNothing) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    // 3 is below the chapter's cost of 5, so the gate refuses the reply and the amount must stay
    // at 3.
    FenAllData::ChangeDianNumber2(3);
    UI_SpeakToPlay* screen = Open();
    world_->Advance(3.1);
    UI_CanGo* panel = screen->tmpCanGo->GetComponent<UI_CanGo>();
    panel->OneGoPlayerToTuPian();
    world_->Step();
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 3);
    EXPECT_TRUE(Replies().empty());
    // Collects every state change of the energy panel, so opening it twice or closing it again
    // would fail as well.
    Strings opened;
    for (const auto& line : lines_)
        if (line["ev"] == "panel" && line["name"] == Define::UIPanelToDian)
            opened.push_back(line["state"]);
    EXPECT_EQ(opened, Strings{"shown"});
}

TEST_F(Flow, LiveNoReplyNodeOfCharacterThreeInChapterOneSwitchesAdvertsOn) {
    nlohmann::json story = DefaultStory();
    story["AiID"] = 3;
    WriteStory(story, 3);
    StartGame();
    SetPosition("0|0", 3);
    UI_SpeakToPlay* screen = Open(3);
    ASSERT_EQ(FenAllData::ShowChaPingStatick(), 0);
    // The last argument selects an instant restore (1) or a live delivery (0). The restore has to
    // come first: once the live delivery has set the switch to 1, an unwanted change could no
    // longer be seen.
    screen->AddSpeakLoadingToAis(1, 0, 1, "", 1);
    EXPECT_EQ(FenAllData::ShowChaPingStatick(), 0) << "an instant restore runs no story hook";
    screen->AddSpeakLoadingToAis(1, 0, 1, "", 0);
    EXPECT_EQ(FenAllData::ShowChaPingStatick(), 1);
}

TEST_F(Flow, GuideHandAtTheFirstBreakpointOfTheScript) {
    nlohmann::json story = DefaultStory();
    // Replaces the second node of the first section with a breakpoint (`tmpEve` 6) before the
    // story is written, as the game loads the written file.
    story["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"][0]["allSpeakData"][1] = {{"tmpEve", 6}};
    WriteStory(story);
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    screen->AddSpeakLoadingToAis(0, 0, 1, "", 0);
    EXPECT_TRUE(screen->GetThisCanShow->gameObject()->activeSelf());
    EXPECT_TRUE(screen->tmpHandsToLook->gameObject()->activeSelf());
    // Going back must put the guide hand away.
    screen->GoBacks();
    EXPECT_FALSE(screen->tmpHandsToLook->gameObject()->activeSelf());
}

TEST_F(Flow, ChapterChangeShowsTheFullScreenAdvertWhenSwitchedOnAndReady) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    // Turns the adverts on. The flag set below is separate and tells whether an advert is ready,
    // and showing one needs both.
    FenAllData::ChangeChaPingNumber();
    ASSERT_NE(OutWaiManager::ins, nullptr);
    OutWaiManager::ins->tmpBoolTwo = false;
    screen->NextToPlay();
    EXPECT_TRUE(LogContains("调用插屏"));
    // Checked before the flag is turned on, because the later call writes this very line to the
    // log.
    EXPECT_FALSE(LogContains("展示插屏")) << "no advert ready: the chapter starts without one";
    OutWaiManager::ins->tmpBoolTwo = true;
    // Puts the screen back in chapter 0, so the second call crosses the same chapter change, this
    // time with an advert ready.
    screen->tmpLeves = 0;
    screen->NextToPlay();
    EXPECT_TRUE(LogContains("展示插屏"));
}

// The transcript as "ai:<text>", "pic" and "me:<text>", top to bottom.
Strings Transcript(UI_SpeakToPlay& screen) {
    Strings out;
    // Child order is display order. Children with none of the three scripts are skipped, so other
    // objects in the list do not disturb the comparison.
    for (const auto& child : screen.IteamSpeakFater->gameObject()->children()) {
        if (auto* t = child->GetComponent<UI_ToAi>()) out.push_back("ai:" + t->ToSpeakOne);
        if (child->GetComponent<UI_ToAiTuPian>()) out.push_back("pic");
        if (auto* p = child->GetComponent<UI_ToPlayer>()) out.push_back("me:" + p->ToSpeakOne);
    }
    return out;
}

TEST_F(Flow, RestartRebuildsTheTranscriptExactly) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0");
    UI_SpeakToPlay* screen = Open();
    world_->Advance(3.1);
    UI_CanGo* panel = screen->tmpCanGo->GetComponent<UI_CanGo>();
    panel->OneGoPlayerToTuPian();
    // Leaves time for the three lines that answer choice A and for the panel to open again before
    // choice B.
    world_->Advance(3.5);
    panel->TwoCanGoPlayerToTuPian();
    world_->Advance(0.5);
    const Strings played = Transcript(*screen);
    EXPECT_EQ(played, (Strings{"ai:你好", "me:A", "ai:第一行", "ai:第二行", "ai:第三行", "me:B",
                               "ai:看", "pic", "ai:这张"}));
    EXPECT_EQ(*FenAllData::ShowPlayerInNowLeves(1), "0|0_0_0|1_0_1");

    // Ends the first run completely. `screen` and `panel` point into the destroyed world from here
    // on, so `screen` is assigned anew and `panel` is not used again.
    world_.reset();
    StartGame();  // a later start: the save store keeps its values
    screen = Open();
    // One step is enough because the saved replies are restored instantly; the live run needed 3.1
    // + 3.5 + 0.5 = 7.1 seconds for the same transcript.
    world_->Step();
    EXPECT_EQ(Transcript(*screen), played);
}

}  // namespace
}  // namespace ConversationTest
