// The energy panel, the chapter end panel, the chapter title card, CloseME and the profile card
// from their shipped templates, in the widget world: a stand-in bootstrap with profiles, the ad
// gateway over the scripted simulated network and conversation screens that never start on their
// own. Everything runs on the virtual clock.
#include <gtest/gtest.h>

#include "engine/ui/TextScale.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/SimulatedAdNetwork.h"
#include "engine/anim/Tweens.h"
#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "game/ads/OutWaiManager.h"
#include "game/ads/UICanGoShowGuangGao.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UIToSpeak.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/Define.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/LevelConfig.h"
#include "game/core/PlayConfig.h"
#include "game/social/CloseME.h"
#include "game/social/UIPanelGoDian.h"
#include "game/social/UIPanelToshowPlayerAi.h"
#include "game/social/UI_PanelToShowOther.h"
#include "game/social/UI_PanelToShowWin.h"
#include "game/social/ceshisMain.h"
#include "tests/game/conversation/ConversationWidgetsFixture.h"

namespace {

using Engine::AdOutcome;
using Strings = std::vector<std::string>;

bool Shown(const Engine::Component* c) {
    return c && c->gameObject()->activeSelf();
}

class PanelsTest : public ConversationWidgetsTest {
protected:
    template <class T>
    T* Open(const char* path, Engine::GameObject* parent = nullptr) {
        Engine::GameObject* object = Engine::Templates::Instantiate(path, parent);
        EXPECT_NE(object, nullptr) << path;
        T* panel = object ? object->GetComponent<T>() : nullptr;
        EXPECT_NE(panel, nullptr) << path;
        world.Step();  // Start
        return panel;
    }
    // "state" of every panel line of template `name`, with its "ai" when it has one.
    Strings PanelStates(const std::string& name) const {
        Strings out;
        for (const auto& line : trace)
            if (line["ev"] == "panel" && line["name"] == name)
                out.push_back(line["state"].get<std::string>() +
                              (line.contains("ai") ? " " + line["ai"].dump() : ""));
        return out;
    }
    void SetDians(int dians) {
        auto me = std::make_shared<PlayConfig>(*gameMain->tmpME);
        me->Dians = dians;
        gameMain->tmpME = me;
    }
    float LocalX(const Engine::Component* c) const {
        return c->gameObject()->rectTransform()->localPosition().x;
    }
};

// ---- Energy panel ----

TEST_F(PanelsTest, EnergyReadOutFollowsTheStoreAndShowsZeroWithoutAValue) {
    FenAllData::Store()->DeleteKey("StartDianNumber_");
    auto* panel = Open<UIPanelGoDian>(UIPanelGoDian::kTemplate);
    EXPECT_EQ(panel->Dian->text(), "0%");
    FenAllData::StartDianNumber();
    world.Step();
    EXPECT_EQ(panel->Dian->text(), "100%");
    FenAllData::ChangeDianNumber2(42);
    world.Step();
    EXPECT_EQ(panel->Dian->text(), "42%");
}

// Shown it slides to x 0 in 0.3 s; closing slides it back to x 800 and it stays active.
TEST_F(PanelsTest, EnergyPanelSlidesInAndOutAndTracksItsButtonShow) {
    Gateway(false);
    auto* panel = Open<UIPanelGoDian>(UIPanelGoDian::kTemplate);
    panel->rectTransform()->SetLocalPosition({800, 0, 0});
    trace.clear();
    panel->CanGoshOW();
    world.Advance(0.35);
    EXPECT_FLOAT_EQ(LocalX(panel), 0);
    EXPECT_EQ(Tracks(), Strings{"gt_ad_button_show:{\"ad_type\":\"激励视频\",\"ad_position_type\":"
                                "\"点击_点击电量回复\"}"});
    panel->OnBick->Press();
    world.Advance(0.35);
    EXPECT_FLOAT_EQ(LocalX(panel), 800);
    EXPECT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(PanelStates(UIPanelGoDian::kTemplate), (Strings{"shown", "hidden"}));
}

// Every reported result refills (the gateway does not tell them apart); a close without a result
// refills nothing. The store clamps at 100.
TEST_F(PanelsTest, EnergyRefillByVideoAddsDiansClampedTo100) {
    struct Case {
        AdOutcome outcome;
        int before;
        int after;
    };
    OutWaiManager& gw = Gateway();
    SetDians(10);
    auto* panel = Open<UIPanelGoDian>(UIPanelGoDian::kTemplate);
    for (const Case& c : {Case{AdOutcome::Complete, 95, 100}, Case{AdOutcome::NoReward, 50, 60},
                          Case{AdOutcome::Error, 50, 60}, Case{AdOutcome::NoResult, 50, 50}}) {
        SCOPED_TRACE(std::string(Engine::AdOutcomeName(c.outcome)));
        FenAllData::ChangeDianNumber2(c.before);
        panel->CanGoshOW();
        world.Advance(0.35);
        trace.clear();
        ASSERT_TRUE(gw.tmpbool);
        net->ScriptOutcome(c.outcome);
        panel->GoADToSee->Press();
        EXPECT_EQ(Tracks(), (Strings{"gt_get_item:{\"lev\":0,}",
                                     "gt_ad_button_click:{\"lev\":1,\"ad_type\":\"激励视频\","
                                     "\"ad_position_type\":\"点击_加电量\"}"}));
        const auto requests = Lines("ad_request");
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0]["label"], "加电量");
        PlayOut();
        EXPECT_EQ(FenAllData::ShowNumberToDian(), c.after);
        EXPECT_EQ(panel->Dian->text(), std::to_string(c.after) + "%");
        const bool refilled = c.outcome != AdOutcome::NoResult;
        EXPECT_FLOAT_EQ(LocalX(panel), refilled ? 800 : 0);
        EXPECT_TRUE(gw.tmpGoPlaye.Empty() || !refilled) << "the refill removed itself";
        gw.tmpGoPlaye.Clear();
        panel->GoClose();
        world.Advance(0.35);
        ASSERT_TRUE(gw.tmpbool) << "the next video has loaded";
    }
}

