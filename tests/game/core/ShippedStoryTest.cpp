// The story the game ships with (content/Config), read through the game's own loaders: every
// record loads without a word, and every place a node points to exists, so no conversation can
// run into a content error however the player chooses.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "game/core/StoryRecords.h"
#include "tests/engine/assets/ContentFixture.h"

namespace {

using AssetsTest::LogCapture;

// Loads the whole shipped story afresh for each test, keyed by character id. The maps hold what
// the loaders returned, so a test must check that an id is present before using operator[], which
// would insert a null pointer for an absent one.
class ShippedStoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The content root outlives the fixture, so the old one is kept for TearDown to put back
        // for later tests in the same process.
        previous_ = Engine::Resources::Root();
        Engine::Resources::SetRoot(ORIN_SOURCE_DIR "/content");
        play_ = StoryRecords::LoadPlayConfig();
        // A fatal failure here skips the test body but still runs TearDown, so the root is
        // restored even when the configuration does not load.
        ASSERT_NE(play_, nullptr);
        profiles_ = StoryRecords::LoadProfiles(play_->AiNumberToPlaye);
        images_ = StoryRecords::LoadImageSets(play_->AiNumberToPlaye);
        // Scripts are looked up only for characters that have a profile. One that fails to load is
        // left out of the map, so the tests see a missing id and not a null entry.
        for (const auto& [id, profile] : profiles_)
            if (auto script = StoryRecords::LoadScript(id)) scripts_[id] = script;
    }
    void TearDown() override { Engine::Resources::SetRoot(previous_); }

    std::string previous_;
    // Constructed before SetUp runs, so it captures what the loaders log there.
    LogCapture log_;
    std::shared_ptr<const PlayConfig> play_;
    std::map<int, std::shared_ptr<const LevelConfig>> profiles_;
    std::map<int, std::shared_ptr<const PlayImageConfig>> images_;
    std::map<int, std::shared_ptr<const PlayerNumberConfig>> scripts_;
};

// The go-to records of one node, as (section, node); -1 marks the missing second friend button.
std::vector<std::pair<int, int>> GoTos(const SpeakAiAndPlayer& node) {
    // Generic because the go-to records of the node kinds need not share a type; having these two
    // fields is enough.
    auto pair = [](const auto& a, const auto& b) {
        return std::vector<std::pair<int, int>>{{a.GetGoLevel, a.getGoLevelSpeakNumber},
                                                {b.GetGoLevel, b.getGoLevelSpeakNumber}};
    };
    // The node's kind selects the one record that is read; go-tos in its other records are
    // ignored.
    switch (node.tmpEve) {
        case OutSpeakToEve::图片:
            return pair(node.GoOutSpr.tmpGOWhereOne, node.GoOutSpr.tmpGOWhereTwo);
        case OutSpeakToEve::文字:
            return pair(node.GoOutStr.tmpGOWhereOne, node.GoOutStr.tmpGOWhereTwo);
        case OutSpeakToEve::回指:
            return pair(node.tmpBackLinkToUi.tmpGOWhereOne, node.tmpBackLinkToUi.tmpGOWhereTwo);
        case OutSpeakToEve::添加好友:
            return pair(node.tmpAddPlayerUI.tmpGOWhereOne, node.tmpAddPlayerUI.tmpGOWhereTwo);
        case OutSpeakToEve::强制触发:
            return pair(node.tmpCompelPlayerAi.tmpGOWhereOne, node.tmpCompelPlayerAi.tmpGOWhereTwo);
        case OutSpeakToEve::提醒性非强制触发提醒:
            return pair(node.tmpOptionalPlayerAi.tmpGOWhereOne,
                        node.tmpOptionalPlayerAi.tmpGOWhereTwo);
        case OutSpeakToEve::特殊图片回复:
            return pair(node.tmpSpecialImageToSpeak.tmpGOWhereOne,
                        node.tmpSpecialImageToSpeak.tmpGOWhereTwo);
        // Other kinds yield an empty list, so the caller's go-to loop has nothing to check for
        // them.
        default:
            return {};
    }
}

