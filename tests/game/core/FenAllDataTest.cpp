/*
 * Checks what FenAllData's operations leave in a key-value store, return to the caller, write to
 * the log and report as tracking events. The fixture points FenAllData at an in-memory store and
 * records log lines and events; tests then either go through FenAllData or plant raw keys, and
 * compare single values or the whole store. A derived fixture adds a world with the ad gateway,
 * without which no tracking event is sent. FenAllData's store pointer is shared by all tests, so
 * each fixture sets it first and clears it last. The tests at the end leave it null, to cover the
 * fallback to the current world's store and the case of no store at all.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "game/ads/OutWaiManager.h"
#include "game/core/FenAllData.h"
#include "tests/game/core/FirstStartKeys.h"

namespace {

using Engine::DateTime;

// A memory store handed to FenAllData, with the engine log and the tracking events captured.
class FenAllDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        FenAllData::SetStore(&store_);
        logId_ = Engine::Log::AddListener(
            [this](Engine::LogLevel, const std::string& text) { logs_.push_back(text); });
        // Other kinds of trace lines are ignored, so `tracks_` holds just event names with their
        // data text, in the order they were sent.
        traceId_ = Engine::Trace::AddListener([this](const nlohmann::json& line) {
            if (line["ev"] == "track") tracks_.push_back({line["event"], line["data"]});
        });
    }
    void TearDown() override {
        // Both listeners capture `this` and the store is a member, so all three links must be cut
        // before the fixture is destroyed.
        Engine::Trace::RemoveListener(traceId_);
        Engine::Log::RemoveListener(logId_);
        FenAllData::SetStore(nullptr);
    }

    // Every entry as "key" -> "kind:value".
    std::map<std::string, std::string> Entries() const {
        std::map<std::string, std::string> out;
        for (const auto& e : store_.Entries())
            out[e.key] = std::string(Engine::ValueKindName(e.kind)) + ":" + e.text;
        return out;
    }
    // Counts lines equal to the whole text; LogMentions() below accepts a part of a line.
    int CountLogs(const std::string& text) const {
        int n = 0;
        for (const auto& l : logs_)
            if (l == text) ++n;
        return n;
    }
    bool LogMentions(const std::string& part) const {
        for (const auto& l : logs_)
            if (l.find(part) != std::string::npos) return true;
        return false;
    }

    Engine::MemoryKeyValueStore store_;
    std::vector<std::string> logs_;
    std::vector<std::pair<std::string, std::string>> tracks_;
    int logId_ = 0;
    int traceId_ = 0;
};

// The tracking hook needs the ad gateway object of a running world.
class FenAllDataTrackingTest : public FenAllDataTest {
protected:
    // The base set-up comes first so that the listeners and the store are in place before the
    // gateway starts.
    void SetUp() override {
        FenAllDataTest::SetUp();
        world_.CreateGameObject("OutWaiManager")->AddComponent<OutWaiManager>();
        ASSERT_NE(OutWaiManager::ins, nullptr);
        logs_.clear();  // the gateway's own start-up lines (ad settings) are not ours
    }
    void TearDown() override {
        // The world goes down while the store and listeners are still attached. Its gateway must
        // be gone afterwards, since WithoutTheAdGatewayNothingIsReported requires
        // `OutWaiManager::ins` to be null.
        world_.Shutdown();
        FenAllDataTest::TearDown();
    }
    Engine::World world_;
};

// The start counter "PlayerGoCanSee" is absent, and that alone makes this a first start, even
// though the store already has other keys. Comparing the whole map catches both a survivor of the
// erase and a surplus new key.
TEST_F(FenAllDataTest, FirstStartErasesTheStoreAndWritesExactlyTheInitialValues) {
    store_.SetString("SomeoneElsesKey", "x");
    store_.SetInt("AiNumber", 17);

    EXPECT_EQ(FenAllData::GoCanSeeOne(), 0);

    EXPECT_EQ(Entries(), FirstStartKeys());
    EXPECT_EQ(CountLogs("首次运行"), 1);
}

// The return value is the number of earlier starts: 0, then 1, then 2. Apart from the counter and
// the unread mark, nothing may differ, so the energy lowered from 100 to 70 has to survive.
TEST_F(FenAllDataTest, LaterStartsCountUpAndResetTheUnreadMark) {
    ASSERT_EQ(FenAllData::GoCanSeeOne(), 0);
    FenAllData::ChangeHandDoingGuowai(40026);
    FenAllData::ChangeDianNumber(-30);
    auto before = Entries();

    EXPECT_EQ(FenAllData::GoCanSeeOne(), 1);
    EXPECT_EQ(FenAllData::ShowHandStatickGuoWai(), 0);
    EXPECT_EQ(FenAllData::GoCanSeeOne(), 2);

    auto after = Entries();
    before["PlayerGoCanSee"] = "int:2";
    before["PlayerGuoWaiGoPlaye_"] = "int:0";
    EXPECT_EQ(after, before);
    EXPECT_EQ(CountLogs("首次运行"), 1);
}

// The presence of the counter decides, not its value. Taking the unreadable text for a first start
// would erase the save, including the energy of 40. The result is 1, as if the counter had been 0,
// but nothing is written, so the text stays and the log names the key.
TEST_F(FenAllDataTest, UnreadableStartCounterIsStillALaterStartAndChangesNothing) {
    store_.SetString("PlayerGoCanSee", "seven");
    store_.SetInt("StartDianNumber_", 40);
    auto before = Entries();

    EXPECT_EQ(FenAllData::GoCanSeeOne(), 1);
    EXPECT_EQ(Entries(), before);
    EXPECT_TRUE(LogMentions("'PlayerGoCanSee'"));
}

// The initial count of 4 already includes characters 1, 2, 7 and 8, so adding them extends the
// name list but leaves the count alone. Character 3 raises it to 5. The list keeps the order of
// adding and is not sorted.
TEST_F(FenAllDataTest, StartCharactersAreCountedInTheInitialFourOthersAddOne) {
    FenAllData::GoCanSeeOne();
    for (int id : {1, 2, 7, 8})
        FenAllData::AddAiToSpeak(id, 100 + id, 2);
    EXPECT_EQ(FenAllData::ShowAiNumber(), 4);
    EXPECT_EQ(FenAllData::CanShowAllAiNameToPPf(), "1|2|7|8");
    EXPECT_FALSE(LogMentions("AdddNumberss"));

    FenAllData::AddAiToSpeak(3, 103, 2);
    EXPECT_EQ(FenAllData::ShowAiNumber(), 5);
    EXPECT_EQ(FenAllData::CanShowAllAiNameToPPf(), "1|2|7|8|3");
    EXPECT_EQ(CountLogs("AdddNumberss3"), 1);
}

// The third argument is the number of chapter lists to create: 3 gives the suffixes 0 to 2, so
// chapter 2 reads as an empty list and chapter 3 as absent. The count starts from an absent key,
// taken as 0, and becomes 1.
TEST_F(FenAllDataTest, AddingACharacterCreatesItsKeysAndNoMore) {
    FenAllData::AddAiToSpeak(5, 42, 3);

    std::map<std::string, std::string> expected = {
        {"AiNumber", "int:1"},
        {"AllAiNameToPPf", "string:5"},
        {"AiDataToKey_5", "int:42"},
        {"PlayerIDLevel_5_0", "string:"},
        {"PlayerIDLevel_5_1", "string:"},
        {"PlayerIDLevel_5_2", "string:"},
        {"PlayerInNowLeves_5", "string:0|0"},
    };
    EXPECT_EQ(Entries(), expected);
    EXPECT_EQ(FenAllData::ShowMyEveryLevesData(5, 2), "");
    EXPECT_EQ(FenAllData::ShowMyEveryLevesData(5, 3), std::nullopt);
}

// A reply is stored as its last argument, then the third, then the fourth: (5, 0, 2, 0, 1) becomes
// "1_2_0". The position starts as "0|0", meaning chapter 0 with a placeholder. The first reply
// replaces the placeholder, giving "0|0_0_1", and the second is appended to that.
TEST_F(FenAllDataTest, RepliesAppendToTheChapterAndThePosition) {
    FenAllData::AddAiToSpeak(5, 0, 2);
    FenAllData::UpdateMyLevels(5, 0, 0, 1, 0);
    FenAllData::UpdateMyLevels(5, 0, 2, 0, 1);

    EXPECT_EQ(store_.GetString("PlayerIDLevel_5_0"), "0_0_1|1_2_0");
    EXPECT_EQ(store_.GetString("PlayerInNowLeves_5"), "0|0_0_1|1_2_0");
    EXPECT_EQ(FenAllData::ShowPlayerInNowLeves(5), "0|0_0_1|1_2_0");
    EXPECT_EQ(CountLogs("玩家新增关卡"), 0);

    // A chapter end passed, then the next chapter's first reply.
    FenAllData::UpdateMyLevels(5, 0, 3, 1, -1);
    // The position now carries the new chapter's number and just that chapter's reply, while the
    // list of chapter 0 keeps all three of its entries.
    FenAllData::UpdateMyLevels(5, 1, 0, 0, 1);
    EXPECT_EQ(store_.GetString("PlayerIDLevel_5_0"), "0_0_1|1_2_0|-1_3_1");
    EXPECT_EQ(FenAllData::ShowPlayerInNowLeves(5), "1|1_0_0");
}

// Character 5 was never added here, so neither the chapter list nor the position exists. Both are
// created from the one reply, and the log line appears just in this case; the test above expects
// none of it when the list is there.
TEST_F(FenAllDataTest, AReplyInAChapterWithoutAListCreatesItAndSaysSo) {
    FenAllData::UpdateMyLevels(5, 4, 1, 2, 0);
    EXPECT_EQ(store_.GetString("PlayerIDLevel_5_4"), "0_1_2");
    EXPECT_EQ(FenAllData::ShowPlayerInNowLeves(5), "4|0_1_2");
    EXPECT_EQ(CountLogs("玩家新增关卡"), 1);
}

TEST_F(FenAllDataTest, AJumpEntryIsDroppedFromThePositionByTheNextReply) {
    FenAllData::AddAiToSpeak(5, 0, 2);
    // This writes the position alone; the chapter's own list is left as it was, as the next check
    // shows.
    FenAllData::UpdatePlayerInNowLeves(5, "1|-2_3_0");
    EXPECT_EQ(store_.GetString("PlayerIDLevel_5_1"), "");

    // The entry starting with -2 is replaced, not extended: "1|-2_3_0" becomes "1|0_3_0" and not
    // "1|-2_3_0|0_3_0".
    FenAllData::UpdateMyLevels(5, 1, 3, 0, 0);
    EXPECT_EQ(FenAllData::ShowPlayerInNowLeves(5), "1|0_3_0");
}

TEST_F(FenAllDataTest, TextReadsTellAbsentFromEmpty) {
    EXPECT_EQ(FenAllData::CanShowAllAiNameToPPf(), std::nullopt);
    EXPECT_EQ(FenAllData::NoCanShowAllAiNameToPPf(), std::nullopt);
    EXPECT_EQ(FenAllData::ShowDisTime(), std::nullopt);
    store_.SetString("AllAiNameToPPf", "");
    EXPECT_EQ(FenAllData::CanShowAllAiNameToPPf(), std::optional<std::string>(""));
}

// The defaults differ by key. Where 0 is itself a stored state, as for the guide hand or the
// full-screen switch, absence reads as -1, so a caller can tell "not created" from "created and
// still 0".
TEST_F(FenAllDataTest, AbsentIntKeysReadAsTheirDefaults) {
    EXPECT_EQ(FenAllData::ShowAiNumber(), 0);
    EXPECT_EQ(FenAllData::NoShowAiNumber(), 0);
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 0);
    EXPECT_EQ(FenAllData::ShowNumber(3), 0);
    EXPECT_EQ(FenAllData::ShowHandStatick(1), -1);
    EXPECT_EQ(FenAllData::ShowChaPingStatick(), -1);
    EXPECT_EQ(FenAllData::ShowHandStatickGuoWai(), 0);
    EXPECT_EQ(FenAllData::ShowAgainImageToAI(1, 0), -1);
    EXPECT_EQ(FenAllData::ShowAiDataGoShowNumber(), 6);
}

// An absent value counts as 0, so a change of 5 gives 5 and a change of -5 stays at 0. The last
// two cases use the extremes of int: 100 + 2147483647 does not fit an int, and the result must
// still be 100. The smallest int is written as a subtraction because 2147483648 itself is not an
// int literal.
TEST_F(FenAllDataTest, EnergyChangesAreClampedToZeroToHundred) {
    struct Case {
        std::optional<int> stored;
        int change;
        int expected;
    };
    for (Case c : std::vector<Case>{{95, 10, 100},
                                    {3, -5, 0},
                                    {50, -20, 30},
                                    {std::nullopt, 5, 5},
                                    {std::nullopt, -5, 0},
                                    {100, 2147483647, 100},
                                    {0, -2147483647 - 1, 0}}) {
        // Each case starts from an empty store, so the cases without a stored value really find
        // the key absent.
        store_.DeleteAll();
        if (c.stored) store_.SetInt("StartDianNumber_", *c.stored);
        FenAllData::ChangeDianNumber(c.change);
        EXPECT_EQ(FenAllData::ShowNumberToDian(), c.expected)
            << "stored " << c.stored.value_or(-1) << " change " << c.change;
    }
}

// Unlike ChangeDianNumber(), this setter does nothing while the key is absent, and it stores 150
// although that is above the limit of 100.
TEST_F(FenAllDataTest, SettingEnergyNeedsAStoredValueAndIsNotClamped) {
    FenAllData::ChangeDianNumber2(50);
    EXPECT_FALSE(store_.HasKey("StartDianNumber_"));
    FenAllData::StartDianNumber();
    FenAllData::ChangeDianNumber2(150);
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 150);
}

// A store that stamps nothing: every read goes to it.
class UnstampedStore final : public Engine::KeyValueStore {
public:
    // Public, so that a test can change the values behind the wrapper's back. This inner store may
    // stamp its changes, but the wrapper passes no stamp on.
    Engine::MemoryKeyValueStore values;
    bool HasKey(const std::string& k) const override { return values.HasKey(k); }
    int GetInt(const std::string& k, int d) const override { return values.GetInt(k, d); }
    float GetFloat(const std::string& k, float d) const override { return values.GetFloat(k, d); }
    std::string GetString(const std::string& k, const std::string& d) const override {
        return values.GetString(k, d);
    }
    void SetInt(const std::string& k, int v) override { values.SetInt(k, v); }
    void SetFloat(const std::string& k, float v) override { values.SetFloat(k, v); }
    void SetString(const std::string& k, const std::string& v) override { values.SetString(k, v); }
    void DeleteKey(const std::string& k) override { values.DeleteKey(k); }
    void DeleteAll() override { values.DeleteAll(); }
    void Save() override {}
    std::vector<Engine::StoredValue> Entries() const override { return values.Entries(); }
    std::optional<Engine::ValueKind> KindOf(const std::string& k) const override {
        return values.KindOf(k);
    }

protected:
    // Transactions are accepted but have no effect, so an abandoned scope would undo nothing here.
    // The test that uses this class opens no scope on it.
    void BeginTransaction() override {}
    void CommitTransaction() override {}
    void RollbackTransaction() override {}
};

// The energy and the pending mark are asked for every frame; what is read must follow every
// change of the store, whoever makes it, and a change of store.
TEST_F(FenAllDataTest, PerFrameReadsFollowEveryChangeOfTheStore) {
    store_.SetInt("StartDianNumber_", 40);
    store_.SetInt("AiNumberNo", 0);
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 40);
    EXPECT_EQ(FenAllData::NoShowAiNumber(), 0);
    // These writes bypass FenAllData, so a remembered value that is refreshed just by FenAllData's
    // own setters would still give 40 and 0.
    store_.SetInt("StartDianNumber_", 30);
    store_.SetInt("AiNumberNo", 1);
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 30) << "a write straight to the store";
    EXPECT_EQ(FenAllData::NoShowAiNumber(), 1);
    {
        // The change takes 30 down to 20, and reads inside the scope already see 20. Leaving the
        // block after Abandon() restores 30, so a value remembered during the transaction must not
        // outlive it.
        Engine::KeyValueStore::Scope scope(store_);
        FenAllData::ChangeDianNumber(-10);
        EXPECT_EQ(FenAllData::ShowNumberToDian(), 20) << "inside a transaction";
        scope.Abandon();
    }
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 30) << "after its rollback";
    store_.DeleteKey("StartDianNumber_");
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 0) << "a deleted key reads as absent";

    Engine::MemoryKeyValueStore other;
    other.SetInt("StartDianNumber_", 75);
    // The store changes without any write to the old one, so a remembered value is valid only
    // together with the store it came from.
    FenAllData::SetStore(&other);
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 75) << "another store";
    UnstampedStore unstamped;
    unstamped.values.SetInt("StartDianNumber_", 60);
    FenAllData::SetStore(&unstamped);
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 60);
    // The first read returned 60. With no stamp to show that something changed, remembering that
    // value would hide this write.
    unstamped.values.SetInt("StartDianNumber_", 55);
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 55) << "a store without stamps is read each time";
    // Back to the fixture's store, which outlives the two local ones. The value read next must be
    // its new 12, not something remembered from before the switch.
    FenAllData::SetStore(&store_);
    store_.SetInt("StartDianNumber_", 12);
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 12);
}

// From state 0 a hand may go to 1 or straight to 2, as characters 1 and 3 show. Once it is at 2, a
// request for 1 is ignored.
TEST_F(FenAllDataTest, TheGuideHandMovesOnlyForwardFromZeroOrOne) {
    FenAllData::StartMyStart();
    FenAllData::ChangeHandDoing(1, 1);
    EXPECT_EQ(FenAllData::ShowHandStatick(1), 1);
    FenAllData::ChangeHandDoing(1, 2);
    EXPECT_EQ(FenAllData::ShowHandStatick(1), 2);
    FenAllData::ChangeHandDoing(1, 1);
    EXPECT_EQ(FenAllData::ShowHandStatick(1), 2);

    FenAllData::ChangeHandDoing(3, 2);
    EXPECT_EQ(FenAllData::ShowHandStatick(3), 2);

    // Characters without a guide hand have no state, and get none.
    FenAllData::ChangeHandDoing(2, 1);
    // -1 is also the default for an absent key, so the next check on the key itself proves that no
    // state was written.
    EXPECT_EQ(FenAllData::ShowHandStatick(2), -1);
    EXPECT_FALSE(store_.HasKey("PlayerHandsGoPlaye_2"));
}

// The change works just on an existing 0: the absent key stays absent and reads as -1, 0 becomes
// 1, and a further call leaves the 1 as it is.
TEST_F(FenAllDataTest, TheFullScreenSwitchGoesOnOnceAndStaysOn) {
    FenAllData::ChangeChaPingNumber();
    EXPECT_EQ(FenAllData::ShowChaPingStatick(), -1);
    FenAllData::StadkOneGoShowCha();
    EXPECT_EQ(FenAllData::ShowChaPingStatick(), 0);
    FenAllData::ChangeChaPingNumber();
    EXPECT_EQ(FenAllData::ShowChaPingStatick(), 1);
    FenAllData::ChangeChaPingNumber();
    EXPECT_EQ(FenAllData::ShowChaPingStatick(), 1);
}

TEST_F(FenAllDataTest, TheUnreadMarkIsSetOnlyWhenItExists) {
    FenAllData::ChangeHandDoingGuowai(40026);
    EXPECT_FALSE(store_.HasKey("PlayerGuoWaiGoPlaye_"));
    FenAllData::StartMyStartGuoWai();
    FenAllData::ChangeHandDoingGuowai(40026);
    EXPECT_EQ(FenAllData::ShowHandStatickGuoWai(), 40026);
}

// The mark is not a count of requests: three additions leave it at 1, because an addition raises
// it only while it is below 1. Each removal lowers it by one with no lower limit, so it runs 1, 0,
// -1, -2 while the list shrinks from three entries to none.
TEST_F(FenAllDataTest, PendingRequestsAndTheirMark) {
    FenAllData::NoStratAiNumber();
    FenAllData::NoAddAiToSpeak(4, 14, 3);
    FenAllData::NoAddAiToSpeak(5, 15, 3);
    FenAllData::NoAddAiToSpeak(6, 16, 3);
    EXPECT_EQ(FenAllData::NoShowAiNumber(), 1);
    EXPECT_EQ(FenAllData::NoCanShowAllAiNameToPPf(), "4|5|6");
    EXPECT_EQ(store_.GetInt("NoAiDataToKey_5"), 15);
    EXPECT_EQ(CountLogs("第一次增加AI"), 1);

    FenAllData::NoChangerAiSpreak(5);
    EXPECT_EQ(FenAllData::NoShowAiNumber(), 0);  // dot hidden although two remain
    EXPECT_EQ(FenAllData::NoCanShowAllAiNameToPPf(), "4|6");
    EXPECT_FALSE(store_.HasKey("NoAiDataToKey_5"));

    FenAllData::NoChangerAiSpreak(4);
    EXPECT_EQ(FenAllData::NoShowAiNumber(), -1);  // and shown again
    EXPECT_EQ(FenAllData::NoCanShowAllAiNameToPPf(), "6");

    FenAllData::NoChangerAiSpreak(6);
    EXPECT_EQ(FenAllData::NoShowAiNumber(), -2);
    // Removing the last request deletes the list key instead of leaving an empty text, so the list
    // reads as absent.
    EXPECT_EQ(FenAllData::NoCanShowAllAiNameToPPf(), std::nullopt);
    EXPECT_FALSE(store_.HasKey("NoAiDataToKey_6"));
}

// The first addition takes the mark from -1 to 0, so a request can be pending while the mark is
// still not above 0. The second addition brings it to 1.
TEST_F(FenAllDataTest, TheMarkRisesAgainFromBelowOne) {
    store_.SetInt("AiNumberNo", -1);
    FenAllData::NoAddAiToSpeak(4, 0, 0);
    EXPECT_EQ(FenAllData::NoShowAiNumber(), 0);
    FenAllData::NoAddAiToSpeak(5, 0, 0);
    EXPECT_EQ(FenAllData::NoShowAiNumber(), 1);
}

// Elements are compared as numbers, so "5.0" matches id 5. It is the last match and is removed,
// while the "5" at the front stays.
TEST_F(FenAllDataTest, RemovingAPendingRequestTakesTheLastMatchingElement) {
    store_.SetInt("AiNumberNo", 1);
    store_.SetString("NoAllAiNameToPPf", "5|4|5.0|6");
    FenAllData::NoChangerAiSpreak(5);
    EXPECT_EQ(FenAllData::NoCanShowAllAiNameToPPf(), "5|4|6");
}

// The mark drops by one even when the id is not in the list or there is no list. The data key of
// such an id is kept, and a missing list is not created.
TEST_F(FenAllDataTest, RemovingAnIdThatIsNotPendingOnlyMovesTheMark) {
    store_.SetInt("AiNumberNo", 1);
    store_.SetString("NoAllAiNameToPPf", "4|6");
    store_.SetInt("NoAiDataToKey_4", 14);
    store_.SetInt("NoAiDataToKey_9", 19);
    FenAllData::NoChangerAiSpreak(9);
    EXPECT_EQ(FenAllData::NoShowAiNumber(), 0);
    EXPECT_EQ(FenAllData::NoCanShowAllAiNameToPPf(), "4|6");
    EXPECT_EQ(store_.GetInt("NoAiDataToKey_9"), 19);

    store_.DeleteKey("NoAllAiNameToPPf");
    FenAllData::NoChangerAiSpreak(4);
    EXPECT_EQ(FenAllData::NoShowAiNumber(), -1);
    EXPECT_FALSE(store_.HasKey("NoAllAiNameToPPf"));
}

// One element that cannot be read as an int stops the whole removal: text that is no number, an
// empty element, or a number beyond the int range. Although id 4 comes first in three of these
// lists, its data key stays and the mark is not lowered either.
TEST_F(FenAllDataTest, AMalformedPendingListIsReportedAndLeftAlone) {
    for (const char* list : {"4|x|6", "4||6", "", "4|99999999999"}) {
        store_.DeleteAll();
        store_.SetInt("AiNumberNo", 1);
        store_.SetString("NoAllAiNameToPPf", list);
        store_.SetInt("NoAiDataToKey_4", 14);
        auto before = Entries();
        // Cleared for each list, so the check for exactly one line applies to this removal alone.
        logs_.clear();
        FenAllData::NoChangerAiSpreak(4);
        EXPECT_EQ(Entries(), before) << list;
        EXPECT_EQ(logs_.size(), 1u) << list;
        EXPECT_TRUE(LogMentions("'NoAllAiNameToPPf'")) << list;
    }
}

// Each case plants a value of the wrong kind under one key and runs an operation that needs it.
// The operation must stop before its first write; adding a character, for example, must not leave
// chapter lists behind when the count or the name list is unusable.
TEST_F(FenAllDataTest, AKeyOfTheWrongKindSkipsTheOperationAndNamesTheKey) {
    struct Case {
        const char* key;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*operation)();
    };
    const std::vector<Case> cases = {
        {"AiNumber", [] { FenAllData::AddAiToSpeak(3, 1, 2); }},
        {"AllAiNameToPPf", [] { FenAllData::AddAiToSpeak(1, 1, 2); }},
        {"PlayerIDLevel_5_0", [] { FenAllData::UpdateMyLevels(5, 0, 1, 0, 0); }},
        {"AiNumberNo", [] { FenAllData::NoAddAiToSpeak(4, 1, 0); }},
        {"NoAllAiNameToPPf", [] { FenAllData::NoAddAiToSpeak(4, 1, 0); }},
        {"StartDianNumber_", [] { FenAllData::ChangeDianNumber(-5); }},
        {"StartDianNumber_", [] { FenAllData::ChangeDianNumber2(50); }},
        {"PlayerHandsGoPlaye_1", [] { FenAllData::ChangeHandDoing(1, 1); }},
        {"CanShowChaPing_", [] { FenAllData::ChangeChaPingNumber(); }},
    };
    for (const Case& c : cases) {
        store_.DeleteAll();
        // Decides which kind the key should have, so that the opposite can be stored: an int for
        // the name lists and chapter lists, a text for the rest. rfind with position 0 can match
        // only at the start, which makes it a prefix test.
        const bool wantsText = std::string(c.key).find("PPf") != std::string::npos ||
                               std::string(c.key).rfind("PlayerIDLevel_", 0) == 0;
        if (wantsText)
            store_.SetInt(c.key, 3);
        else
            store_.SetString(c.key, "3");
        auto before = Entries();
        logs_.clear();
        c.operation();
        EXPECT_EQ(Entries(), before) << c.key;
        // A single line, with the key in quotes: the operation gives up at the first unusable key
        // and does not go on to complain about others.
        ASSERT_EQ(logs_.size(), 1u) << c.key;
        EXPECT_NE(logs_[0].find(std::string("'") + c.key + "'"), std::string::npos) << logs_[0];
    }
}

// The text "80" is not converted to a number; the energy reads as 0, the same as an absent key. An
// int under a text key reads as absent.
TEST_F(FenAllDataTest, ReadsOfTheWrongKindGiveTheDefault) {
    store_.SetString("StartDianNumber_", "80");
    store_.SetInt("PlayerInNowLeves_5", 3);
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 0);
    EXPECT_EQ(FenAllData::ShowPlayerInNowLeves(5), std::nullopt);
}

// UpdateNumber() creates a profile flag as 0 and ChangeMyDataNumber() turns it to 1. Creating an
// album flag that already exists must not reset it: it stays at 1 after the second
// CanSeeAddAgainImageToAI().
TEST_F(FenAllDataTest, ProfileAndAlbumFlags) {
    FenAllData::UpdateNumber(9);
    EXPECT_EQ(FenAllData::ShowNumber(9), 0);
    FenAllData::ChangeMyDataNumber(9);
    EXPECT_EQ(FenAllData::ShowNumber(9), 1);

    FenAllData::CanSeeAddAgainImageToAI(2, 3);
    EXPECT_EQ(FenAllData::ShowAgainImageToAI(2, 3), 0);
    FenAllData::ChangeAgainImageToAI(2, 3, 1);
    FenAllData::CanSeeAddAgainImageToAI(2, 3);
    EXPECT_EQ(FenAllData::ShowAgainImageToAI(2, 3), 1);
    EXPECT_TRUE(store_.HasKey("AiImageToShow_2_3"));
}

// Hours are cut off, not rounded: 06:00 to 11:59 is 5 hours and 21540 seconds, and one minute more
// gives 6 hours and 21600 seconds. Both functions return the distance without a sign, so the order
// of the arguments does not matter, and a change of year in between must not disturb them.
TEST(FenAllDataTime, WholeHoursAndSecondsBetweenTwoDateTimes) {
    struct Case {
        const char* a;
        const char* b;
        int hours;
        int seconds;
    };
    for (Case c : std::vector<Case>{
             {"2026-05-01 17:00:00", "2026-05-01 11:30:00", 5, 19800},
             {"2026-05-01 06:00:00", "2026-05-01 11:59:00", 5, 21540},
             {"2026-05-01 06:00:00", "2026-05-01 12:00:00", 6, 21600},
             {"2026-12-31 22:30:00", "2027-01-01 04:30:00", 6, 21600},
             {"2026-05-01 06:00:00", "2026-05-01 06:00:00", 0, 0},
         }) {
        DateTime a = *DateTime::Parse(c.a), b = *DateTime::Parse(c.b);
        EXPECT_EQ(FenAllData::GetSubHours(a, b), c.hours) << c.a << " / " << c.b;
        EXPECT_EQ(FenAllData::GetSubHours(b, a), c.hours) << c.b << " / " << c.a;
        EXPECT_EQ(FenAllData::GetSubSeconds(a, b), c.seconds) << c.a << " / " << c.b;
        EXPECT_EQ(FenAllData::GetSubSeconds(b, a), c.seconds) << c.b << " / " << c.a;
    }
}

TEST_F(FenAllDataTest, TheLeaveTimeReadsBackAsADateTime) {
    EXPECT_EQ(FenAllData::ShowDisTimeAsDate(), std::nullopt);
    // An empty leave time counts as none at all: there is no date, and no complaint in the log,
    // unlike the unreadable text in the next test.
    FenAllData::AddDisTime("");
    EXPECT_EQ(FenAllData::ShowDisTimeAsDate(), std::nullopt);
    EXPECT_TRUE(logs_.empty());

    DateTime left = *DateTime::Parse("2026-03-04 05:06:07");
    FenAllData::AddDisTime(left.ToString());
    EXPECT_EQ(FenAllData::ShowDisTime(), "2026-03-04 05:06:07");
    EXPECT_EQ(FenAllData::ShowDisTimeAsDate(), left);
}

// The date is absent and the log names the key, but the stored text is neither erased nor
// corrected; ShowDisTime() still returns it as written.
TEST_F(FenAllDataTest, ALeaveTimeThatCannotBeReadIsReportedOnce) {
    FenAllData::AddDisTime("04/03/2026 5:06");
    EXPECT_EQ(FenAllData::ShowDisTimeAsDate(), std::nullopt);
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_NE(logs_[0].find("'EndTime_'"), std::string::npos);
    EXPECT_EQ(FenAllData::ShowDisTime(), "04/03/2026 5:06");
}

TEST_F(FenAllDataTrackingTest, SpendingEnergyIsReportedBeforeTheChange) {
    FenAllData::StartDianNumber();
    int energyWhenReported = -1;
    int id = Engine::Trace::AddListener([&](const nlohmann::json& line) {
        // Runs while the event is being sent, so it sees the energy as it is at that moment. A
        // result of 100 rather than 90 proves that the report goes out before the write.
        if (line["ev"] == "track") energyWhenReported = FenAllData::ShowNumberToDian();
    });
    FenAllData::ChangeDianNumber(-10);
    FenAllData::ChangeDianNumber(5);
    FenAllData::ChangeDianNumber(0);
    Engine::Trace::RemoveListener(id);

    using Track = std::pair<std::string, std::string>;
    // Only the negative change is reported; +5 and 0 send nothing. The data is compared as plain
    // text, trailing comma included, so the exact spelling matters.
    EXPECT_EQ(tracks_, (std::vector<Track>{{"gt_cost_item", "{\"lev\":0,}"}}));
    EXPECT_EQ(energyWhenReported, 100);
}

// The update of character 8 to chapter 1 sends two events, "result" with 0 and "gt_end_play" with
// 2. The update of character 1 to chapter 2 sends "gt_guide" with 2, and character 2 sends
// nothing.
TEST_F(FenAllDataTrackingTest, PositionsOfCharactersOneAndEightAreReportedBeforeTheWrite) {
    std::vector<std::optional<std::string>> positionWhenReported;
    int id = Engine::Trace::AddListener([&](const nlohmann::json& line) {
        if (line["ev"] == "track")
            positionWhenReported.push_back(FenAllData::ShowPlayerInNowLeves(8));
    });
    FenAllData::UpdatePlayerInNowLeves(8, "1|0_0_0");
    // Removed before the updates of characters 1 and 2, so the list of positions holds just the
    // two events of character 8. Both entries are absent because the position had not been written
    // yet.
    Engine::Trace::RemoveListener(id);
    FenAllData::UpdatePlayerInNowLeves(1, "2|1_0_3");
    FenAllData::UpdatePlayerInNowLeves(2, "2|1_0_3");

    using Track = std::pair<std::string, std::string>;
    EXPECT_EQ(tracks_, (std::vector<Track>{
                           {"result", "{\"lev_end\":0,}"},
                           {"gt_end_play", "{\"lev\":2,}"},
                           {"gt_guide", "{\"lev\":2,\"ad_type\":\"激励视频\",}"},
                       }));
    EXPECT_EQ(positionWhenReported,
              (std::vector<std::optional<std::string>>{std::nullopt, std::nullopt}));
    EXPECT_EQ(FenAllData::ShowPlayerInNowLeves(1), "2|1_0_3");
}

// The chapter number is needed for the event alone. When it cannot be read, one log line replaces
// the event and the position is still stored unchanged.
TEST_F(FenAllDataTrackingTest, APositionWithoutAChapterNumberIsWrittenButNotReported) {
    FenAllData::UpdatePlayerInNowLeves(1, "x|0_0_0");
    EXPECT_TRUE(tracks_.empty());
    EXPECT_EQ(logs_.size(), 1u);
    EXPECT_EQ(FenAllData::ShowPlayerInNowLeves(1), "x|0_0_0");
}

// A missing gateway drops the report, not the change: the energy still goes from 100 to 90.
TEST_F(FenAllDataTest, WithoutTheAdGatewayNothingIsReported) {
    ASSERT_EQ(OutWaiManager::ins, nullptr);
    FenAllData::StartDianNumber();
    FenAllData::ChangeDianNumber(-10);
    FenAllData::UpdatePlayerInNowLeves(8, "0|0");
    EXPECT_TRUE(tracks_.empty());
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 90);
}

TEST_F(FenAllDataTest, ALaterStartRepairsTheFirstStartKeysAnOlderBuildLeftOut) {
    // As a build that wrote the first start key by key could leave it when it was killed: the
    // start counter and a few values, then the player's own progress of later starts.
    store_.SetInt("PlayerGoCanSee", 2);
    store_.SetInt("AiNumber", 5);
    store_.SetInt("MyDatecANShow_1", 1);
    store_.SetString("EndTime_", "2026-03-04 21:15:30");
    store_.SetString("AllAiNameToPPf", "1|2|7|8|3");
    EXPECT_EQ(FenAllData::GoCanSeeOne(), 3);

    // The expected result is a full set of first-start values, overlaid with the five keys that
    // were already there. The repair may fill in absent keys but must not touch existing ones, and
    // the counter goes up from 2 to 3 as on any later start.
    std::map<std::string, std::string> expected = FirstStartKeys();
    expected["PlayerGoCanSee"] = "int:3";
    expected["AiNumber"] = "int:5";         // kept
    expected["MyDatecANShow_1"] = "int:1";  // kept
    expected["EndTime_"] = "string:2026-03-04 21:15:30";
    expected["AllAiNameToPPf"] = "string:1|2|7|8|3";
    EXPECT_EQ(Entries(), expected);
    ASSERT_EQ(logs_.size(), 1u);
    // The log names the absent keys in this order. "MyDatecANShow_1" is not among them because it
    // was present, and the comma at the end shows that more names follow.
    EXPECT_NE(logs_[0].find("AiNumberNo, AiDataGoShowNumber, StartDianNumber_, "
                            "PlayerHandsGoPlaye_1, PlayerHandsGoPlaye_3, CanShowChaPing_, "
                            "PlayerGuoWaiGoPlaye_, MyDatecANShow_2,"),
              std::string::npos)
        << logs_[0];
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 100);

    // Once whole, a later start repairs nothing and says nothing.
    logs_.clear();
    EXPECT_EQ(FenAllData::GoCanSeeOne(), 4);
    EXPECT_TRUE(logs_.empty());
}

TEST_F(FenAllDataTest, TheRepairWritesWhatAFirstStartWrites) {
    FenAllData::GoCanSeeOne();
    const auto firstStart = Entries();
    store_.DeleteAll();
    // A counter of 0 is enough to make the next start a later one, so the rest of the values come
    // from the repair instead of the first-start path.
    store_.SetInt("PlayerGoCanSee", 0);
    FenAllData::GoCanSeeOne();
    auto repaired = Entries();
    // The repairing start raised the counter to 1; it is set back so that the maps can differ only
    // in what the repair wrote.
    repaired["PlayerGoCanSee"] = "int:0";
    EXPECT_EQ(repaired, firstStart);
}

TEST(FenAllDataStore, WithoutAStoreTheCurrentWorldsStoreIsUsed) {
    FenAllData::SetStore(nullptr);
    {
        Engine::World world;
        EXPECT_EQ(FenAllData::GoCanSeeOne(), 0);
        EXPECT_EQ(FenAllData::GoCanSeeOne(), 1);
    }
    {
        // A new world brings a store of its own, so the count begins again at 0 instead of
        // continuing from the previous world.
        Engine::World fresh;
        EXPECT_EQ(FenAllData::GoCanSeeOne(), 0);
    }
}

TEST(FenAllDataStore, WithNoStoreAtAllOperationsDoNothing) {
    FenAllData::SetStore(nullptr);
    // The fallback to the current world must be ruled out too, otherwise the calls below would
    // find a store.
    ASSERT_EQ(Engine::World::Current(), nullptr);
    EXPECT_EQ(FenAllData::Store(), nullptr);
    FenAllData::AddAiToSpeak(3, 1, 2);
    FenAllData::NoChangerAiSpreak(3);
    FenAllData::ChangeDianNumber(-5);
    EXPECT_EQ(FenAllData::ShowNumberToDian(), 0);
    EXPECT_EQ(FenAllData::CanShowAllAiNameToPPf(), std::nullopt);
    // Without a store there is no counter to keep, so the result is 0, the same as on a first
    // start.
    EXPECT_EQ(FenAllData::GoCanSeeOne(), 0);
}

}  // namespace
