/*
 * Builds a complete game from JSON templates and steps it by hand, so that tests can compare what
 * the conversation screen traced and logged with what they expected. The free functions assemble a
 * story as JSON from nodes up through sections and chapters, and WriteStory saves it where the
 * game will look for it. The usual order is WriteStory, StartGame, SetPosition or SetReplies, then
 * Open; the saved values have to come after StartGame because a first start erases the store. From
 * then on the listeners installed in SetUp collect trace and log lines, which Events, LogContains
 * and ErrorContains search.
 */
#pragma once
// A running game for conversation-screen tests: a temporary content root with the real screen
// template, small bubble and panel templates, a small story for character 1, the scene with the
// bootstrap on a virtual clock, an in-memory save store, and the trace lines the game emits.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/ads/RegisterAdsComponents.h"
#include "game/conversation/OpenConversationScreen.h"
#include "game/conversation/RegisterConversationComponents.h"
#include "game/conversation/UI_SpeakToPlay.h"
#include "game/core/FenAllData.h"
#include "game/core/GameMain.h"
#include "game/core/RegisterGameCoreComponents.h"
#include "game/social/RegisterSocialComponents.h"
#include "tests/engine/assets/ContentFixture.h"

namespace ConversationTest {

using Strings = std::vector<std::string>;

// Reads a file from the source tree as raw bytes. A file that can't be opened gives an empty
// string and no error, so a wrong path shows up only later, as an empty template.
inline std::string ReadSource(const std::string& relative) {
    std::ifstream in(std::string(ORIN_SOURCE_DIR) + "/" + relative, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// `matchWidthOrHeight` 0 scales the canvas by width alone, against the 750-wide reference. "Main"
// has stretched anchors and a zero sizeDelta, so it fills the canvas.
constexpr const char* kScene = R"({
  "name": "Canvas", "tag": "Canvas",
  "rect": {"sizeDelta": [750, 1334]},
  "components": [{"type": "Canvas"},
    {"type": "CanvasScaler", "properties": {"uiScaleMode": "ScaleWithScreenSize",
      "referenceResolution": [750, 1334], "matchWidthOrHeight": 0}}],
  "children": [
    {"name": "Main", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
    {"name": "OutWaiManager", "components": [{"type": "OutWaiManager"}]},
    {"name": "GameMain", "components": [{"type": "GameMain"}]}]})";

// Bubbles: a 120-high row with an avatar, a body and a label; the picture bubbles also carry
// the picture widget `ToShow`.
constexpr const char* kTextBubble = R"({"name": "UIToAi", "rect": {"sizeDelta": [750, 120]},
  "components": [{"type": "Image"}, {"type": "UI_ToAi", "properties": {"ToAIHand": "Hand:Image",
    "One": "Body/Label:Text", "tmpCanGo": "Body:Image", "CanShow": "Typing:Image"}}],
  "children": [{"name": "Hand", "components": [{"type": "Image"}]},
    {"name": "Typing", "components": [{"type": "Image"}]},
    {"name": "Body", "components": [{"type": "Image"}],
     "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]})";
// %NAME% and %TYPE% are placeholders that SetUp fills in, so one layout serves two picture bubbles
// with different components. The text isn't usable as a template name or type until both are
// replaced.
constexpr const char* kPictureBubble = R"({"name": "%NAME%", "rect": {"sizeDelta": [750, 40]},
  "components": [{"type": "Image"}, {"type": "%TYPE%", "properties": {"ToAIHand": "Hand:Image",
    "One": "Body/Label:Text", "tmpCanGo": "Body:Image", "ToShow": "Body/Picture:Image"}}],
  "children": [{"name": "Hand", "components": [{"type": "Image"}]},
    {"name": "Body", "components": [{"type": "Image"}],
     "children": [{"name": "Label", "components": [{"type": "Text"}]},
                  {"name": "Picture", "components": [{"type": "Image"}]}]}]})";
// Has only an avatar: no body, label or picture, so a test can't look for text inside this bubble.
constexpr const char* kCardBubble = R"({"name": "UIToAiToHaoYou", "rect": {"sizeDelta": [750, 200]},
  "components": [{"type": "Image"}, {"type": "UI_ToAiHaoYou", "properties": {"ToAIHand": "Hand:Image"}}],
  "children": [{"name": "Hand", "components": [{"type": "Image"}]}]})";
