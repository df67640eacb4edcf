// The behaviour every key-value store shares, run against the SQLite store and the in-memory one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Trace.h"
#include "engine/storage/MemoryKeyValueStore.h"
#include "engine/storage/SqliteKeyValueStore.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Owns a temporary folder for one test. mkdtemp replaces the X characters in place, which is why
// the pattern is a mutable string and not a literal.
struct SqliteMaker {
    fs::path dir;
    SqliteMaker() {
        std::string pattern = (fs::temp_directory_path() / "kvstore-XXXXXX").string();
        dir = mkdtemp(pattern.data());
    }
    ~SqliteMaker() { fs::remove_all(dir); }
    // The path is the same for each call, so a second store from one maker opens the same file as
    // the first.
    std::unique_ptr<KeyValueStore> Make() {
        return SqliteKeyValueStore::Open((dir / "save.sqlite").string());
    }
};

struct MemoryMaker {
    std::unique_ptr<KeyValueStore> Make() { return std::make_unique<MemoryKeyValueStore>(); }
};

// GoogleTest builds a new fixture for each test, so each starts with an empty store. A failed
// ASSERT in SetUp keeps the test body from running on a null store.
template <class Maker>
class KeyValueStoreContract : public ::testing::Test {
protected:
    void SetUp() override {
        store = maker.Make();
        ASSERT_NE(store, nullptr);
    }
    // Declared before `store` so that it is destroyed after it: the SQLite file is closed before
    // its folder is removed.
    Maker maker;
    std::unique_ptr<KeyValueStore> store;
};

using Makers = ::testing::Types<SqliteMaker, MemoryMaker>;
// Gives the typed suites readable names in the test output, where GoogleTest would otherwise
// number them.
class MakerNames {
public:
    template <class T>
    static std::string GetName(int) {
        return std::is_same_v<T, SqliteMaker> ? "Sqlite" : "Memory";
    }
};
TYPED_TEST_SUITE(KeyValueStoreContract, Makers, MakerNames);

TYPED_TEST(KeyValueStoreContract, AbsentKeysReadAsTheirDefaults) {
    KeyValueStore& s = *this->store;
    EXPECT_FALSE(s.HasKey("AiNumber"));
    EXPECT_EQ(s.GetInt("AiNumber"), 0);
    EXPECT_EQ(s.GetInt("AiNumber", -1), -1);
    EXPECT_EQ(s.GetFloat("AiNumber", 2.5f), 2.5f);
    EXPECT_EQ(s.GetString("AiNumber"), "");
    EXPECT_EQ(s.GetString("AiNumber", "none"), "none");
    EXPECT_EQ(s.KindOf("AiNumber"), std::nullopt);
    EXPECT_TRUE(s.Entries().empty());
}

TYPED_TEST(KeyValueStoreContract, ReadsBackEveryKindExactly) {
    KeyValueStore& s = *this->store;
    // Quotes, a multi-byte character, a newline and zero bytes ahead of "end": a store that
    // handled the text as a C string would lose its tail.
    const std::string text = std::string("1|2 \"它\" 'x'\n", 15) + std::string(1, '\0') + "end";
    s.SetInt("min", INT_MIN);
    s.SetInt("max", INT_MAX);
    s.SetFloat("tenth", 0.1f);
    s.SetFloat("tiny", 1e-30f);
    s.SetString("text", text);
    s.SetString("empty", "");
    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    // Compared with EXPECT_EQ and not with a tolerance, since the same float must come back even
    // where decimal 0.1 has no exact binary form.
    EXPECT_EQ(s.GetFloat("tenth"), 0.1f);
    EXPECT_EQ(s.GetFloat("tiny"), 1e-30f);
    EXPECT_EQ(s.GetString("text"), text);
    // An empty string is a stored value, so the default passed to GetString must not replace it.
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "default"), "");
    EXPECT_EQ(s.KindOf("max"), ValueKind::Int);
    EXPECT_EQ(s.KindOf("tenth"), ValueKind::Float);
    EXPECT_EQ(s.KindOf("empty"), ValueKind::String);
}