TEST_F(PanelsTest, EnergyRefillWithoutAVideoPlaysTheToastAndLoads) {
    Gateway(false);
    Open<UICanGoShowGuangGao>(Define::UICanGoShowText);
    auto* panel = Open<UIPanelGoDian>(UIPanelGoDian::kTemplate);
    FenAllData::ChangeDianNumber2(5);
    trace.clear();
    panel->GoADToSee->Press();
    EXPECT_EQ(Lines("ad_toast").size(), 1u);
    const auto requests = Lines("ad_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["op"], "CanAddLoadAD");
    EXPECT_TRUE(Tracks().empty());
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 5);
}

// ---- Chapter title card ----

// Titles are measured in 16-bit units: fewer than 9 take size 73, longer ones 50 (a character
// outside the basic plane counts two). An empty title shows nothing.
TEST_F(PanelsTest, TitleCardSizesItsTextByLengthAndSkipsAnEmptyTitle) {
    struct Case {
        const char* title;
        int size;  // 0: no card
    };
    auto* card = Open<UI_PanelToShowOther>(UI_PanelToShowOther::kTemplate);
    for (const Case& c :
         {Case{"第一章 初次见面", 73}, Case{"第一章  初次见面", 50},
          Case{"第一章 初次\xF0\x9F\x98\x80", 73}, Case{"第一章 初次见\xF0\x9F\x98\x80", 50},
          Case{"12345678", 73}, Case{"", 0}}) {
        SCOPED_TRACE(c.title);
        card->gameObject()->SetActive(false);
        card->tmpGoShow->SetText("before");
        card->CanShow(c.title);
        EXPECT_EQ(Shown(card), c.size != 0);
        if (c.size == 0) {
            EXPECT_EQ(card->tmpGoShow->text(), "before");
            continue;
        }
        EXPECT_EQ(card->tmpGoShow->fontSize(), c.size);
        EXPECT_EQ(card->tmpGoShow->text(), c.title);
        world.Advance(3.4);
    }
}

// Over a transcript the title reads cleanly: the card is opaque, and a translucent shade under
// it dims the whole conversation screen while it shows. Neither takes a tap.
TEST_F(PanelsTest, TitleCardIsOpaqueOverAShadeThatDimsTheWholeScreen) {
    auto* card = Open<UI_PanelToShowOther>(UI_PanelToShowOther::kTemplate);
    card->rectTransform()->SetSizeDelta({750, 1334});  // the size the conversation gives it
    card->CanShow("第二章 周末");
    world.Advance(0.31);
    ASSERT_TRUE(Shown(card));
    EXPECT_EQ(card->TmpGoSee->color().a, 1.0f) << "messages show through the card";
    const Engine::Rect whole = card->rectTransform()->WorldRect();
    const Engine::Image* shade = nullptr;
    Engine::GameObject* root = card->gameObject();
    for (size_t i = 0; i < root->childCount(); ++i) {
        Engine::GameObject* child = root->GetChild(i);
        if (child == card->TmpGoSee->gameObject()) break;  // drawn under the card only
        const auto* image = child->GetComponent<Engine::Image>();
        const Engine::Rect r = child->rectTransform()->WorldRect();
        if (image && child->activeInHierarchy() && r.x <= whole.x && r.y <= whole.y &&
            r.xMax() >= whole.xMax() && r.yMax() >= whole.yMax())
            shade = image;
    }
    ASSERT_NE(shade, nullptr) << "nothing dims the transcript around the card";
    EXPECT_GE(shade->color().a, 0.25f);
    EXPECT_LE(shade->color().a, 0.8f) << "the transcript stays visible behind the shade";
    EXPECT_LT(shade->color().r + shade->color().g + shade->color().b, 0.6f);
    std::function<void(Engine::GameObject*)> noTaps = [&](Engine::GameObject* o) {
        if (const auto* g = o->GetComponent<Engine::Graphic>()) {
            EXPECT_FALSE(g->raycastTarget()) << o->Path() << " takes taps";
        }
        for (size_t i = 0; i < o->childCount(); ++i)
            noTaps(o->GetChild(i));
    };
    noTaps(root);
}

