#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "ConversationFixture.h"
#include "engine/core/Settings.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/conversation/OpenConversationScreen.h"
#include "game/conversation/TranscriptWindow.h"
#include "game/conversation/UI_ToAi.h"
#include "game/conversation/UI_ToAiTuPian.h"
#include "game/conversation/UI_ToPlayer.h"
#include "game/core/TextSize.h"

namespace ConversationTest {
namespace {

class Window : public Fixture {
protected:
    // A chapter of `nodes` nodes, each reply going to the next one; with `pictures` every fifth
    // node is a picture followed by a line, the others two lines of text.
    void WriteLongChapter(int nodes, bool pictures = true) {
        for (const char* picture : {"Art/Gallery/Landscape.png", "Art/Gallery/Avatar.png"})
            content_.Write(picture, ReadSource(std::string("content/") + picture));
        std::vector<nlohmann::json> list;
        for (int i = 0; i < nodes; ++i)
            list.push_back(pictures && i % 5 == 4
                               ? SequenceNode(0, "10", {"看这张 " + std::to_string(i)},
                                              {"Art/Gallery/Landscape"}, 0, i + 1)
                               : TextNode({"第 " + std::to_string(i) + " 条",
                                           "一条长一些的消息，让气泡折成两行才放得下。"},
                                          0, i + 1));
        list.push_back(EndNode({"再见"}));
        nlohmann::json story = DefaultStory();
        story["tmpAllLeves"]["Allleves"] = nlohmann::json::array({Chapter({Section(list)})});
        WriteStory(story);
    }

    // Restores `restored` replies of the long chapter and lets every bubble settle; without the
    // window when `windowed` is false.
    UI_SpeakToPlay* Play(int restored, bool windowed, const char* textSize = "1.0",
                         bool pictures = true, int settleFrames = 40) {
        WriteLongChapter(restored + 2, pictures);
        StartGame();
        if (std::string(textSize) != "1.0") {
            world_->Service<Engine::Settings>().Override("ui.text_scale", textSize);
            TextSize::Apply(*world_);  // as the game's first frame does, before any conversation
        }
        std::string entries;
        for (int i = 0; i < restored; ++i)
            entries += (i ? "|0_0_" : "0_0_") + std::to_string(i);
        SetPosition("0|" + entries);
        SetReplies(0, entries);
        lines_.clear();
        UI_SpeakToPlay* screen = OpenConversationScreen(*GameMain::Ins, 1, true);
        if (!screen) return nullptr;
        screen->transcriptWindow().SetEnabled(windowed);  // before the rebuild of its first frame
        world_->Step();
        for (int frame = 0; frame < settleFrames; ++frame)
            world_->Advance(0.1);
        return screen;
    }

    // Every instanced row of the transcript, top to bottom: its kind, what it shows and where.
    static std::vector<std::string> Rows(UI_SpeakToPlay* screen) {
        std::vector<std::string> out;
        Engine::GameObject* column = screen->IteamSpeakFater->gameObject();
        for (size_t i = 0; i < column->childCount(); ++i) {
            Engine::GameObject* child = column->GetChild(i);
            if (child->destroyPending() || !child->activeInHierarchy()) continue;
            std::string shown;
            if (auto* b = child->GetComponent<UI_ToAi>())
                shown = "text " + b->One->text();
            else if (auto* p = child->GetComponent<UI_ToPlayer>())
                shown = "player " + p->ToGoshow->text();
            else if (auto* c = child->GetComponent<UI_ToAiTuPian>())
                shown = "picture " + c->ToShow->sprite();
            else
                continue;
            const Engine::Rect r = child->rectTransform()->WorldRect();
            out.push_back(child->name() + " " + shown + " @" + std::to_string(r.x) + "," +
                          std::to_string(r.y) + " " + std::to_string(r.width) + "x" +
                          std::to_string(r.height));
        }
        return out;
    }