TYPED_TEST(KeyValueStoreContract, ReadingAnotherKindGivesTheDefault) {
    KeyValueStore& s = *this->store;
    // Nothing is converted between kinds: the string "4" does not read as the int 4, nor the int 4
    // as a float.
    s.SetInt("i", 4);
    s.SetFloat("f", 1.5f);
    s.SetString("s", "4");
    EXPECT_EQ(s.GetFloat("i", -1), -1);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetInt("f", -1), -1);
    EXPECT_EQ(s.GetString("f", "d"), "d");
    EXPECT_EQ(s.GetInt("s", -1), -1);
    EXPECT_EQ(s.GetFloat("s", -1), -1);

    // Setting another kind replaces the value and its kind.
    s.SetString("i", "now text");
    EXPECT_EQ(s.KindOf("i"), ValueKind::String);
    EXPECT_EQ(s.GetInt("i", -1), -1);
    EXPECT_EQ(s.GetString("i"), "now text");
}

TYPED_TEST(KeyValueStoreContract, DeleteKeyRemovesThatKeyOnly) {
    KeyValueStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetInt("b", 2);
    s.DeleteKey("a");
    // Deleting a key that does not exist is allowed and changes nothing.
    s.DeleteKey("never-set");
    EXPECT_FALSE(s.HasKey("a"));
    EXPECT_EQ(s.GetInt("a", 9), 9);
    EXPECT_EQ(s.GetInt("b"), 2);
}

TYPED_TEST(KeyValueStoreContract, DeleteAllEmptiesTheStore) {
    KeyValueStore& s = *this->store;
    s.SetInt("a", 1);
    s.SetString("b", "x");
    s.DeleteAll();
    EXPECT_TRUE(s.Entries().empty());
    EXPECT_FALSE(s.HasKey("b"));
    s.SetInt("a", 3);  // still usable afterwards
    EXPECT_EQ(s.GetInt("a"), 3);
}

TYPED_TEST(KeyValueStoreContract, EntriesAreSortedByKeyWithTheirText) {
    KeyValueStore& s = *this->store;
    // Set out of order on purpose. "AiDataToKey_10" sorts before "AiNumber" because D comes before
    // N.
    s.SetString("PlayerInNowLeves_2", "0|0_0_1");
    s.SetInt("AiNumber", 4);
    s.SetFloat("Volume", 0.25f);
    s.SetInt("AiDataToKey_10", -3);
    auto entries = s.Entries();
    ASSERT_EQ(entries.size(), 4u);
    std::vector<std::string> lines;
    for (auto& e : entries)
        lines.push_back(e.key + " " + ValueKindName(e.kind) + " " + e.text);
    EXPECT_EQ(lines,
              (std::vector<std::string>{"AiDataToKey_10 int -3", "AiNumber int 4",
                                        "PlayerInNowLeves_2 string 0|0_0_1", "Volume float 0.25"}));
}

TYPED_TEST(KeyValueStoreContract, EveryWriteIsTraced) {
    KeyValueStore& s = *this->store;
    std::vector<nlohmann::json> lines;
    int id = Trace::AddListener([&](const nlohmann::json& line) {
        if (line["ev"] == "save") {
            nlohmann::json copy = line;
            // The field "t" differs from run to run, so it is taken out of a copy before the exact
            // comparison; the line itself is const.
            copy.erase("t");
            lines.push_back(copy);
        }
    });
    s.SetInt("AiNumber", 4);
    s.SetFloat("Volume", 0.1f);
    s.SetString("AllAiNameToPPf", "1|2");
    s.DeleteKey("AiNumber");
    s.DeleteAll();
    Trace::RemoveListener(id);
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[0].dump(), R"({"ev":"save","key":"AiNumber","kind":"int","value":4})");
    // The value must be written in its short form. 0.1f widened to a double would print as
    // 0.10000000149011612.
    EXPECT_EQ(lines[1].dump(), R"({"ev":"save","key":"Volume","kind":"float","value":0.1})");
    EXPECT_EQ(lines[2].dump(),
              R"({"ev":"save","key":"AllAiNameToPPf","kind":"string","value":"1|2"})");
    EXPECT_EQ(lines[3].dump(), R"({"ev":"save","key":"AiNumber","kind":"delete"})");
    EXPECT_EQ(lines[4].dump(), R"({"ev":"save","kind":"delete_all"})");
}

TYPED_TEST(KeyValueStoreContract, NonFiniteFloatsAreRefused) {
    KeyValueStore& s = *this->store;
    s.SetFloat("f", 1);
    // The refused writes report to the log, so stderr is silenced around them to keep the test
    // output readable.
    Log::SetStderrEnabled(false);
    s.SetFloat("f", NAN);
    s.SetFloat("g", INFINITY);
    Log::SetStderrEnabled(true);
    // A refused write leaves the earlier value in place and does not create a missing key.
    EXPECT_EQ(s.GetFloat("f"), 1);
    EXPECT_FALSE(s.HasKey("g"));
}