// The card grows in over 0.3 s, stays until 3 s after the show and shrinks away by 3.3 s.
TEST_F(PanelsTest, TitleCardIsGoneAfterThreePointThreeSeconds) {
    auto* card = Open<UI_PanelToShowOther>(UI_PanelToShowOther::kTemplate);
    trace.clear();
    card->CanShow("第二章 周末");
    world.Advance(0.31);
    EXPECT_FLOAT_EQ(card->TmpGoSee->rectTransform()->localScale().x, 1);
    world.Advance(2.6);  // 2.91 s
    EXPECT_TRUE(Shown(card));
    EXPECT_FLOAT_EQ(card->TmpGoSee->rectTransform()->localScale().x, 1);
    world.Advance(0.2);  // 3.11 s: shrinking
    EXPECT_TRUE(Shown(card));
    EXPECT_LT(card->TmpGoSee->rectTransform()->localScale().x, 1);
    world.Advance(0.22);  // 3.33 s
    EXPECT_FALSE(Shown(card));
    EXPECT_EQ(PanelStates(UI_PanelToShowOther::kTemplate), (Strings{"shown", "hidden"}));
}

// A second title 2 s after the first stays its own 3.3 s.
TEST_F(PanelsTest, TitleCardShownAgainKeepsTheNewTitleForItsFullTime) {
    auto* card = Open<UI_PanelToShowOther>(UI_PanelToShowOther::kTemplate);
    for (double gap : {2.0, 3.1}) {
        SCOPED_TRACE(gap);
        card->CanShow("第一章");
        world.Advance(gap);
        card->CanShow("第二章");
        world.Advance(3.2);
        EXPECT_TRUE(Shown(card));
        EXPECT_EQ(card->tmpGoShow->text(), "第二章");
        world.Advance(0.15);
        EXPECT_FALSE(Shown(card));
    }
}

// ---- CloseME ----

TEST_F(PanelsTest, CloseMeShrinksAndHidesItsPanel) {
    Engine::GameObject* panel = world.CreateGameObject("Panel");
    Engine::GameObject* button = world.CreateGameObject("Close", panel);
    auto* close = panel->AddComponent<CloseME>();
    close->tmpMe = button->AddComponent<Engine::Button>();
    world.Step();
    close->tmpMe->Press();
    world.Advance(0.2);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_LT(panel->rectTransform()->localScale().x, 1);
    world.Advance(0.2);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FLOAT_EQ(panel->rectTransform()->localScale().x, 0) << "the size is not restored";
}

// ---- Chapter end panel ----

class EndPanelTest : public PanelsTest {
protected:
    void SetUp() override {
        screen = Screen(2);
        screen->tmpLeves = 0;
        end = Open<UI_PanelToShowWin>(UI_PanelToShowWin::kTemplate, screen->gameObject());
        end->gameObject()->SetActive(false);
        screen->tmpQsButtonxinxissss2 = end;
    }
    // Configures and shows the panel the way the screen does at an end node (chapter `chapter`,
    // section 0, node 7).
    void EndNode(bool win, bool replay, int chapter = 0) {
        end->CanSHowGuangGao = !win;
        end->GuanggAO->gameObject()->SetActive(!win);
        end->TmpCanShowGo->gameObject()->SetActive(win);
        if (win)
            end->Win();
        else
            end->NoWin();
        end->ID = 2;
        if (replay)
            end->CanGoshOWgoBuck(chapter, 0, 7);
        else
            end->CanGosHOW(chapter, 0, 7);
        world.Step();
    }
    Strings Deliveries() const {
        Strings out;
        for (const auto& l : Lines("deliver"))
            out.push_back(l["chapter"].dump() + " " + l["section"].dump() + " " + l["node"].dump() +
                          " " + l["mode"].get<std::string>());
        return out;
    }
    UI_SpeakToPlay* screen = nullptr;
    UI_PanelToShowWin* end = nullptr;
};

