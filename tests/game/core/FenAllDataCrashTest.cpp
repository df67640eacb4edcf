// The save store's operations under a kill: a process killed at any write of an operation that
// writes several keys leaves the save file as it was before the operation, never half of it.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "game/core/FenAllData.h"
#include "tests/support/LogCapture.h"

namespace {

namespace fs = std::filesystem;
using Engine::KeyValueStore;
using Engine::SqliteKeyValueStore;
using Engine::StoredValue;
using Engine::ValueKind;

// A save file that ends the process (as SIGKILL does: no destructor, no commit) right before its
// `killAt`-th write; 0 never. Everything else goes to the file.
class KillingStore final : public KeyValueStore {
public:
    KillingStore(SqliteKeyValueStore& file, int killAt) : file_(file), killAt_(killAt) {}
    // With `killAt` 0 the counter never matches, because it is raised before it is compared, so an
    // undisturbed run ends with the full number of writes here.
    int writes() const { return writes_; }

    bool HasKey(const std::string& key) const override { return file_.HasKey(key); }
    int GetInt(const std::string& key, int d) const override { return file_.GetInt(key, d); }
    float GetFloat(const std::string& key, float d) const override {
        return file_.GetFloat(key, d);
    }
    std::string GetString(const std::string& key, const std::string& d) const override {
        return file_.GetString(key, d);
    }
    void SetInt(const std::string& key, int value) override {
        if (Write()) file_.SetInt(key, value);
    }
    void SetFloat(const std::string& key, float value) override {
        if (Write()) file_.SetFloat(key, value);
    }
    void SetString(const std::string& key, const std::string& value) override {
        if (Write()) file_.SetString(key, value);
    }
    void DeleteKey(const std::string& key) override {
        if (Write()) file_.DeleteKey(key);
    }
    void DeleteAll() override {
        if (Write()) file_.DeleteAll();
    }
    void Save() override { file_.Save(); }
    std::vector<StoredValue> Entries() const override { return file_.Entries(); }
    std::optional<ValueKind> KindOf(const std::string& key) const override {
        return file_.KindOf(key);
    }

protected:
    // The transaction is opened on the real file through its own scope, so the forwarded writes
    // land inside a SQLite transaction. Without it, each forwarded write would stand alone and a
    // kill would leave the earlier ones behind.
    void BeginTransaction() override { scope_.emplace(file_); }
    // Destroying a scope that was not abandoned commits it.
    void CommitTransaction() override { scope_.reset(); }
    void RollbackTransaction() override {
        // Abandoning has to come before the reset, since destroying the scope would otherwise
        // commit what should be undone.
        if (scope_) scope_->Abandon();
        scope_.reset();
    }

private:
    // Counts a write and tells the caller whether to forward it. Writes made while the base class
    // reports dropping() are neither counted nor forwarded. With `killAt` 3, two writes reach the
    // file and the third call ends the process before its own write does.
    bool Write() {
        if (dropping()) return false;
        // _exit runs no destructors, so `scope_` cannot commit on the way out. Status 0 tells the
        // parent that the kill point was reached.
        if (++writes_ == killAt_) _exit(0);
        return true;
    }
    // Not owned; the file must outlive this store.
    SqliteKeyValueStore& file_;
    int killAt_;
    int writes_ = 0;
    // Holds a value just between the begin of a transaction and its commit or rollback.
    std::optional<KeyValueStore::Scope> scope_;
};

using Dump = std::map<std::string, std::string>;

// The kind is part of the dumped text, so an int 3 ("int:3") and a string "3" ("string:3") compare
// as different. A file that cannot be opened gives an empty map.
Dump Read(const fs::path& path) {
    Dump out;
    auto store = SqliteKeyValueStore::Open(path.string());
    if (!store) return out;
    for (const auto& e : store->Entries())
        out[e.key] = std::string(Engine::ValueKindName(e.kind)) + ":" + e.text;
    return out;
}

// Runs `operation` on the save file `path` through FenAllData; returns its write count.
int RunOn(const fs::path& path, const std::function<void()>& operation, int killAt) {
    // Declared before `store`, so it is destroyed after it and the reference inside `store` stays
    // valid. A failed open is reported as -1, which no real write count can be.
    auto file = SqliteKeyValueStore::Open(path.string());
    if (!file) return -1;
    KillingStore store(*file, killAt);
    FenAllData::SetStore(&store);
    operation();
    // FenAllData holds a pointer to a local object, so it must be cleared before this function
    // returns.
    FenAllData::SetStore(nullptr);
    return store.writes();
}

class FenAllDataCrashTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable string.
        std::string pattern = (fs::temp_directory_path() / "fen-crash-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Builds the save the operation starts from.
    void Prepare(const std::function<void()>& setup) {
        Engine::test::LogCapture quiet;
        // A `killAt` of 0 lets the setup run to its end; a negative result means that the save
        // file could not be opened.
        ASSERT_GE(RunOn(base(), setup, 0), 0);
    }

    // Kills `operation` at each of its writes in turn; every kill must leave the save as it was.
    // Run to its end, the operation writes more than one key and changes the save.
    void ExpectAllOrNothing(const std::function<void()>& operation) {
        Engine::test::LogCapture quiet;
        // Tests that skip Prepare() have not touched the base file yet. Opening it here comes
        // before the copy, which throws if its source is missing.
        const Dump before = Read(base());
        fs::copy_file(base(), work(), fs::copy_options::overwrite_existing);
        // A trial run without a kill supplies the number of writes, which is the upper bound of
        // the loop below.
        const int writes = RunOn(work(), operation, 0);
        const Dump after = Read(work());
        ASSERT_GT(writes, 1) << "not a multi-key operation";
        ASSERT_NE(after, before);
        for (int killAt = 1; killAt <= writes; ++killAt) {
            SCOPED_TRACE("killed before write " + std::to_string(killAt) + " of " +
                         std::to_string(writes));
            // A killed process can leave SQLite's side files behind. They belong to the previous
            // copy of the database and must go before a fresh copy is opened under the same name.
            fs::remove(work().string() + "-wal");
            fs::remove(work().string() + "-shm");
            fs::copy_file(base(), work(), fs::copy_options::overwrite_existing);
            // The kill needs a process of its own. The parent has no connection to the work file
            // open here, as Read() and RunOn() close theirs on return; SQLite connections must not
            // be carried across a fork.
            pid_t child = fork();
            ASSERT_GE(child, 0);
            if (child == 0) {
                RunOn(work(), operation, killAt);
                // Status 3 fails the parent's check if the kill point was missed. Leaving through
                // _exit also keeps the child from returning into the test runner and going on with
                // the remaining tests.
                _exit(3);  // not reached: the store ends the process
            }
            int status = 0;
            ASSERT_EQ(waitpid(child, &status, 0), child);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 0);
            // Opening the file again lets SQLite discard the unfinished transaction before the
            // entries are compared.
            EXPECT_EQ(Read(work()), before);
        }
    }

