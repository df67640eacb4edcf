/*
 * Checks the chat bubbles and the notification banner on the virtual clock of a shared fixture. A
 * bubble is instantiated from its template under a conversation screen, has its public fields
 * filled in and is then started, by CanGoshow for the timed character bubbles and by the next
 * frame for player bubbles. Fields must be set before that start. The outcome is read from the
 * widgets and from the trace, where bubble lines give the phases and banner and jump lines show
 * the effect on other conversations. Progress stored through FenAllData decides on picture locks
 * and banners, so a test that writes to it between cases must also undo it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/Templates.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/conversation/ConversationWidgets.h"
#include "game/conversation/UIToSpeak.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/conversation/UI_ToAi.h"
#include "game/conversation/UI_ToAiHaoYou.h"
#include "game/conversation/UI_ToAiTuPian.h"
#include "game/conversation/UI_ToAiTuPianTe.h"
#include "game/conversation/UI_ToPlayer.h"
#include "game/core/Define.h"
#include "game/core/FenAllData.h"
#include "tests/game/conversation/ConversationWidgetsFixture.h"

namespace {

// Returns null after a failed expectation when the template cannot be made or lacks the component.
// The expectation does not end the test, so callers that go on to use the pointer rely on the
// template being right.
template <class T>
T* Make(const char* path, UI_SpeakToPlay* screen, const std::string& name) {
    Engine::GameObject* object = Engine::Templates::Instantiate(path, screen->gameObject());
    EXPECT_NE(object, nullptr) << path;
    if (!object) return nullptr;
    // The name has a purpose: its first number becomes the "n" of the bubble's trace lines. A
    // bubble called Bubble_3_1 is found by Phases(3).
    object->SetName(name);
    T* bubble = object->GetComponent<T>();
    EXPECT_NE(bubble, nullptr) << path;
    return bubble;
}

}  // namespace

class BubblesTest : public ConversationWidgetsTest {
protected:
    // "phase@time" of every bubble line of bubble `n`.
    std::vector<std::string> Phases(int n) const {
        std::vector<std::string> out;
        double start = -1;
        for (const auto& l : Lines("bubble"))
            if (l["n"] == n) {
                if (start < 0) start = l["t"].get<double>();
                char at[32];
                // One decimal is coarse enough to hide a lag of a frame: 3.217 s still prints as
                // 3.2.
                std::snprintf(at, sizeof at, "%.1f", l["t"].get<double>() - start);
                out.push_back(l["phase"].get<std::string>() + "@" + at);
            }
        return out;
    }
};

TEST(ConversationWidgetsText, LineBreaksAndTypingLength) {
    // In the source literal "\\n" is a backslash followed by the letter n, and these two
    // characters become one real line break.
    EXPECT_EQ(ConversationWidgets::ReplaceLineBreaks("早上好\\n今天见"), "早上好\n今天见");
    // Only the backslash directly before the n is used up. The one in front of it stays, and so
    // does the lone backslash at the end.
    EXPECT_EQ(ConversationWidgets::ReplaceLineBreaks("a\\\\nb\\"), "a\\\nb\\");
    // The length is counted in UTF-16 units and not in bytes. These 13 characters take 39 bytes in
    // UTF-8.
    EXPECT_EQ(ConversationWidgets::Utf16Length("我们明天见面吧好不好啊朋友"), 13);
    EXPECT_EQ(ConversationWidgets::Utf16Length("ok😀"), 4) << "outside the basic plane: two";
    EXPECT_EQ(ConversationWidgets::Utf16Length(""), 0);
}

// The character bubbles' timelines on the virtual clock: typing after TimeCD + step ×
// AiTimeToGetSpeakS (0.5 here), the message after TimeToShow × the preceding reply's length,
// and one second later the hand-over, only from the bubble marked last of its node.
TEST_F(BubblesTest, CharacterBubblesTypeThenShowThenHandOver) {
    struct Case {
        const char* name;
        const char* path;
        float timeCD;
        float step;
        std::string player;  // preceding reply
        bool last;
        std::vector<std::string> phases;
    };
    const std::string twelve = "我想问问你今天过得怎么样";  // 12 characters
    // The first row works out as typing at 1 + 2 × 0.5 = 2.0, the message 0.1 × 12 = 1.2 s later
    // at 3.2, and the hand-over at 4.2. The picture row starts at 1 + 1 × 0.5 = 1.5. An empty
    // preceding reply gives no typing time, so typing and shown fall together.
    const std::vector<Case> cases = {
        {"text, stagger",
         Define::UIToAi,
         1,
         2,
         twelve,
         true,
         {"created@0.0", "typing@2.0", "shown@3.2", "handover@4.2"}},
        {"text, no reply before",
         Define::UIToAi,
         0,
         0,
         "",
         true,
         {"created@0.0", "typing@0.0", "shown@0.0", "handover@1.0"}},
        {"text, not last",
         Define::UIToAi,
         1,
         0,
         twelve,
         false,
         {"created@0.0", "typing@1.0", "shown@2.2"}},
        {"picture",
         Define::UIToAiTuPian,
         1,
         1,
         twelve,
         true,
         {"created@0.0", "typing@1.5", "shown@2.7", "handover@3.7"}},
        {"special picture",
         Define::UIToAiTuPianTe,
         1,
         0,
         "",
         true,
         {"created@0.0", "typing@1.0", "shown@1.0", "handover@2.0"}},
        {"friend card ignores TimeCD",
         Define::UIToAiJiaHaoYou,
         5,
         0,
         "",
         true,
         {"created@0.0", "shown@0.0", "handover@1.0"}},
    };
    UI_SpeakToPlay* screen = Screen(2);
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ++n;
        const std::string name = std::string("Bubble_") + std::to_string(n) + "_" + "1";
        Engine::Component* bubble = nullptr;
        // The bubble classes differ but share these field names, so a generic lambda can fill them
        // all. It also keeps the bubble as a plain Component, which lets the code after the
        // branches destroy it whatever its type.
        auto fill = [&](auto* b) {
            b->ToSpeakPlayer = c.player;
            b->TimeCD = c.timeCD;
            b->TimeToShow = 0.1f;
            b->tmpMeSpeakToPlay = screen;
            b->CanShowNext = c.last;
            b->ToSpeakHands = "Art/Story/Head/2";
            b->tmpLevesGoDuiYingHuiFu = 3;
            bubble = b;
        };
        // Held as a std::string so that the branches below compare the text of the paths and not
        // their addresses.
        const std::string path = c.path;
        if (path == Define::UIToAi) {
            auto* b = Make<UI_ToAi>(c.path, screen, name);
            fill(b);
            b->TimeToGoShow = c.step;
            b->ToSpeakOne = "早上好\\n今天见";
            b->CanGoshow();
        } else if (path == Define::UIToAiTuPian) {
            auto* b = Make<UI_ToAiTuPian>(c.path, screen, name);
            fill(b);
            b->TimeToShowImage = c.step;
            b->CanGoshow();
        } else if (path == Define::UIToAiTuPianTe) {
            auto* b = Make<UI_ToAiTuPianTe>(c.path, screen, name);
            fill(b);
            b->ImageID = 1;
            b->CanGoshow();
        } else {
            // The step of the row is not passed on here, nor for the special picture; both of
            // these rows have it at 0.
            auto* b = Make<UI_ToAiHaoYou>(c.path, screen, name);
            fill(b);
            b->CanGoshow();
        }
        ASSERT_NE(bubble, nullptr);
        // The latest expected phase is at 4.2 s. Waiting 6 s also catches a hand-over that should
        // not come, as in the row that is not last.
        world.Advance(6);
        EXPECT_EQ(Phases(n), c.phases);
        // Removed before the next case so that only one bubble is on the screen at a time.
        world.DestroyImmediate(bubble->gameObject());
    }
}

// The text bubble: avatar shown and popped to full size, the typing text, then the message with
// its line break and the body's background back on.
TEST_F(BubblesTest, TextBubbleShowsTypingTextThenTheMessage) {
    UI_SpeakToPlay* screen = Screen(2);
    auto* b = Make<UI_ToAi>(Define::UIToAi, screen, "UIToAi_1_1");
    b->ToSpeakOne = "早上好\\n今天见";
    // One character times a TimeToShow of 1 gives one second of typing. The look at 0.5 s falls
    // inside it and the look at 2 s comes after it.
    b->ToSpeakPlayer = "好";
    b->TimeToShow = 1;
    b->tmpMeSpeakToPlay = screen;
    b->ToSpeakHands = "Art/Story/Head/2";
    EXPECT_FALSE(b->ToAIHand->gameObject()->activeSelf());
    b->CanGoshow();
    world.Advance(0.5);
    EXPECT_TRUE(b->ToAIHand->gameObject()->activeSelf());
    EXPECT_EQ(b->ToAIHand->rectTransform()->localScale().x, 1.0f);
    EXPECT_EQ(b->One->text(), "正在输入中...");
    // CanShow and tmpCanGo take turns: the first is enabled while typing, the second once the
    // message is shown.
    EXPECT_TRUE(b->CanShow->enabled());
    EXPECT_FALSE(b->tmpCanGo->enabled());
    world.Advance(1.5);
    EXPECT_EQ(b->One->text(), "早上好\n今天见");
    EXPECT_FALSE(b->CanShow->enabled());
    EXPECT_TRUE(b->tmpCanGo->enabled());

    // The bubble is as wide as its text, at most the template's 472.
    const float shortWidth = b->tmpCanGo->rectTransform()->rect().width;
    auto* wide = Make<UI_ToAi>(Define::UIToAi, screen, "UIToAi_2_2");
    // No preceding reply is set for this bubble, so there is no typing time to wait out. The text
    // is long enough to reach the width limit.
    wide->ToSpeakOne = "这是一条很长很长很长很长很长很长很长很长很长很长的消息";
    wide->tmpMeSpeakToPlay = screen;
    wide->CanGoshow();
    world.Advance(1.5);
    const float wideWidth = wide->tmpCanGo->rectTransform()->rect().width;
    EXPECT_LT(shortWidth, wideWidth);
    EXPECT_FLOAT_EQ(wideWidth, 472.0f);
}

// The friend card shows the introduced character (AddAiId 3 of the node) from its profile; an
// unknown character gets one log line and an empty card.
TEST_F(BubblesTest, FriendCardShowsTheIntroducedCharacter) {
    UI_SpeakToPlay* screen = Screen(2);
    auto* card = Make<UI_ToAiHaoYou>(Define::UIToAiJiaHaoYou, screen, "UIToAiToHaoYou_1_1");
    card->tmpMeSpeakToPlay = screen;
    card->tmpLevesGoDuiYingHuiFu = 3;
    card->CanGoshow();
    world.Step();
    EXPECT_EQ(card->GoSeeName->text(), "角色3");
    EXPECT_EQ(card->HandToPlayer->sprite(), "Art/Story/Head/3");

    // Node() hands out read-only data, so the test casts the const away to put in an id that has
    // no profile. This must come after the first card has been checked, because both cards refer
    // to the same node.
    auto& node = const_cast<SpeakAiAndPlayer&>(*screen->tmpAllData->Node(0, 0, 3));
    node.tmpAddPlayerUI.AddAiId = 42;
    auto* unknown = Make<UI_ToAiHaoYou>(Define::UIToAiJiaHaoYou, screen, "UIToAiToHaoYou_2_2");
    unknown->tmpMeSpeakToPlay = screen;
    unknown->tmpLevesGoDuiYingHuiFu = 3;
    // CanGoshow is not called on this card, so the lookup and its log line come from the frame
    // alone.
    world.Step();
    EXPECT_EQ(unknown->GoSeeName->text(), "");
    EXPECT_EQ(Logs("`AddAiId` 42 of character 2 at (0, 0, 3)"), 1);
}

// The special picture stays blurred and ignores taps until its album picture is unlocked; then
// the blur goes on the next frame and a tap opens the screen's full-size view.
TEST_F(BubblesTest, SpecialPictureUnblursWhenUnlockedAndThenOpensLarge) {
    UI_SpeakToPlay* screen = Screen(2);
    Engine::GameObject* overlayObject = world.CreateGameObject("BigPicture", screen->gameObject());
    auto* overlay = overlayObject->AddComponent<Engine::Image>();
    // Starts inactive, so that its active state shows whether a tap has opened it.
    overlayObject->SetActive(false);
    screen->toTeShuHuiFu = overlay;
    auto* b = Make<UI_ToAiTuPianTe>(Define::UIToAiTuPianTe, screen, "UIToAiTuPianTwo_1_1");
    b->tmpMeSpeakToPlay = screen;
    b->ImageID = 1;
    b->toBigTe = "Art/Story/Album/2_1";
    b->CanGoshow();
    world.Advance(1);
    EXPECT_TRUE(b->ToShow->hasMaterial()) << "blurred while locked";
    b->tmpCanGoAddImageToGoDown->Press();
    EXPECT_FALSE(overlayObject->activeSelf()) << "a locked picture ignores taps";

    FenAllData::ChangeAgainImageToAI(2, 1, 1);
    // Nothing tells the bubble about the unlock. It picks up the changed store by itself, which
    // takes a frame.
    world.Step();
    EXPECT_FALSE(b->ToShow->hasMaterial());
    b->tmpCanGoAddImageToGoDown->Press();
    EXPECT_TRUE(overlayObject->activeSelf());
    EXPECT_EQ(overlay->sprite(), "Art/Story/Album/2_1");
}

// The player bubble: the reply with its line break; a live reply hands over at once, a restored
// one only shows.
TEST_F(BubblesTest, PlayerBubbleMovesTheScriptOnOnlyWhenLive) {
    UI_SpeakToPlay* screen = Screen(2);
    for (bool live : {true, false}) {
        SCOPED_TRACE(live ? "live" : "restored");
        trace.clear();
        // The two passes use different numbers in the name, 5 and 6, so the trace check below also
        // proves that the line comes from the bubble of this pass.
        auto* b =
            Make<UI_ToPlayer>(Define::UIToPlayer, screen, live ? "UIToPlayer_5_2" : "UIToPlayer_6");
        b->ToSpeakOne = "好的\\n马上来";
        b->ToSpeakClass = screen;
        // This flag separates a live reply from a restored one; all the other fields are the same
        // in both passes.
        b->tmpCanDiss = live;
        b->GonextAi.GetGoLevel = 0;
        b->GonextAi.getGoLevelSpeakNumber = 1;
        // There is no start call for a player bubble: it acts on its first frame, so its fields
        // have to be set before this step.
        world.Step();
        EXPECT_EQ(b->ToGoshow->text(), "好的\n马上来");
        std::vector<std::string> phases;
        for (const auto& l : Lines("bubble"))
            phases.push_back(l["phase"]);
        const std::vector<std::string> expected =
            live ? std::vector<std::string>{"shown", "handover"}
                 : std::vector<std::string>{"shown"};
        EXPECT_EQ(phases, expected);
        EXPECT_EQ(Lines("bubble")[0]["n"], live ? 5 : 6);
        EXPECT_EQ(Lines("bubble")[0]["kind"], "player");
    }
}

// Modes that reach another character: the banner's text by whether the other character has a
// conversation, shown only for live replies; mode 1 with a conversation shows it only when
// that character's chapter has no reply yet.
TEST_F(BubblesTest, PlayerBubbleNotifiesOtherCharactersThroughTheBanner) {
    struct Case {
        const char* name;
        int mode;
        bool otherHasScreen;
        bool otherChapterHasReplies;
        bool live;
        std::string text;
        bool bannerShown;
    };
    // The rows that expect no banner still expect a text, because the text is set in either case
    // and only the showing is held back. Mode 2 is the reminder and mode 1 the forced change to
    // another character.
    const std::vector<Case> cases = {
        {"reminder, friend", 2, true, false, true, UIToSpeak::kSendMessage, true},
        {"reminder, stranger", 2, false, false, true, UIToSpeak::kAskFriend, true},
        {"reminder restored", 2, true, false, false, UIToSpeak::kSendMessage, false},
        {"forced, friend, chapter empty", 1, true, false, true, UIToSpeak::kSendMessage, true},
        {"forced, friend, chapter answered", 1, true, true, true, UIToSpeak::kSendMessage, false},
        {"forced, stranger", 1, false, false, true, UIToSpeak::kNotFriend, true},
        {"forced restored", 1, true, false, false, UIToSpeak::kSendMessage, false},
    };
    UI_SpeakToPlay* screen = Screen(2);
    UIToSpeak* banner =
        Engine::Templates::Instantiate(Define::UIImageToTiXIng)->GetComponent<UIToSpeak>();
    ASSERT_NE(banner, nullptr);
    ASSERT_EQ(UIToSpeak::ins, banner);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without a screen, character 3 has no conversation, which is what makes the stranger
        // rows.
        UI_SpeakToPlay* other = c.otherHasScreen ? Screen(3) : nullptr;
        // Records a reply in chapter 1 of character 3. It is stored under a key that is deleted at
        // the end of the pass, since otherwise the later rows would find the chapter answered.
        if (c.otherChapterHasReplies) FenAllData::UpdateMyLevels(3, 1, 0, 0, 0);
        // Several rows expect the same text, so it is blanked to keep one left by the row before
        // from passing the check.
        banner->SetText("");
        trace.clear();
        auto* b = Make<UI_ToPlayer>(Define::UIToPlayer, screen, "UIToPlayer_1_1");
        b->ToSpeakOne = "你好";
        b->ToSpeakClass = screen;
        b->tmpCanDiss = c.live;
        b->tmpOneGoQingZhi = c.mode;
        b->tmpOneGoQingZhi2 = 1;
        // Both target fields name character 3 in every row, so the rows do not differ in whom they
        // address.
        b->Gonextaixss.ToPlayerAiID = 3;
        b->GonextAix.PlayerIntID = 3;
        b->GonextAix.PlayerLeveKey = 1;
        world.Step();
        EXPECT_EQ(banner->tmpSpeak->text(), c.text);
        const auto banners = Lines("banner");
        EXPECT_EQ(banners.size(), c.bannerShown ? 1u : 0u);
        if (!banners.empty()) {
            EXPECT_EQ(banners[0]["ai"], 3);
            EXPECT_EQ(banners[0]["text"], c.text);
        }
        const auto jumps = Lines("jump");
        // A jump needs a live reply in mode 1, a conversation to go to, and a chapter there
        // without a reply. Of the seven rows only "forced, friend, chapter empty" meets all of
        // these.
        if (c.mode == 1 && c.otherHasScreen && !c.otherChapterHasReplies && c.live) {
            ASSERT_EQ(jumps.size(), 1u);
            EXPECT_EQ(jumps[0]["ai"], 3);
            EXPECT_EQ(jumps[0]["from"], 2) << "the mover is the character whose bubble it is";
        } else {
            EXPECT_TRUE(jumps.empty());
        }
        EXPECT_EQ(b->tmpOneGoQingZhi, 0) << "the mode is reset once the bubble acted";
        world.DestroyImmediate(b->gameObject());
        if (other) world.DestroyImmediate(other->gameObject());
        FenAllData::Store()->DeleteKey("PlayerIDLevel_3_1");
        // The banner leaves two seconds after it is shown, so 3 s lets it finish before the next
        // row uses it again.
        world.Advance(3);
    }
}

// The banner slides to (0, -30) in 0.5 s, leaves to local y 1000 two seconds after the show,
// and a tap for a character without a conversation only changes its text.
TEST_F(BubblesTest, BannerSlidesInLeavesAfterTwoSecondsAndTapsSwitchConversations) {
    UIToSpeak* banner =
        Engine::Templates::Instantiate(Define::UIImageToTiXIng)->GetComponent<UIToSpeak>();
    ASSERT_NE(banner, nullptr);
    Engine::RectTransform* rect = banner->rectTransform();
    EXPECT_EQ(rect->anchoredPosition().y, 300.0f);
    banner->SetText(UIToSpeak::kSendMessage);
    banner->CanGoShow(3, 2);
    world.Advance(0.6);
    EXPECT_FLOAT_EQ(rect->anchoredPosition().y, -30.0f);
    EXPECT_EQ(banner->Hand->sprite(), "Art/Story/Head/3");
    // This makes 2.6 s since the show. The resting place is checked as an anchored position but
    // the exit as a local one, so the two heights are not on the same scale.
    world.Advance(2.0);
    EXPECT_FLOAT_EQ(rect->localPosition().y, 1000.0f);

    // CanGoShows, with the final s, is the tap on the banner, while CanGoShow above shows it.
    banner->CanGoShows();  // no conversation of character 3
    EXPECT_EQ(banner->tmpSpeak->text(), UIToSpeak::kAddedYou);
    EXPECT_FALSE(banner->Hand->gameObject()->activeSelf());

    UI_SpeakToPlay* sender = Screen(3);
    UI_SpeakToPlay* current = Screen(2);
    // Places the sender to the side, at the x where the current conversation will end up, so that
    // its slide to 0 can be seen.
    sender->rectTransform()->SetLocalPosition({773, 0, 0});
    banner->CanGoShows();
    // The two slides run one after the other. At 0.4 s the sender is still moving, at 0.55 s it
    // has arrived, and at 1.15 s the current screen has gone to 773. If they ran together, the
    // current screen would already have left 0 at the first look.
    world.Advance(0.4);
    EXPECT_GT(sender->rectTransform()->localPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(current->rectTransform()->localPosition().x, 0.0f) << "waits for the sender";
    world.Advance(0.15);
    EXPECT_FLOAT_EQ(sender->rectTransform()->localPosition().x, 0.0f);
    world.Advance(0.6);
    EXPECT_FLOAT_EQ(current->rectTransform()->localPosition().x, 773.0f);
}