TEST_F(EndPanelTest, ShowsThePictureAndReplayButtonAndStoresTheEndNode) {
    for (bool win : {true, false})
        for (bool replay : {true, false}) {
            SCOPED_TRACE(std::string(win ? "win" : "no win") + (replay ? ", replay" : ""));
            EndNode(win, replay);
            EXPECT_TRUE(Shown(end));
            EXPECT_EQ(end->tmpShow->sprite(), win ? end->TwoImageToWin : end->OneImage);
            EXPECT_NE(end->OneImage, end->TwoImageToWin);
            EXPECT_EQ(Shown(end->GoBick.Get()), replay);
            EXPECT_EQ(end->tmpLeves * 100 + end->tmpGoSpeakOne * 10 + end->tmpGoSpeakTwo, 7);
            end->gameObject()->SetActive(false);
        }
}

// The buttons' captions: going on names the next chapter, or the story's end after the last
// chapter (with neither the video mark nor "free"); after a loss the replay says it is free.
TEST_F(EndPanelTest, CaptionsSayWhatEachButtonLeadsTo) {
    struct Case {
        bool win;
        int chapter;
        const char* next;
        const char* replay;
        bool videoMark;
        bool free;
    };
    for (const Case& c :
         {Case{true, 0, UI_PanelToShowWin::kNextChapter, UI_PanelToShowWin::kReplay, false, true},
          Case{false, 0, UI_PanelToShowWin::kNextChapter, UI_PanelToShowWin::kReplayFree, true,
               false},
          Case{true, 1, UI_PanelToShowWin::kStoryOver, UI_PanelToShowWin::kReplay, false, false},
          Case{false, 1, UI_PanelToShowWin::kStoryOver, UI_PanelToShowWin::kReplayFree, false,
               false}}) {
        SCOPED_TRACE(std::string(c.win ? "win" : "loss") + " in chapter " +
                     std::to_string(c.chapter));
        EndNode(c.win, true, c.chapter);
        EXPECT_EQ(end->NextLabel->text(), c.next);
        EXPECT_EQ(end->ReplayLabel->text(), c.replay);
        EXPECT_EQ(Shown(end->GuanggAO.Get()), c.videoMark);
        EXPECT_EQ(Shown(end->TmpCanShowGo.Get()), c.free);
        EXPECT_EQ(end->storyOver(), c.chapter == 1);
        end->gameObject()->SetActive(false);
    }
}

// After the last chapter, won or lost, the button records the end node without a video, takes
// the player back to the hub, and the story ends after the chapter's timeToNext.
TEST_F(EndPanelTest, AfterTheLastChapterTheButtonEndsTheStoryAndGoesBackToTheHub) {
    Gateway();
    for (bool win : {true, false}) {
        SCOPED_TRACE(win ? "win" : "loss");
        screen->tmpLeves = 1;
        screen->rectTransform()->SetLocalPosition({0, 0, 0});
        EndNode(win, true, 1);
        trace.clear();
        end->OneGoPlayGame->Press();
        EXPECT_FALSE(Shown(end));
        EXPECT_TRUE(Lines("ad_request").empty());
        EXPECT_TRUE(Lines("ad_toast").empty());
        EXPECT_EQ(FenAllData::ShowMyEveryLevesData(2, 1).value_or(""), "-1_0_7");
        world.Advance(3.1);
        EXPECT_FLOAT_EQ(LocalX(screen), 773) << "back to the hub";
        EXPECT_TRUE(Deliveries().empty());
        EXPECT_EQ(Lines("story_end").size(), 1u);
        FenAllData::Store()->DeleteKey("PlayerIDLevel_2_1");
    }
}

// After a win the next-chapter button goes on at once: the end node is recorded (-1) and the
// next chapter follows after the chapter's timeToNext.
TEST_F(EndPanelTest, AfterAWinTheNextChapterIsFree) {
    Gateway();
    EndNode(true, false);
    trace.clear();
    end->OneGoPlayGame->Press();
    EXPECT_FALSE(Shown(end));
    EXPECT_TRUE(Lines("ad_request").empty());
    EXPECT_EQ(FenAllData::ShowMyEveryLevesData(2, 0).value_or(""), "-1_0_7");
    world.Advance(0.1);
    EXPECT_EQ(Deliveries(), Strings{"1 0 0 live"});
    EXPECT_EQ(PanelStates(UI_PanelToShowWin::kTemplate), Strings{"hidden 2"});
}