    fs::path base() const { return dir_ / "base.sqlite"; }
    fs::path work() const { return dir_ / "work.sqlite"; }
    fs::path dir_;
};

TEST_F(FenAllDataCrashTest, FirstStart) {
    ExpectAllOrNothing([] { FenAllData::GoCanSeeOne(); });
}

TEST_F(FenAllDataCrashTest, FirstStartOverTheKeysOfAnotherPart) {
    // A first start erases the store, so a kill after the erase must bring this key back too.
    Prepare([] { FenAllData::Store()->SetInt("SomeSetting", 1); });
    ExpectAllOrNothing([] { FenAllData::GoCanSeeOne(); });
}

TEST_F(FenAllDataCrashTest, LaterStartThatRepairsAnUnfinishedFirstStart) {
    Prepare([] {
        // The start counter exists, so the next start counts as a later one, yet other first-start
        // keys are absent and have to be filled in together with the counter.
        FenAllData::Store()->SetInt("PlayerGoCanSee", 0);
        FenAllData::Store()->SetInt("PlayerGuoWaiGoPlaye_", 0);
    });
    ExpectAllOrNothing([] { FenAllData::GoCanSeeOne(); });
}

TEST_F(FenAllDataCrashTest, AddingACharacter) {
    Prepare([] { FenAllData::GoCanSeeOne(); });
    // Character 3 is not one of the four initial ones, so the character count changes along with
    // the list and the character's own keys.
    ExpectAllOrNothing([] { FenAllData::AddAiToSpeak(3, 30, 3); });
}

TEST_F(FenAllDataCrashTest, RecordingAReply) {
    Prepare([] {
        FenAllData::GoCanSeeOne();
        FenAllData::AddAiToSpeak(3, 30, 3);
        FenAllData::UpdateMyLevels(3, 0, 0, 1, 0);
    });
    // Two keys must move together: the chapter list goes from "0_0_1" to "0_0_1|1_2_1", and the
    // position from "0|0_0_1" to "0|0_0_1|1_2_1".
    ExpectAllOrNothing([] { FenAllData::UpdateMyLevels(3, 0, 2, 1, 1); });
}

TEST_F(FenAllDataCrashTest, AddingAndRemovingPendingFriendRequests) {
    Prepare([] {
        FenAllData::GoCanSeeOne();
        FenAllData::NoAddAiToSpeak(4, 40, 2);
    });
    ExpectAllOrNothing([] { FenAllData::NoAddAiToSpeak(5, 50, 2); });
    // Each call works on a fresh copy of the base, so request 5 from the line above is not there.
    // Request 4 is the sole pending one, and its removal deletes the list key as well as its data
    // key.
    ExpectAllOrNothing([] { FenAllData::NoChangerAiSpreak(4); });
}

TEST_F(FenAllDataCrashTest, StartingTheGuideHands) {
    ExpectAllOrNothing([] { FenAllData::StartMyStart(); });
}

}  // namespace