    // Scrolls up until every row is back (rows that come back taller grow the column above the
    // view, so the player scrolls on).
    void ScrollToTop(UI_SpeakToPlay* screen) {
        for (int scroll = 0; scroll < 20 && screen->transcriptWindow().released() > 0; ++scroll)
            RowsAt(screen, 1);
        EXPECT_EQ(screen->transcriptWindow().released(), 0u);
    }

    // The heights of the instanced rows by name.
    static std::map<std::string, float> Heights(UI_SpeakToPlay* screen) {
        std::map<std::string, float> out;
        Engine::GameObject* column = screen->IteamSpeakFater->gameObject();
        for (size_t i = 0; i < column->childCount(); ++i)
            if (Engine::GameObject* child = column->GetChild(i);
                !child->destroyPending() && child->name() != "ReleasedRow")
                out[child->name()] = child->rectTransform()->rect().height;
        return out;
    }

    // The rows in view after the transcript is scrolled to `position` (1 = its top) and laid
    // out again.
    std::vector<std::string> RowsAt(UI_SpeakToPlay* screen, float position) {
        screen->tmpCanGoss->SetVerticalNormalizedPosition(position);
        for (int frame = 0; frame < 3; ++frame)
            world_->Step();
        return Rows(screen);
    }
};

// The newest rows of a long transcript are laid out, drawn and traced exactly as without the
// window, while the settled ones far above the view are kept as data; scrolled back to the top,
// those come back with their texts and places.
TEST_F(Window, SettledRowsFarAboveTheViewLeaveAndComeBackAsTheyWere) {
    constexpr int kRestored = 40;
    UI_SpeakToPlay* plain = Play(kRestored, false);
    ASSERT_NE(plain, nullptr);
    ASSERT_EQ(plain->transcriptWindow().released(), 0u);
    const std::vector<nlohmann::json> plainTrace = lines_;
    const std::vector<std::string> plainNewest = Rows(plain);
    const std::vector<std::string> plainTop = RowsAt(plain, 1);
    world_.reset();

    UI_SpeakToPlay* screen = Play(kRestored, true);
    ASSERT_NE(screen, nullptr);
    const TranscriptWindow& window = screen->transcriptWindow();
    EXPECT_GT(window.released(), 60u) << "most of the 120 rows are far above the view";
    EXPECT_GT(window.releasedHeight(), 0);
    EXPECT_EQ(lines_, plainTrace) << "releasing rows writes no trace line";
    const std::vector<std::string> newest = Rows(screen);
    ASSERT_LT(newest.size(), plainNewest.size());
    const std::vector<std::string> plainTail(plainNewest.end() - newest.size(), plainNewest.end());
    EXPECT_EQ(newest, plainTail) << "the rows that stay keep their places";

    EXPECT_EQ(RowsAt(screen, 1), plainTop);
    EXPECT_EQ(window.released(), 0u);
    EXPECT_FALSE(ErrorContains("conversation screen"));

    // Back at the newest message the top rows go again.
    RowsAt(screen, 0);
    EXPECT_GT(window.released(), 60u);
}

// A long saved transcript of text is rebuilt with its older rows as data from the first frame:
// the run traces, lays out and draws as the rebuild of whole bubbles does, and the rows come into
// view as bubbles once their timelines are over.
TEST_F(Window, ARebuildKeepsItsOlderRowsAsDataFromTheStart) {
    constexpr int kRestored = 60;
    UI_SpeakToPlay* plain = Play(kRestored, false, "1.0", false, 0);
    ASSERT_NE(plain, nullptr);
    const size_t plainRows = plain->IteamSpeakFater->gameObject()->childCount();
    for (int frame = 0; frame < 40; ++frame)
        world_->Advance(0.1);
    const std::vector<nlohmann::json> plainTrace = lines_;
    const std::vector<std::string> plainNewest = Rows(plain);
    const float plainColumn = plain->tmpFatherHig;
    const std::vector<std::string> plainTop = RowsAt(plain, 1);
    world_.reset();

    UI_SpeakToPlay* screen = Play(kRestored, true, "1.0", false, 0);
    ASSERT_NE(screen, nullptr);
    // (60 - 20) replies of three rows each start as data.
    EXPECT_EQ(screen->transcriptWindow().released(), 120u);
    EXPECT_EQ(screen->IteamSpeakFater->gameObject()->childCount(), plainRows);
    for (int frame = 0; frame < 40; ++frame)
        world_->Advance(0.1);
    EXPECT_EQ(lines_, plainTrace);
    EXPECT_FLOAT_EQ(screen->tmpFatherHig, plainColumn);
    const std::vector<std::string> newest = Rows(screen);
    ASSERT_LE(newest.size(), plainNewest.size());
    EXPECT_EQ(newest,
              std::vector<std::string>(plainNewest.end() - newest.size(), plainNewest.end()));
    EXPECT_EQ(RowsAt(screen, 1), plainTop);
    EXPECT_EQ(screen->transcriptWindow().released(), 0u);
}

// A text size chosen while the conversation runs gives every row, instanced or kept as data,
// the height a start at that size gives it, and the column the same length.
TEST_F(Window, ATextSizeChangedMidRunReflowsEveryRow) {
    UI_SpeakToPlay* large = Play(40, true, "2.0");
    ASSERT_NE(large, nullptr);
    const float largeColumn = large->tmpFatherHig;
    const std::map<std::string, float> largeNewest = Heights(large);
    ScrollToTop(large);
    EXPECT_FLOAT_EQ(large->tmpFatherHig, largeColumn) << "rows kept as data were measured right";
    const std::map<std::string, float> largeTop = Heights(large);
    world_.reset();

    UI_SpeakToPlay* screen = Play(40, true);
    ASSERT_NE(screen, nullptr);
    ASSERT_GT(screen->transcriptWindow().released(), 0u);
    ASSERT_LT(screen->tmpFatherHig, largeColumn);
    world_->Service<Engine::Settings>().Override("ui.text_scale", "2.0");
    for (int frame = 0; frame < 3; ++frame)
        world_->Step();
    for (const auto& [name, height] : Heights(screen)) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(largeNewest.count(name));
        EXPECT_FLOAT_EQ(height, largeNewest.at(name));
    }
    // The rows that come back grow the column above the view.
    ScrollToTop(screen);
    for (const auto& [name, height] : Heights(screen)) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(largeTop.count(name));
        EXPECT_FLOAT_EQ(height, largeTop.at(name));
    }
    EXPECT_FLOAT_EQ(screen->tmpFatherHig, largeColumn);
}

// A row whose timeline still runs is never released, also far above the view: a bubble of a
// delivery whose typing has not begun yet keeps every row after it.
TEST_F(Window, RowsStayWhileTheirTimelineRuns) {
    UI_SpeakToPlay* screen = Play(40, true);
    ASSERT_NE(screen, nullptr);
    const size_t released = screen->transcriptWindow().released();
    ASSERT_GT(released, 0u);
    Engine::GameObject* column = screen->IteamSpeakFater->gameObject();
    // The first instanced row is made to look unsettled: nothing more goes while it is.
    UI_ToAi* first = nullptr;
    for (size_t i = 0; i < column->childCount() && !first; ++i)
        if (!column->GetChild(i)->destroyPending())
            first = column->GetChild(i)->GetComponent<UI_ToAi>();
    ASSERT_NE(first, nullptr);
    first->settled = false;
    Engine::RectTransform* rect = column->rectTransform();
    rect->SetOffsetMax({rect->offsetMax().x, rect->offsetMax().y + 4000});
    for (int frame = 0; frame < 3; ++frame)
        world_->Step();
    EXPECT_EQ(screen->transcriptWindow().released(), released);
}

}  // namespace
}  // namespace ConversationTest