// The child layout matches the text bubble apart from the missing "Typing" image, but the
// component binds it through its own property names. Each value reads as a child path, a colon and
// the component type, so renaming a child means changing the bound path as well.
constexpr const char* kPlayerBubble = R"({"name": "UIToPlayer", "rect": {"sizeDelta": [750, 110]},
  "components": [{"type": "Image"}, {"type": "UI_ToPlayer", "properties": {
    "ToPlayerHand": "Hand:Image", "ToGoshow": "Body/Label:Text", "ToSee": "Body:Image"}}],
  "children": [{"name": "Hand", "components": [{"type": "Image"}]},
    {"name": "Body", "components": [{"type": "Image"}],
     "children": [{"name": "Label", "components": [{"type": "Text"}]}]}]})";
// The reply panel: two labels on the text-reply buttons.
constexpr const char* kPanel = R"({"name": "UICanGo", "rect": {"sizeDelta": [750, 330]},
  "components": [{"type": "Image"}, {"type": "UI_CanGo", "properties": {
    "One": "A/Label:Text", "Two": "B/Label:Text", "OneBToTuPian": "A:Button",
    "TwoBToTuPian": "B:Button", "OneB": "C:Button", "TwoB": "D:Button"}}],
  "children": [
    {"name": "A", "components": [{"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
    {"name": "B", "components": [{"type": "Image"}, {"type": "Button"}],
     "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
    {"name": "C", "components": [{"type": "Image"}, {"type": "Button"}]},
    {"name": "D", "components": [{"type": "Image"}, {"type": "Button"}]}]})";

// Replaces every occurrence, continuing after the inserted text so that a `to` containing `from`
// isn't expanded again. `from` must not be empty: an empty string is found at every position and
// the loop would never end.
inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
        text.replace(at, from.size(), to), at += to.size();
    return text;
}

// A text node: lines, and the replies "A"/"B" that go to (s0, n0) / (s1, n1).
inline nlohmann::json TextNode(std::vector<std::string> lines, int s0, int n0, int s1 = -9,
                               int n1 = -9) {
    // -9 marks the second target as not given, and reply B then leads to the same place as A:
    // TextNode(lines, 0, 1) sends both to (0, 1). A caller that passes s1 must pass n1 too, or n1
    // stays -9.
    if (s1 == -9) s1 = s0, n1 = n0;
    // nlohmann turns a braced list into an object only when each element is a pair starting with a
    // string; otherwise it becomes an array. Keep the doubled braces when adding members. The
    // label and the reply text differ ("labelA" and "A"), so a test can tell which of the two it
    // is seeing.
    return {{"tmpEve", 1},
            {"GoOutStr",
             {{"AiSpeakOut", lines},
              {"getOutStrOne", "labelA"},
              {"getOutStrOnes", "A"},
              {"tmpGOWhereOne", {{"GetGoLevel", s0}, {"getGoLevelSpeakNumber", n0}}},
              {"getOutStrTwo", "labelB"},
              {"getOutStrOnes2", "B"},
              {"tmpGOWhereTwo", {{"GetGoLevel", s1}, {"getGoLevelSpeakNumber", n1}}}}}};
}
// Builds a node whose lines and pictures are interleaved by `digits`. In DefaultStory "010" comes
// with two lines and one picture, matching its two 0s and its single 1; keep the counts in step
// when writing a new sequence.
inline nlohmann::json SequenceNode(int kind, const std::string& digits,
                                   std::vector<std::string> lines,
                                   std::vector<std::string> pictures, int s0, int n0) {
    // The payload key has to agree with `kind`: 0 and 8 have their own, and every other value
    // falls through to tmpBackLinkToUi, including kinds that belong to TextNode or EndNode.
    const char* payload = kind == 0   ? "GoOutSpr"
                          : kind == 8 ? "tmpSpecialImageToSpeak"
                                      : "tmpBackLinkToUi";
    // Both replies share this target, so the choice made at a sequence node can't branch the
    // story.
    nlohmann::json target = {{"GetGoLevel", s0}, {"getGoLevelSpeakNumber", n0}};
    return {{"tmpEve", kind},
            {payload,
             {{"AiSpeakOut", lines},
              {"Go", pictures},
              {"tmpSpeakNumber", digits},
              {"getOutStrOne", "labelA"},
              {"getOutSpr", "A"},
              {"getOutStrOnes", "A"},
              {"tmpGOWhereOne", target},
              {"getOutStrTwo", "labelB"},
              {"getOutSpr2", "B"},
              {"getOutStrOnes2", "B"},
              {"tmpGOWhereTwo", target}}}};
}
// Carries no replies and no target, unlike the other nodes, so nothing in it leads on to another
// node.
inline nlohmann::json EndNode(std::vector<std::string> lines, int canWin = 1) {
    return {{"tmpEve", 7}, {"DontGo", {{"AiSpeakOut", lines}, {"CanWin", canWin}}}};
}
// A node is addressed by its place in `nodes`, counted from 0, so inserting one shifts the targets
// that point at those after it.
inline nlohmann::json Section(std::vector<nlohmann::json> nodes, float delay = 2,
                              float perChar = 0.1f) {
    return {{"timeToAiGoPlayer", delay}, {"timeToSpeakOut", perChar}, {"allSpeakData", nodes}};
}
// Sections are likewise addressed by position. Targets hold a section and a node but no chapter,
// so the numbers start again from (0, 0) in each chapter.
inline nlohmann::json Chapter(std::vector<nlohmann::json> sections, float timeToNext = 3,
                              const std::string& title = "") {
    return {{"LevesToOther", title},
            {"allLevesSpeak", sections},
            {"timeToNext", timeToNext},
            {"NumberToDian", 5}};
}

// The default story of character 1:
//   chapter 0: (0,0) text "你好" -> (0,1); (0,1) three lines -> (1,0);
//              (1,0) sequence "010" -> (1,1); (1,1) end of chapter
//   chapter 1: (0,0) text -> (0,1); (0,1) end of chapter
inline nlohmann::json DefaultStory() {
    // AiID is fixed at 1 here. Writing this story for another character through WriteStory changes
    // only the file name, not this member.
    return {
        {"AiID", 1},
        {"tmpAiName", "小林"},
        {"tmpAiHandSpr", "Art/Gallery/Avatar"},
        {"tmpAllLeves",
         {{"Allleves",
           {Chapter({Section({TextNode({"你好"}, 0, 1),
                              TextNode({"第一行", "第二行", "第三行"}, 1, 0)}),
                     Section({SequenceNode(0, "010", {"看", "这张"}, {"Art/Gallery/Avatar"}, 1, 1),
                              EndNode({"再见"})})}),
            Chapter({Section({TextNode({"又见面了"}, 0, 1), EndNode({"下次见"})})})}}}}};
}

// The listeners capture `this` and the save store is a member, so global state points into the
// fixture between SetUp and TearDown. A subclass that overrides either one must call the base
// version.
class Fixture : public ::testing::Test {
protected:
    // Prepares the content, registrations and listeners but starts nothing and writes no story;
    // both are left to the test.
    void SetUp() override {
        content_.Write("Scenes/Main.prefab", kScene);
        content_.Write("UI/UIMainGoSpeaak/UIMainGoShow.prefab",
                       R"({"name": "UIMainGoShow", "components": [{"type": "UImain"}]})");
        content_.Write("Config/Player_0.json",
                       R"({"AiNumberToPlaye": 0, "AiTimeToGetSpeakS": 0.5, "Dians": 30})");
        content_.Write("Config/Load_0.json", R"({"Playtime": 0})");
        content_.Write("UI/UIToSpeak/UISpeakToPlay.prefab",
                       ReadSource("content/UI/UIToSpeak/UISpeakToPlay.prefab"));
        content_.Write("UI/UIToSpeak/UICanGo.prefab", kPanel);
        for (const char* panel :
             {"UI/UIToXiaoXi/PanelGoShowText.prefab", "UI/UIToXiaoXi/PanelToShowwIN.prefab",
              "UI/UIMainGoSpeaak/PanelTodian.prefab", "UI/UIToXiaoXi/UIPanelToShowPlay.prefab"})
            content_.Write(panel, ReadSource(std::string("content/") + panel));
        content_.Write("UI/UIToSpeak/UIToAi.prefab", kTextBubble);
        content_.Write(
            "UI/UIToSpeak/UIToAiTuPian.prefab",
            Replace(Replace(kPictureBubble, "%NAME%", "UIToAiTuPian"), "%TYPE%", "UI_ToAiTuPian"));
        // The component type ends in "Te" while the template name ends in "Two". They are separate
        // identifiers and must not be made to match.
        content_.Write("UI/UIToSpeak/UIToAiTuPianTwo.prefab",
                       Replace(Replace(kPictureBubble, "%NAME%", "UIToAiTuPianTwo"), "%TYPE%",
                               "UI_ToAiTuPianTe"));
        content_.Write("UI/UIToSpeak/UIToAiToHaoYou.prefab", kCardBubble);
        content_.Write("UI/UIToSpeak/UIToPlayer.prefab", kPlayerBubble);
        RegisterGameCoreComponents();
        RegisterAdsComponents();
        RegisterConversationComponents();
        RegisterSocialComponents();
        // Hands over a raw pointer to a member, which TearDown takes back before the store is
        // destroyed.
        FenAllData::SetStore(&store_);
        Engine::Log::SetStderrEnabled(false);
        traceId_ = Engine::Trace::AddListener(
            [this](const nlohmann::json& line) { lines_.push_back(line); });
        // An error is stored in both lists, so LogContains finds errors as well, while
        // ErrorContains sees nothing else.
        logId_ = Engine::Log::AddListener([this](Engine::LogLevel level, const std::string& text) {
            if (level == Engine::LogLevel::Error) errors_.push_back(text);
            logs_.push_back(text);
        });
    }
    // The world goes first, while the store and listeners are still in place for anything its
    // objects write on the way out. The listeners must then be removed, because they would
    // otherwise call into a destroyed fixture. If StartGame never ran, the reset does nothing.
    void TearDown() override {
        world_.reset();
        Engine::Trace::RemoveListener(traceId_);
        Engine::Log::RemoveListener(logId_);
        Engine::Log::SetStderrEnabled(true);
        FenAllData::SetStore(nullptr);
    }

    void WriteStory(const nlohmann::json& story, int id = 1) {
        content_.Write("Config/AllAi/PlayerAi_" + std::to_string(id) + ".json", story.dump());
    }
    // Starts the game (a first start: the save store is erased and filled with its initial
    // values), then gives character `id` the saved position and reply lists.
    void StartGame() {
        world_ = std::make_unique<Engine::World>(std::make_unique<Engine::VirtualClock>(
            *Engine::DateTime::Parse("2026-05-01 08:00:00")));
        // The overrides come before the scene is instantiated, so the components in it find them
        // from the beginning. Ad initialisation is set to fail here, so these tests run without a
        // working ad network.
        auto& settings = world_->Service<Engine::Settings>();
        settings.Override("ads.app_id", "5001234");
        settings.Override("ads.init_succeeds", "false");
        // A failed ASSERT leaves only StartGame, not the test that called it; the test body
        // carries on unless it checks HasFatalFailure.
        ASSERT_NE(Engine::Templates::Instantiate("Scenes/Main"), nullptr);
        world_->Step();
        ASSERT_NE(GameMain::Ins, nullptr);
        // The fixture's hub is a bare screen: open the energy panel and the profile card parked
        // off-screen, as the real hub does when it starts.
        for (auto [path, x] : {std::pair{Define::UIPanelToDian, 800.0f},
                               std::pair{Define::UIImageToxinxi, 1600.0f}}) {
            Engine::GameObject* panel = GameMain::Ins->UIMgr->CreateUIByPath(path, true);
            ASSERT_NE(panel, nullptr) << path;
            panel->rectTransform()->SetSizeDelta({0, 0});
            // Both offsets exceed the 750 reference width and lie 800 apart, so panels as wide as
            // the canvas stay out of view and don't overlap.
            panel->rectTransform()->SetAnchoredPosition3D({x, 0, 0});
        }
    }
    // Writes straight to the store, under a key such as PlayerInNowLeves_1. Call it after
    // StartGame and before Open.
    void SetPosition(const std::string& position, int id = 1) {
        store_.SetString("PlayerInNowLeves_" + std::to_string(id), position);
    }
    // The key puts the character before the chapter, the reverse of the parameters: SetReplies(0,
    // list) writes PlayerIDLevel_1_0.
    void SetReplies(int chapter, const std::string& list, int id = 1) {
        store_.SetString("PlayerIDLevel_" + std::to_string(id) + "_" + std::to_string(chapter),
                         list);
    }
    // Opens the conversation of character `id` (slid in) and runs its first frame.
    UI_SpeakToPlay* Open(int id = 1) {
        // Only the trace is cleared, so Events covers this opening onwards, while logs_ and
        // errors_ still hold what was logged since SetUp.
        lines_.clear();
        UI_SpeakToPlay* screen = OpenConversationScreen(*GameMain::Ins, id, true);
        EXPECT_NE(screen, nullptr);
        world_->Step();
        return screen;
    }

    // The trace lines of kind `ev`, each reduced to the members named.
    std::vector<std::string> Events(const std::string& ev,
                                    const std::vector<std::string>& members) const {
        std::vector<std::string> out;
        for (const auto& line : lines_) {
            // Each trace line must have an "ev" member, since indexing a const JSON object with a
            // missing key is undefined.
            if (line["ev"] != ev) continue;
            std::string text;
            for (const auto& m : members) {
                if (!text.empty()) text += " ";
                // A missing member becomes the word "null" rather than being skipped, so the
                // columns keep their places. Strings are added without quotes and numbers as
                // dumped: chapter 0, section 1, node 0 starts as "0 1 0".
                const auto& v = line.contains(m) ? line[m] : nlohmann::json();
                text += v.is_string() ? v.get<std::string>() : v.dump();
            }
            out.push_back(text);
        }
        return out;
    }
    // deliver lines as "c s n mode", reply lines as "c s n choice mode".
    std::vector<std::string> Deliveries() const {
        return Events("deliver", {"chapter", "section", "node", "mode"});
    }
    std::vector<std::string> Replies() const {
        return Events("reply", {"chapter", "section", "node", "choice", "mode"});
    }
    bool LogContains(const std::string& part) const {
        for (const auto& e : logs_)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }
    bool ErrorContains(const std::string& part) const {
        for (const auto& e : errors_)
            if (e.find(part) != std::string::npos) return true;
        return false;
    }

    AssetsTest::TempContent content_;
    // Declared before world_, so it is destroyed after it even if TearDown didn't reset the world.
    Engine::MemoryKeyValueStore store_;
    std::unique_ptr<Engine::World> world_;
    std::vector<nlohmann::json> lines_;
    std::vector<std::string> errors_;
    std::vector<std::string> logs_;
    int traceId_ = 0;
    int logId_ = 0;
};

}  // namespace ConversationTest