// After a no-win going on needs a video labelled "下一关"; every reported result goes on, a close
// without a result does not, and without a ready video the toast plays, a load starts and the
// panel stays.
TEST_F(EndPanelTest, AfterANoWinTheNextChapterNeedsAVideo) {
    OutWaiManager& gw = Gateway();
    for (AdOutcome outcome :
         {AdOutcome::Complete, AdOutcome::NoReward, AdOutcome::Error, AdOutcome::NoResult}) {
        SCOPED_TRACE(std::string(Engine::AdOutcomeName(outcome)));
        const bool goesOn = outcome != AdOutcome::NoResult;
        EndNode(false, true);
        trace.clear();
        ASSERT_TRUE(gw.tmpbool);
        net->ScriptOutcome(outcome);
        end->OneGoPlayGame->Press();
        const auto requests = Lines("ad_request");
        ASSERT_FALSE(requests.empty());
        EXPECT_EQ(requests[0]["label"], "下一关");
        EXPECT_TRUE(Shown(end)) << "waits for the video";
        PlayOut();
        EXPECT_EQ(Shown(end), !goesOn);
        EXPECT_EQ(FenAllData::ShowMyEveryLevesData(2, 0).value_or(""), goesOn ? "-1_0_7" : "");
        EXPECT_EQ(Deliveries().size(), goesOn ? 1u : 0u);
        EXPECT_TRUE(gw.tmpGoPlaye.Empty() || !goesOn) << "the step removed itself";
        gw.tmpGoPlaye.Clear();
        FenAllData::Store()->DeleteKey("PlayerIDLevel_2_0");
        screen->tmpLeves = 0;
        end->gameObject()->SetActive(false);
        ASSERT_TRUE(gw.tmpbool) << "the next video has loaded";
    }

    Open<UICanGoShowGuangGao>(Define::UICanGoShowText);
    EndNode(false, true);
    gw.tmpbool = false;
    trace.clear();
    end->OneGoPlayGame->Press();
    EXPECT_EQ(Lines("ad_toast").size(), 1u);
    const auto requests = Lines("ad_request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]["op"], "CanAddLoadAD");
    EXPECT_TRUE(Shown(end));
}

// Replay restarts the chapter the screen is on (its own tmpLeves, not the panel's) from its first
// node, live, and sends "gameAgain".
TEST_F(EndPanelTest, ReplayRestartsTheScreensCurrentChapterFromItsFirstNode) {
    EndNode(false, true);
    screen->tmpLeves = 1;
    trace.clear();
    end->GoBick->Press();
    EXPECT_FALSE(Shown(end));
    EXPECT_EQ(Deliveries(), Strings{"1 0 0 live"});
    EXPECT_FALSE(FenAllData::ShowMyEveryLevesData(2, 0).has_value()) << "nothing is recorded";
}

// ---- Profile card ----

class ProfileCardTest : public PanelsTest {
protected:
    void SetUp() override {
        auto profile = std::make_shared<LevelConfig>();
        profile->Name = "小林";
        profile->AIhand = "Art/Story/Head/1";
        profile->AIbeijingmohu = "Art/Story/Profile/1_blur";
        profile->AIbeijing = "Art/Story/Profile/1_bg";
        profile->AIbeijingBig = "Art/Story/Profile/1_big";
        profile->AIxingge = "Art/Story/Profile/1_trait";
        profile->AIdongxi = "Art/Story/Profile/1_things";
        profile->AIxingbie = "Art/Story/Profile/female";
        profile->AINianLing = 22;
        profile->ZHANGHAO = "1000001";
        gameMain->tmpAllAIData[1] = profile;
    }
    UIPanelToshowPlayerAi* Card(float canvasHeight = 1334) {
        Engine::GameObject* canvas = world.CreateGameObject("Canvas");
        canvas->SetTag("Canvas");
        canvas->rectTransform()->SetSizeDelta({750, canvasHeight});
        card = Open<UIPanelToshowPlayerAi>(UIPanelToshowPlayerAi::kTemplate);
        card->rectTransform()->SetLocalPosition({1600, 0, 0});
        return card;
    }
    // A hub for the card to move; kept inactive, so it builds no lists of its own.
    ceshisMain* Hub() {
        Engine::GameObject* object = world.CreateGameObject("Hub");
        object->SetActive(false);
        return object->AddComponent<ceshisMain>();
    }
    bool Locked() const {
        return card->beijing->sprite() == "Art/Story/Profile/1_blur" &&
               Shown(card->CanGoShow.Get()) && card->CanGoShow->interactable() &&
               !Shown(card->Xingge.Get()) && !Shown(card->Dongxi.Get()) &&
               !Shown(card->CanGoShowBig.Get()) && !Shown(card->ShowBigImage.Get());
    }
    bool Clear() const {
        return card->beijing->sprite() == "Art/Story/Profile/1_bg" &&
               !Shown(card->CanGoShow.Get()) && !card->CanGoShow->interactable() &&
               Shown(card->Xingge.Get()) && Shown(card->Dongxi.Get()) &&
               Shown(card->CanGoShowBig.Get()) && Shown(card->ShowBigImage.Get());
    }
    UIPanelToshowPlayerAi* card = nullptr;
};

TEST_F(ProfileCardTest, FillsFromTheProfileAndSlidesIn) {
    Gateway(false);
    Card();
    trace.clear();
    card->CanGoBickToShow(1, 1, 1, nullptr);
    world.Advance(0.55);
    EXPECT_FLOAT_EQ(LocalX(card), 0);
    EXPECT_EQ(card->Name->text(), "小林");
    EXPECT_EQ(card->NumberToQq->text(), "(1000001)");
    EXPECT_EQ(card->Number->text(), "22");
    EXPECT_EQ(card->hand->sprite(), "Art/Story/Head/1");
    EXPECT_EQ(card->XingBie->sprite(), "Art/Story/Profile/female");
    EXPECT_TRUE(Locked());
    EXPECT_EQ(Tracks(), Strings{"gt_ad_button_show:{\"ad_type\":\"激励视频\","
                                "\"ad_position_type\":\"点击_点击展示\"}"});
    EXPECT_EQ(PanelStates(UIPanelToshowPlayerAi::kTemplate), Strings{"shown 1"});
}

// A locked card unlocks through a video labelled "加载资料" on every reported result (the profile
// and album picture 0 are stored unlocked); a close without a result leaves it locked. Opening an
// unlocked profile shows it clear at once with no video.
TEST_F(ProfileCardTest, LockedCardUnlocksByVideoAndAnUnlockedOneShowsClearAtOnce) {
    OutWaiManager& gw = Gateway();
    Card();
    for (AdOutcome outcome : {AdOutcome::NoResult, AdOutcome::Error, AdOutcome::Complete}) {
        SCOPED_TRACE(std::string(Engine::AdOutcomeName(outcome)));
        const bool unlocks = outcome != AdOutcome::NoResult;
        FenAllData::Store()->DeleteKey("MyDatecANShow_1");
        card->CanGoBickToShow(1, 1, 1, nullptr);
        world.Step();
        ASSERT_TRUE(Locked());
        trace.clear();
        ASSERT_TRUE(gw.tmpbool);
        net->ScriptOutcome(outcome);
        card->CanGoShow->Press();
        EXPECT_EQ(Tracks(), Strings{"gt_ad_button_click:{\"ad_type\":\"激励视频\","
                                    "\"ad_position_type\":\"点击_资料展示\"}"});
        ASSERT_FALSE(Lines("ad_request").empty());
        EXPECT_EQ(Lines("ad_request")[0]["label"], "加载资料");
        PlayOut();
        EXPECT_EQ(Clear(), unlocks);
        EXPECT_EQ(FenAllData::ShowNumber(1), unlocks ? 1 : 0);
        EXPECT_EQ(FenAllData::ShowAgainImageToAI(1, 0) == 1, unlocks);
        EXPECT_TRUE(gw.tmpGoPlaye.Empty() || !unlocks) << "the unlock removed itself";
        gw.tmpGoPlaye.Clear();
        card->GoClose();
        world.Advance(0.55);
    }
    card->GoClose();
    world.Advance(0.55);
    trace.clear();
    card->CanGoBickToShow(1, 1, 1, nullptr);
    EXPECT_TRUE(Clear());
    EXPECT_TRUE(Lines("ad_request").empty());
}

// The large picture's view slides in to x 0 and out to x 800; in, it covers the whole card (the
// picture inside it keeps its proportions on the view's backdrop), so nothing of the card shows
// or takes a tap beside the picture. Closing the card hides its button and parks it at x 800.
TEST_F(ProfileCardTest, LargePictureAndCloseSlide) {
    Gateway(false);
    Card();
    card->rectTransform()->SetSizeDelta({750, 1334});  // the size the canvas gives it
    FenAllData::ChangeMyDataNumber(1);
    card->CanGoBickToShow(1, 1, 1, nullptr);
    world.Advance(0.55);
    card->ShowBigImage->Press();
    world.Advance(0.55);
    Engine::Button* view = card->BickBigImage.Get();
    EXPECT_FLOAT_EQ(LocalX(view), 0);
    world.Step();
    const Engine::Rect cover = view->rectTransform()->WorldRect();
    const Engine::Rect whole = card->rectTransform()->WorldRect();
    EXPECT_LE(cover.x, whole.x);
    EXPECT_LE(cover.y, whole.y);
    EXPECT_GE(cover.xMax(), whole.xMax());
    EXPECT_GE(cover.yMax(), whole.yMax());
    auto* backdrop = view->gameObject()->GetComponent<Engine::Image>();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->raycastTarget());
    // A plain opaque fill: no band beside the picture lets the card show through.
    EXPECT_TRUE(backdrop->sprite().empty());
    EXPECT_EQ(backdrop->color().a, 1.0f);
    EXPECT_TRUE(card->CanGoShowBig->preserveAspect());
    EXPECT_TRUE(Shown(card->CanGoShowBig.Get()));
    EXPECT_TRUE(card->CanGoShowBig->gameObject()->activeInHierarchy());
    const Engine::Rect picture = card->CanGoShowBig->rectTransform()->WorldRect();
    EXPECT_TRUE(cover.Overlaps(picture));
    EXPECT_LE(picture.yMax(), cover.yMax());
    card->BickBigImage->Press();
    world.Advance(0.55);
    EXPECT_FLOAT_EQ(LocalX(view), 800);
    trace.clear();
    card->GoBick->Press();
    world.Advance(0.55);
    EXPECT_FALSE(Shown(card->ShowBigImage.Get()));
    EXPECT_FLOAT_EQ(LocalX(card), 800);
    EXPECT_EQ(PanelStates(UIPanelToshowPlayerAi::kTemplate), Strings{"hidden 1"});
}