// Tells whether a chapter, section and node index all exist in the script. Each level is checked
// before it is used to index the next, and negative values are refused, so a -1 marker never
// counts as a place.
bool Inside(const PlayerNumberConfig& script, int chapter, int section, int node) {
    const auto& chapters = script.tmpAllLeves.Allleves;
    if (chapter < 0 || chapter >= static_cast<int>(chapters.size())) return false;
    const auto& sections = chapters[chapter].allLevesSpeak;
    if (section < 0 || section >= static_cast<int>(sections.size())) return false;
    return node >= 0 && node < static_cast<int>(sections[section].allSpeakData.size());
}

TEST_F(ShippedStoryTest, EveryCharacterHasAProfileAnImageSetAndAScript) {
    // The records were loaded in SetUp, so a single line logged there fails this test even if
    // every record is present.
    EXPECT_TRUE(log_.lines.empty()) << log_.Joined();
    // Character ids run from 1 up to and including the configured number, unlike the zero-based
    // chapter, section and node indexes.
    for (int id = 1; id <= play_->AiNumberToPlaye; ++id) {
        EXPECT_TRUE(profiles_.count(id)) << id;
        EXPECT_TRUE(images_.count(id)) << id;
        // Fatal, because the next lines dereference the script.
        ASSERT_TRUE(scripts_.count(id)) << id;
        EXPECT_EQ(scripts_[id]->AiID, id);
        EXPECT_FALSE(scripts_[id]->tmpAllLeves.Allleves.empty()) << id;
    }
}

// Go-tos, friend requests, special pictures and forced triggers all land inside the story; a
// character that arrives by friend request is requested in exactly one place (adding it twice
// would list it twice); and every album picture can show: a picture waits for its chapter to be
// passed, which the last chapter never is.
TEST_F(ShippedStoryTest, EveryPlaceANodePointsToExists) {
    // Counted across all scripts, since two different characters could request the same one.
    std::map<int, int> requests;
    for (const auto& [id, script] : scripts_) {
        const auto& chapters = script->tmpAllLeves.Allleves;
        for (int c = 0; c < static_cast<int>(chapters.size()); ++c) {
            const auto& sections = chapters[c].allLevesSpeak;
            for (int s = 0; s < static_cast<int>(sections.size()); ++s) {
                const auto& nodes = sections[s].allSpeakData;
                for (int n = 0; n < static_cast<int>(nodes.size()); ++n) {
                    const SpeakAiAndPlayer& node = nodes[n];
                    // Names the node in failure messages as character (chapter, section, node),
                    // all but the character counted from zero.
                    const std::string at = std::to_string(id) + " (" + std::to_string(c) + ", " +
                                           std::to_string(s) + ", " + std::to_string(n) + ")";
                    for (const auto& [gs, gn] : GoTos(node)) {
                        // Only a friend request may leave a go-to unset; in any other kind a
                        // section of -1 reaches Inside and fails.
                        if (gs == -1 && node.tmpEve == OutSpeakToEve::添加好友) continue;
                        // A go-to carries no chapter and stays in the node's own one: from chapter
                        // 2, a go-to of (3, 0) needs node 0 of section 3 in chapter 2.
                        EXPECT_TRUE(Inside(*script, c, gs, gn))
                            << at << " goes to " << gs << ", " << gn;
                    }
                    if (node.tmpEve == OutSpeakToEve::添加好友) {
                        // The requested character needs a loaded script, or accepting the request
                        // would lead to no conversation.
                        EXPECT_TRUE(scripts_.count(node.tmpAddPlayerUI.AddAiId)) << at;
                        ++requests[node.tmpAddPlayerUI.AddAiId];
                    }
                    if (node.tmpEve == OutSpeakToEve::特殊图片回复) {
                        ASSERT_TRUE(images_.count(id)) << at;
                        // The picture is looked up by its id in the image set of the character
                        // whose script this is, not in another character's set.
                        EXPECT_NE(images_[id]->Image(node.tmpSpecialImageToSpeak.IDToGo), nullptr)
                            << at;
                    }
                    // Besides its go-to within the chapter, checked above, each record of a forced
                    // trigger names a full place: character, chapter, section and node. It is
                    // therefore checked against that character's script.
                    if (node.tmpEve == OutSpeakToEve::强制触发)
                        for (const auto* g : {&node.tmpCompelPlayerAi.tmpGOWhereOne,
                                              &node.tmpCompelPlayerAi.tmpGOWhereTwo}) {
                            ASSERT_TRUE(scripts_.count(g->PlayerIntID)) << at;
                            EXPECT_TRUE(Inside(*scripts_[g->PlayerIntID], g->PlayerLeveKey,
                                               g->PlayerLeveSNumber, g->PlayerSpeakTogo))
                                << at;
                        }
                }
            }
        }
    }
    // Characters that nobody requests have no entry here and pass; the check catches those
    // requested twice or more.
    for (const auto& [id, count] : requests)
        EXPECT_EQ(count, 1) << "requests for " << id;
    for (const auto& [id, images] : images_) {
        ASSERT_TRUE(scripts_.count(id)) << id;
        // With five chapters last is 4, so a picture may wait for chapter 3 at the latest; a
        // LevelKey of 4 fails.
        const int last = static_cast<int>(scripts_[id]->tmpAllLeves.Allleves.size()) - 1;
        for (const CanShowImage& picture : images->AllImage)
            EXPECT_LT(picture.LevelKey, last) << id << " picture " << picture.ImageID;
    }
}