// Every entry as "key kind text", for comparing whole stores.
std::vector<std::string> Dump(const KeyValueStore& s) {
    // Entries come sorted by key, so two dumps are equal exactly when the stores hold the same
    // keys, kinds and texts, whatever the order of writing.
    std::vector<std::string> lines;
    for (auto& e : s.Entries())
        lines.push_back(e.key + " " + ValueKindName(e.kind) + " " + e.text);
    return lines;
}

TYPED_TEST(KeyValueStoreContract, AScopeThatEndsCommitsAndItsWritesAreSeenAtOnce) {
    KeyValueStore& s = *this->store;
    s.SetInt("before", 1);
    {
        KeyValueStore::Scope scope(s);
        EXPECT_TRUE(s.inTransaction());
        s.SetString("PlayerIDLevel_5_0", "0_0_1");
        s.SetString("PlayerInNowLeves_5", "0|0_0_1");
        s.DeleteKey("before");
        // Reads inside the scope already see its own writes and deletions, before anything is
        // committed.
        EXPECT_EQ(s.GetString("PlayerInNowLeves_5"), "0|0_0_1");
        EXPECT_FALSE(s.HasKey("before"));
    }
    EXPECT_FALSE(s.inTransaction());
    EXPECT_EQ(Dump(s), (std::vector<std::string>{"PlayerIDLevel_5_0 string 0_0_1",
                                                 "PlayerInNowLeves_5 string 0|0_0_1"}));
    // Outside a scope a set commits on its own again.
    s.SetInt("after", 2);
    EXPECT_EQ(s.GetInt("after"), 2);
}

TYPED_TEST(KeyValueStoreContract, AnAbandonedScopeLeavesNothingAndDropsItsLaterWrites) {
    KeyValueStore& s = *this->store;
    s.SetInt("AiNumber", 4);
    s.SetString("AllAiNameToPPf", "1|2");
    const auto before = Dump(s);
    {
        KeyValueStore::Scope scope(s);
        s.SetInt("AiNumber", 5);
        s.DeleteKey("AllAiNameToPPf");
        s.DeleteAll();
        s.SetString("new", "x");
        // Abandon rolls back at once, but the transaction lasts until the scope ends. Until then
        // writes are swallowed, so code that carries on after a failure cannot leave half of its
        // changes.
        scope.Abandon();
        EXPECT_EQ(Dump(s), before);  // rolled back at once
        s.SetInt("AiNumber", 6);     // dropped: it belongs to the abandoned transaction
        s.DeleteAll();
        EXPECT_EQ(Dump(s), before);
    }
    EXPECT_EQ(Dump(s), before);
    s.SetInt("AiNumber", 7);
    EXPECT_EQ(s.GetInt("AiNumber"), 7);
}

TYPED_TEST(KeyValueStoreContract, ARollbackRestoresEveryKeyAsTheTransactionFoundIt) {
    KeyValueStore& s = *this->store;
    s.SetInt("counter", 1);
    s.SetString("list", "1|2");
    s.SetFloat("rate", 0.5f);
    // A transaction that ended before leaves nothing for a later rollback to undo.
    {
        KeyValueStore::Scope scope(s);
        s.SetInt("counter", 2);
        s.SetString("committed", "yes");
    }
    // Taken after the first scope committed, so the rollbacks below must lead back to counter 2
    // and keep "committed", not return to counter 1.
    const auto before = Dump(s);
    {
        KeyValueStore::Scope scope(s);
        // Three writes to one key: the rollback must restore the int 2 found at the start, not the
        // 3 or the text written in between. "fresh" did not exist before, so it must be absent
        // again although it was set and deleted.
        s.SetInt("counter", 3);
        s.SetString("counter", "three");  // another kind under the same key
        s.SetInt("counter", 4);
        s.DeleteKey("list");
        s.SetString("list", "9");
        s.SetString("fresh", "x");
        s.DeleteKey("fresh");
        s.SetFloat("rate", 1.5f);
        s.DeleteKey("committed");
        scope.Abandon();
    }
    EXPECT_EQ(Dump(s), before);
    // Writes noted before a DeleteAll of the same transaction are undone as well.
    {
        KeyValueStore::Scope scope(s);
        s.SetString("list", "7");
        s.DeleteAll();
        s.SetInt("counter", 9);
        s.SetString("late", "y");
        scope.Abandon();
    }
    EXPECT_EQ(Dump(s), before);
}