// The message button: from the open character's own conversation it only closes the card; from
// another conversation it slides the character's screen in, then the card out and the old screen
// to x 773; from the friend list the hub goes to x 773; without a screen the banner says
// "尚未添加对方好友" and the card stays.
TEST_F(ProfileCardTest, MessageButtonGoesToTheCharactersConversation) {
    Gateway(false);
    Card();
    UI_SpeakToPlay* one = Screen(1);
    UI_SpeakToPlay* two = Screen(2);
    auto* hubScreen = Hub();
    for (UI_SpeakToPlay* s : {one, two})
        s->rectTransform()->SetLocalPosition({773, 0, 0});

    // Own conversation: only closes.
    one->rectTransform()->SetLocalPosition({0, 0, 0});
    card->CanGoBickToShow(1, 1, 1, hubScreen);
    world.Advance(0.55);
    card->ShowToxiaoXi->Press();
    world.Advance(1.1);
    EXPECT_FLOAT_EQ(LocalX(card), 800);
    EXPECT_FLOAT_EQ(LocalX(one), 0);
    EXPECT_FLOAT_EQ(LocalX(two), 773);

    // From the conversation of 2: screen 1 slides in, then the card and screen 2 go.
    one->rectTransform()->SetLocalPosition({773, 0, 0});
    two->rectTransform()->SetLocalPosition({0, 0, 0});
    card->CanGoBickToShow(1, 2, 1, hubScreen);
    world.Advance(0.55);
    card->ShowToxiaoXi->Press();
    world.Advance(0.45);
    EXPECT_GT(LocalX(one), 0);
    EXPECT_FLOAT_EQ(LocalX(card), 0) << "the card waits for the screen";
    world.Advance(0.65);
    EXPECT_FLOAT_EQ(LocalX(one), 0);
    EXPECT_FLOAT_EQ(LocalX(card), 800);
    EXPECT_FLOAT_EQ(LocalX(two), 773);

    // From the friend list, with the script loaded: the hub goes to x 773.
    one->rectTransform()->SetLocalPosition({773, 0, 0});
    gameMain->tmpAllData[1] = std::make_shared<PlayerNumberConfig>(MakeScript(1));
    card->CanGoBickToShow(1, 1, 2, hubScreen);
    world.Advance(0.55);
    card->ShowToxiaoXi->Press();
    world.Advance(1.1);
    EXPECT_FLOAT_EQ(LocalX(one), 0);
    EXPECT_FLOAT_EQ(LocalX(card), 800);
    EXPECT_FLOAT_EQ(LocalX(hubScreen), 773);

    // No conversation screen: the banner.
    auto* banner = Open<UIToSpeak>(Define::UIImageToTiXIng);
    world.DestroyImmediate(one->gameObject());
    card->CanGoBickToShow(1, 2, 1, hubScreen);
    world.Advance(0.55);
    trace.clear();
    card->ShowToxiaoXi->Press();
    world.Advance(0.55);
    EXPECT_EQ(Lines("banner").size(), 1u);
    EXPECT_EQ(banner->tmpSpeak->text(), UIPanelToshowPlayerAi::kNotFriend);
    EXPECT_FALSE(banner->TmpCanGo->interactable());
    EXPECT_FLOAT_EQ(LocalX(card), 0) << "the card stays open";
}

