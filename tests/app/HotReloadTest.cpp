// Hot reload: a changed script rebuilds its open conversation from the save, a saved position
// that no longer exists falls back to the nearest earlier node, and the save is written only
// when the player replies. On the virtual clock, in a temporary content root.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/HotReload.h"
#include "game/conversation/UI_CanGo.h"
#include "game/core/PlayerNumberConfig.h"
#include "tests/game/conversation/ConversationFixture.h"

namespace {

using namespace ConversationTest;
using nlohmann::json;
using OrinChat::HotReload;

// The default story without node (0, 0, 1): (0, 0) now goes straight to (1, 0).
json WithoutNode01() {
    json story = DefaultStory();
    json& section0 = story["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"][0]["allSpeakData"];
    section0.erase(1);
    section0[0]["GoOutStr"]["tmpGOWhereOne"] = {{"GetGoLevel", 1}, {"getGoLevelSpeakNumber", 0}};
    section0[0]["GoOutStr"]["tmpGOWhereTwo"] = {{"GetGoLevel", 1}, {"getGoLevelSpeakNumber", 0}};
    return story;
}
json WithEditedLine() {
    json story = DefaultStory();
    story["tmpAllLeves"]["Allleves"][0]["allLevesSpeak"][1]["allSpeakData"][0]["GoOutSpr"]
         ["AiSpeakOut"][0] = "看看这个";
    return story;
}

class HotReloadTest : public Fixture {
protected:
    // Writes the story again with a modification time two seconds later, so the change shows
    // whatever the file system's time resolution.
    void Rewrite(const json& story) {
        const std::string path = content_.Path("Config/AllAi/PlayerAi_1.json");
        const auto before = std::filesystem::last_write_time(path);
        WriteStory(story);
        std::filesystem::last_write_time(path, before + std::chrono::seconds(2));
    }
    UI_SpeakToPlay* Screen() {
        UI_SpeakToPlay* found = nullptr;
        std::function<void(Engine::GameObject*)> visit = [&](Engine::GameObject* o) {
            if (o->destroyPending()) return;
            if (auto* s = o->GetComponent<UI_SpeakToPlay>(); s && o->activeSelf()) found = s;
            for (size_t i = 0; i < o->childCount(); ++i)
                visit(o->GetChild(i));
        };
        for (const auto& root : world_->roots())
            visit(root.get());
        return found;
    }
};

TEST_F(HotReloadTest, AChangedScriptRebuildsTheConversationFromTheSave) {
    struct Case {
        const char* name;
        json story;
        const char* logged;         // nullptr: no fallback
        const char* lastDelivered;  // "c s n mode" of the rebuilt screen's last live delivery
    };
    const std::vector<Case> cases = {
        {"removed node", WithoutNode01(),
         "hot reload: character 1: the saved position (0, 0, 1) no longer exists in ",
         "0 0 0 live"},
        {"edited line", WithEditedLine(), nullptr, "0 1 0 live"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteStory(DefaultStory());
        StartGame();
        const std::string saved = "0|0_0_0|0_0_1";
        SetPosition(saved);
        SetReplies(0, "0_0_0|0_0_1");
        world_->CreateGameObject("HotReload")->AddComponent<HotReload>();
        UI_SpeakToPlay* before = Open();
        world_->Advance(0.5);

        Rewrite(c.story);
        lines_.clear();
        logs_.clear();
        world_->Advance(0.4);  // under a second since the last poll: nothing yet
        EXPECT_EQ(Screen(), before);
        world_->Advance(0.8);
        world_->Advance(10);
        UI_SpeakToPlay* after = Screen();
        ASSERT_NE(after, nullptr);
        EXPECT_NE(after, before);
        EXPECT_EQ(GameMain::Ins->tmpAllData.at(1)->Node(0, 0, 1) != nullptr, c.logged == nullptr);
        EXPECT_EQ(LogContains(c.logged ? c.logged : "no longer exists"), c.logged != nullptr);
        if (c.logged) {
            EXPECT_TRUE(LogContains("goes on from (0, 0, 0)"));
        }
        std::vector<std::string> live;
        for (const std::string& d : Deliveries())
            if (d.ends_with("live")) live.push_back(d);
        ASSERT_FALSE(live.empty());
        EXPECT_EQ(live.back(), c.lastDelivered);
        // Nothing was written for the reload.
        EXPECT_EQ(store_.GetString("PlayerInNowLeves_1"), saved);
        world_.reset();
    }
}

TEST_F(HotReloadTest, TheCorrectedReplyListIsWrittenWhenThePlayerReplies) {
    WriteStory(DefaultStory());
    StartGame();
    SetPosition("0|0_0_0|0_0_1");
    SetReplies(0, "0_0_0|0_0_1");
    world_->CreateGameObject("HotReload")->AddComponent<HotReload>();
    Open();
    world_->Advance(0.5);
    Rewrite(WithoutNode01());
    world_->Advance(12);
    UI_SpeakToPlay* screen = Screen();
    ASSERT_NE(screen, nullptr);
    UI_CanGo* panel = screen->tmpCanGo->GetComponent<UI_CanGo>();
    ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
    EXPECT_EQ(store_.GetString("PlayerIDLevel_1_0"), "0_0_0|0_0_1");
    Engine::Button* choice = nullptr;
    for (Engine::Button* b : {panel->OneBToTuPian.Get(), panel->OneB.Get()})
        if (b && b->gameObject()->activeInHierarchy() && b->interactable()) choice = b;
    ASSERT_NE(choice, nullptr);
    choice->Press();
    EXPECT_EQ(store_.GetString("PlayerIDLevel_1_0"), "0_0_0");
    EXPECT_EQ(store_.GetString("PlayerInNowLeves_1"), "0|0_0_0");
}

TEST_F(HotReloadTest, ARecordThatIsGoneOrNoLongerAPlainFileKeepsTheRunningScript) {
    namespace fs = std::filesystem;
    struct Case {
        const char* name;
        std::function<void(const std::string&)> replace;
    };
    const std::vector<Case> cases = {
        {"deleted", [](const std::string& path) { fs::remove(path); }},
        {"a folder",
         [](const std::string& path) {
             fs::remove(path);
             fs::create_directory(path);
         }},
        {"a FIFO",
         [](const std::string& path) {
             fs::remove(path);
             ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = content_.Path("Config/AllAi/PlayerAi_1.json");
        fs::remove_all(path);
        WriteStory(DefaultStory());
        StartGame();
        world_->CreateGameObject("HotReload")->AddComponent<HotReload>();
        UI_SpeakToPlay* before = Open();
        world_->Advance(0.5);
        c.replace(path);
        logs_.clear();
        world_->Advance(1.2);
        EXPECT_TRUE(
            LogContains("hot reload: Config/AllAi/PlayerAi_1.json was removed or is no "
                        "longer a plain file; the running script of character 1 is kept"));
        // Said once, and the conversation goes on as it was.
        logs_.clear();
        world_->Advance(2.4);
        EXPECT_FALSE(LogContains("was removed"));
        EXPECT_EQ(Screen(), before);
        EXPECT_NE(GameMain::Ins->tmpAllData.at(1), nullptr);
        world_.reset();
    }
}

TEST_F(HotReloadTest, AScriptFileWhoseNumberIsTooLargeForAnIdIsSkippedWithOneLine) {
    WriteStory(DefaultStory());
    StartGame();
    world_->CreateGameObject("HotReload")->AddComponent<HotReload>();
    UI_SpeakToPlay* before = Open();
    world_->Advance(0.5);
    for (const char* number : {"2147483648", "99999999999"})
        std::filesystem::copy_file(
            content_.Path("Config/AllAi/PlayerAi_1.json"),
            content_.Path(std::string("Config/AllAi/PlayerAi_") + number + ".json"));
    logs_.clear();
    world_->Advance(1.2);
    EXPECT_TRUE(
        LogContains("hot reload: Config/AllAi/PlayerAi_2147483648.json: the number "
                    "2147483648 is too large for a character id; the file is skipped"));
    EXPECT_TRUE(LogContains("PlayerAi_99999999999.json: the number 99999999999 is too large"));
    EXPECT_EQ(Screen(), before);
}

TEST(HotReloadFallBack, TheNearestEarlierNodeOfTheChapter) {
    // Chapter 0: section 0 with 2 nodes, section 1 empty, section 2 with 1 node.
    PlayerNumberConfig script;
    script.tmpAllLeves.Allleves.resize(1);
    auto& sections = script.tmpAllLeves.Allleves[0].allLevesSpeak;
    sections.resize(3);
    sections[0].allSpeakData.resize(2);
    sections[2].allSpeakData.resize(1);
    struct Case {
        const char* saved;
        std::optional<std::string> position;  // nullopt: no fallback
        std::string replies;
    };
    const std::vector<Case> cases = {
        {"0|0_0_0|1_0_1|0_2_0", std::nullopt, ""},
        {"0|0_0_0|0_0_5", "0|0_0_0|-2_0_1", "0_0_0"},
        // An empty section: the last node of the section before.
        {"0|0_0_0|0_1_0", "0|0_0_0|-2_0_1", "0_0_0"},
        {"0|0_0_1|0_7_3", "0|0_0_1|-2_2_0", "0_0_1"},  // past the last section
        // A kept reply at the fallback node goes: the player answers it again.
        {"0|0_0_0|0_0_1|0_0_5", "0|0_0_0|-2_0_1", "0_0_0"},
        {"0|-2_0_0|0_0_9", "0|-2_0_1", ""},  // a jump entry is kept out of the replies
        {"3|0_0_0", std::nullopt, ""},       // no such chapter: nothing to fall back in
        {"0|x_0_0", std::nullopt, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        std::optional<HotReload::Fallback> got = HotReload::FallBack(script, c.saved);
        ASSERT_EQ(got.has_value(), c.position.has_value());
        if (!got) continue;
        EXPECT_EQ(got->position, *c.position);
        EXPECT_EQ(got->replies, c.replies);
    }
}

}  // namespace