TYPED_TEST(KeyValueStoreContract, NestedScopesJoinTheOutermostOne) {
    KeyValueStore& s = *this->store;
    {
        KeyValueStore::Scope outer(s);
        s.SetInt("outer", 1);
        {
            KeyValueStore::Scope inner(s);
            s.SetInt("inner", 2);
        }
        // The inner scope's end commits nothing yet: abandoning the outer one undoes both.
        EXPECT_TRUE(s.inTransaction());
        outer.Abandon();
    }
    EXPECT_TRUE(s.Entries().empty());

    {
        KeyValueStore::Scope outer(s);
        s.SetInt("outer", 1);
        {
            KeyValueStore::Scope inner(s);
            s.SetInt("inner", 2);
            inner.Abandon();  // abandons the whole transaction
        }
        // The outer scope is still open, yet its transaction was abandoned by the inner one, so
        // this write is dropped too.
        s.SetInt("late", 3);
    }
    EXPECT_TRUE(s.Entries().empty());

    {
        KeyValueStore::Scope outer(s);
        {
            KeyValueStore::Scope inner(s);
            s.SetInt("inner", 2);
        }
        // Both writes are committed together when the outer scope ends.
        s.SetInt("outer", 1);
    }
    EXPECT_EQ(Dump(s), (std::vector<std::string>{"inner int 2", "outer int 1"}));
}

TYPED_TEST(KeyValueStoreContract, AnExceptionLeavingAScopeRollsItBack) {
    KeyValueStore& s = *this->store;
    s.SetInt("kept", 1);
    // The scope's destructor runs while the exception unwinds the stack. There it must roll back,
    // where a normal end would commit.
    try {
        KeyValueStore::Scope scope(s);
        s.SetInt("half", 2);
        throw std::runtime_error("interrupted");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(Dump(s), (std::vector<std::string>{"kept int 1"}));
}

TYPED_TEST(KeyValueStoreContract, ARollbackIsTraced) {
    KeyValueStore& s = *this->store;
    std::vector<std::string> kinds;
    int id = Trace::AddListener([&](const nlohmann::json& line) {
        if (line["ev"] == "save") kinds.push_back(line["kind"]);
    });
    {
        KeyValueStore::Scope scope(s);
        s.SetInt("a", 1);
        scope.Abandon();
    }
    Trace::RemoveListener(id);
    // The write is traced when it is made, so a reader of the trace learns from the later
    // "rollback" line that it did not last.
    EXPECT_EQ(kinds, (std::vector<std::string>{"int", "rollback"}));
}

TYPED_TEST(KeyValueStoreContract, EveryChangeGivesANewStampAndReadsKeepIt) {
    auto& store = *this->store;
    std::vector<uint64_t> seen;
    // value_or keeps the lambda usable after a failed EXPECT, which does not stop the test.
    auto stamp = [&] {
        std::optional<uint64_t> now = store.changeStamp();
        EXPECT_TRUE(now.has_value());
        return now.value_or(0);
    };
    // Compares with every stamp seen so far and not just the last one, so a store that returns to
    // an earlier stamp fails as well.
    auto expectNew = [&](const char* what) {
        const uint64_t now = stamp();
        for (uint64_t before : seen)
            EXPECT_NE(now, before) << what;
        seen.push_back(now);
    };
    expectNew("a new store");
    store.GetInt("a");
    store.HasKey("a");
    store.Entries();
    EXPECT_EQ(stamp(), seen.back()) << "reads change nothing";
    store.SetInt("a", 1);
    expectNew("SetInt");
    store.SetFloat("b", 2.5f);
    expectNew("SetFloat");
    store.SetString("c", "x");
    expectNew("SetString");
    store.DeleteKey("c");
    expectNew("DeleteKey");
    {
        KeyValueStore::Scope scope(store);
        store.SetInt("a", 7);
        expectNew("a write inside a scope");
        scope.Abandon();
        // The contents are again those from before the scope, but the stamp must still be new and
        // not the earlier one. Values cached under a stamp taken inside the scope are stale now.
        expectNew("the rollback");
    }
    EXPECT_EQ(store.GetInt("a"), 1);
    store.DeleteAll();
    expectNew("DeleteAll");
    // Another store never shares a stamp with this one.
    auto other = this->maker.Make();
    // With the SQLite maker both stores are open on the same file, and even then their stamps must
    // differ.
    ASSERT_NE(other, nullptr);
    EXPECT_NE(other->changeStamp(), store.changeStamp());
}

}  // namespace