// Canvases of 1300 or more keep the two framed areas as the template has them; lower ones shrink
// both to 650 x 140 and raise the second by 80.
TEST_F(ProfileCardTest, ShortScreensShrinkTheFramedAreas) {
    struct Case {
        float height;
        bool adjusted;
    };
    Gateway(false);
    for (const Case& c : {Case{1334, false}, Case{1300, false}, Case{1299, true}}) {
        SCOPED_TRACE(c.height);
        Card(c.height);
        const Engine::Vector2 traitSize = card->xiangges->rectTransform()->sizeDelta();
        const Engine::Vector2 thingsSize = card->dongxis->rectTransform()->sizeDelta();
        const Engine::Vector2 thingsAt = card->dongxis->rectTransform()->anchoredPosition();
        card->CanGoBickToShow(1, 1, 1, nullptr);
        const Engine::Vector2 traitNow = card->xiangges->rectTransform()->sizeDelta();
        const Engine::Vector2 thingsNow = card->dongxis->rectTransform()->sizeDelta();
        const Engine::Vector2 atNow = card->dongxis->rectTransform()->anchoredPosition();
        if (c.adjusted) {
            EXPECT_EQ(traitNow, (Engine::Vector2{650, 140}));
            EXPECT_EQ(thingsNow, (Engine::Vector2{650, 140}));
            EXPECT_EQ(atNow, (Engine::Vector2{thingsAt.x, thingsAt.y + 80}));
        } else {
            EXPECT_EQ(traitNow, traitSize);
            EXPECT_EQ(thingsNow, thingsSize);
            EXPECT_EQ(atNow, thingsAt);
        }
        world.DestroyImmediate(card->gameObject());
        world.DestroyImmediate(world.FindWithTag("Canvas"));
    }
}