// Every chapter shows a title card, and in every chapter at least one reply sends the story one
// way or the other: a chapter whose answers all meet again at the next node offers wording, not
// choices.
TEST_F(ShippedStoryTest, EveryChapterHasATitleAndAReplyThatForks) {
    for (const auto& [id, script] : scripts_) {
        const auto& chapters = script->tmpAllLeves.Allleves;
        for (size_t c = 0; c < chapters.size(); ++c) {
            EXPECT_FALSE(chapters[c].LevesToOther.empty()) << id << " chapter " << c;
            bool forks = false;
            for (const auto& section : chapters[c].allLevesSpeak)
                for (const SpeakAiAndPlayer& node : section.allSpeakData) {
                    const auto to = GoTos(node);
                    if (to.size() == 2 && to[1].first >= 0 && to[0] != to[1]) forks = true;
                }
            EXPECT_TRUE(forks) << id << " chapter " << c << " has no reply that forks";
        }
    }
}

}  // namespace

// A place screen shows one slot per character who lives there; the slots of the characters of
// one place stand apart, so none hides another.
TEST_F(ShippedStoryTest, ThePeopleOfAPlaceHaveSlotsApart) {
    std::ifstream in(ORIN_SOURCE_DIR "/content/UI/UIMainGoSpeaak/UITwoFuJin.prefab");
    std::stringstream text;
    text << in.rdbuf();
    // The arguments after the text mean no callback, exceptions on, and comments allowed. A file
    // that could not be opened gives empty text, which throws here and fails the test.
    const nlohmann::json screen = nlohmann::json::parse(text.str(), nullptr, true, true);
    std::map<int, std::pair<float, float>> slots;
    // A std::function, because the lambda has to call itself by name to walk nested children.
    std::function<void(const nlohmann::json&)> visit = [&](const nlohmann::json& object) {
        const std::string name = object.value("name", "");
        if (name.rfind("Slot_", 0) == 0) {
            const auto& at = object["rect"]["anchoredPosition"];
            // The character id is the number after the five-character prefix, so "Slot_12" belongs
            // to character 12. The position is the slot's own anchoredPosition, without its
            // parents' offsets.
            slots[std::stoi(name.substr(5))] = {at[0].get<float>(), at[1].get<float>()};
        }
        for (const auto& child : object.value("children", nlohmann::json::array()))
            visit(child);
    };
    visit(screen);
    std::map<int, std::vector<int>> people;
    // The place comes from the character's image set, so only characters with a loaded set are
    // grouped.
    for (const auto& [id, set] : images_)
        people[set->PlayerAiMapID].push_back(id);
    for (const auto& [place, ids] : people)
        for (size_t i = 0; i < ids.size(); ++i) {
            // Checked first because operator[] would otherwise create a slot at (0, 0) and compare
            // that instead.
            ASSERT_TRUE(slots.count(ids[i])) << "no slot for character " << ids[i];
            // Starting at i + 1 compares each pair once: three people give (0, 1), (0, 2) and (1,
            // 2). A difference in either coordinate is enough, and slots of different places are
            // not compared.
            for (size_t j = i + 1; j < ids.size(); ++j)
                EXPECT_NE(slots[ids[i]], slots[ids[j]])
                    << "characters " << ids[i] << " and " << ids[j] << " of place " << place;
        }
}