// At the largest text size the framed areas' labels are drawn whole, clear of the frame's edge
// and of the picture and hint beside them.
TEST_F(ProfileCardTest, FramedAreaLabelsStayInsideTheirFrameAtTheLargestText) {
    Gateway(false);
    world.Service<Engine::TextScale>().SetFactor(2);
    Card();
    card->CanGoBickToShow(1, 1, 1, nullptr);
    world.Advance(0.55);
    for (Engine::Image* frame : {card->xiangges.Get(), card->dongxis.Get()}) {
        SCOPED_TRACE(frame->gameObject()->name());
        const Engine::Rect box = frame->rectTransform()->WorldRect();
        const Engine::GameObject* object = frame->gameObject();
        Engine::Text* label = object->Find("Label")->GetComponent<Engine::Text>();
        const Engine::Rect labelRect = label->rectTransform()->WorldRect();
        const float width = label->Layout()->width;
        EXPECT_GT(width, 100) << "drawn at about twice its size";
        const float left = (labelRect.xMin() + labelRect.xMax() - width) / 2, right = left + width;
        EXPECT_GE(left, box.xMin() + 8);
        for (const char* beside : {"Hint", "Picture"})
            EXPECT_LE(right, object->Find(beside)->rectTransform()->WorldRect().xMin()) << beside;
    }
}

// A tap on a character bubble's avatar opens the card as type 1 with the screen's hub.
TEST_F(ProfileCardTest, AvatarTapOpensTheCardWithTheConversationsHub) {
    Gateway(false);
    Card();
    UI_SpeakToPlay* screen = Screen(1);
    auto* hub = Hub();
    screen->tmpCeshiMain = hub;
    ConversationWidgets::OpenProfileCard(1, 2, screen);
    EXPECT_EQ(card->IDONE, 1);
    EXPECT_EQ(card->IDTwo, 2);
    EXPECT_EQ(card->type, 1);
    EXPECT_EQ(card->tmpCeShiMEn.Get(), hub);
    world.Advance(0.55);
    EXPECT_FLOAT_EQ(LocalX(card), 0);
}

// The read-out shows the stored energy from the start and follows it per frame; the bar turns
// red below 20.
TEST_F(ProfileCardTest, EnergyReadOutFollowsTheStore) {
    FenAllData::ChangeDianNumber2(3);
    Card();
    EXPECT_EQ(card->ChangeDian->text(), "3%");
    EXPECT_FLOAT_EQ(card->tmpSeeDian->fillAmount(), 0.03f);
    FenAllData::ChangeDianNumber2(15);
    world.Step();
    EXPECT_EQ(card->ChangeDian->text(), "15%");
    EXPECT_FLOAT_EQ(card->tmpSeeDian->fillAmount(), 0.15f);
    EXPECT_EQ(card->tmpSeeDian->color(), Engine::Color(1, 0, 0, 1));
    FenAllData::ChangeDianNumber2(25);
    world.Step();
    EXPECT_EQ(card->ChangeDian->text(), "25%");
    EXPECT_EQ(card->tmpSeeDian->color(), Engine::Color::White());
}

}  // namespace
