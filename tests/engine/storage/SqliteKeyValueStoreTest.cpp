// What only the file-backed store does: persistence, the journal, and refusing files that are not
// its own without touching them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

// Gives an empty string when the file cannot be opened. Binary mode keeps the bytes exact for the
// before and after comparisons.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces the whole file. The stream is a temporary, so it is flushed and closed before the
// caller's next statement.
void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Lists the folder rather than checking one file, so that journal files left beside a save show up
// in the comparison.
std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// Runs SQL on a file with a connection of its own, as another program would.
void RunSql(const fs::path& path, const char* sql) {
    // sqlite3_open creates a missing file, so this also builds databases from nothing. A failed
    // ASSERT returns from this helper alone; the calling test goes on. sqlite3_free accepts the
    // null left when no error was reported.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

using Engine::test::LogCapture;

// Each test gets a folder of its own. `path` is only a name at first: the file appears when a test
// opens a store or writes to it. Stores are locals of the test bodies, so they are closed before
// TearDown removes the folder.
class SqliteKeyValueStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "sqlitekv-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        path = dir / "save.sqlite";
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
    fs::path path;
};

TEST_F(SqliteKeyValueStoreTest, ValuesSurviveReopening) {
    {
        // The inner block closes this store, so the checks after it read what reached the disk and
        // not values held in memory.
        auto store = SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("AiNumber", 5);
        store->SetFloat("Volume", 0.75f);
        store->SetString("AllAiNameToPPf", "1|2|7|8|3");
        store->SetInt("Gone", 1);
        store->DeleteKey("Gone");
    }
    // A clean close folds the journal back into the file.
    EXPECT_EQ(FileNames(dir), (std::set<std::string>{"save.sqlite"}));
    auto store = SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("AiNumber"), 5);
    EXPECT_EQ(store->GetFloat("Volume"), 0.75f);
    EXPECT_EQ(store->GetString("AllAiNameToPPf"), "1|2|7|8|3");
    EXPECT_FALSE(store->HasKey("Gone"));
}

TEST_F(SqliteKeyValueStoreTest, EverySetIsCommittedBeforeAKill) {
    // The child sets values and dies without closing or saving anything.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    // _exit skips destructors and exit handlers, so the store is never closed and its journal is
    // not folded back. Code 2 tells a failed open apart from a lost value. The Open in the parent
    // then has to find the values in what the child left behind.
    if (child == 0) {
        auto store = SqliteKeyValueStore::Open(path);
        if (!store) _exit(2);
        store->SetInt("PlayerGoCanSee", 3);
        store->SetString("PlayerIDLevel_5_0", "0_0_1|1_2_0");
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);

    auto store = SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("PlayerGoCanSee"), 3);
    EXPECT_EQ(store->GetString("PlayerIDLevel_5_0"), "0_0_1|1_2_0");
}

TEST_F(SqliteKeyValueStoreTest, UsesTheWriteAheadJournalAndSaveCheckpointsIt) {
    auto store = SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < 20; ++i)
        store->SetInt("k" + std::to_string(i), i);
    // Bytes 18 and 19 of the header are 2 in WAL mode.
    std::string header = ReadBytes(path).substr(0, 20);
    ASSERT_EQ(header.size(), 20u);
    EXPECT_EQ(header[18], 2);
    EXPECT_EQ(header[19], 2);
    // SQLite names the journal by adding "-wal" to the file name. It holds the 20 writes until a
    // checkpoint copies them into the main file.
    fs::path wal = dir / "save.sqlite-wal";
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_GT(fs::file_size(wal), 0u);
    store->Save();
    // Save empties the journal while the store stays open, so k19 must still be readable
    // afterwards.
    EXPECT_EQ(fs::file_size(wal), 0u);
    EXPECT_EQ(store->GetInt("k19"), 19);
}

TEST_F(SqliteKeyValueStoreTest, KeysAndValuesAreDataNotSql) {
    auto store = SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    // Pasted into a statement, the quote would end the literal and the rest would run as SQL.
    // Bound as data, key and value come back unchanged, and the two entries show that the table
    // survived.
    const std::string key = "x'); DROP TABLE kv; --";
    store->SetString(key, "'); DELETE FROM kv; --");
    store->SetInt("other", 1);
    EXPECT_EQ(store->GetString(key), "'); DELETE FROM kv; --");
    EXPECT_EQ(store->GetInt("other"), 1);
    EXPECT_EQ(store->Entries().size(), 2u);
}

TEST_F(SqliteKeyValueStoreTest, RefusesFilesThatAreNotItsOwnAndLeavesThemUnchanged) {
    // One file to refuse, built either by SQL or from raw bytes. `reason` is a part of the
    // expected message, so the full wording around it may change.
    struct Case {
        const char* name;
        const char* sql;  // builds an SQLite file; null: `bytes` are the file
        const char* bytes;
        const char* reason;
    };
    // The truncated header has 15 bytes, one short of SQLite's 16-byte signature, which ends in a
    // zero byte. The later rows are valid databases that differ from a save in one respect at a
    // time: columns, application id, additional tables or format version.
    const Case cases[] = {
        {"text file", nullptr, "just some notes\n", "not an SQLite database"},
        {"truncated header", nullptr, "SQLite format 3", "not an SQLite database"},
        {"other program's database", "CREATE TABLE users (id INTEGER, name TEXT)", nullptr,
         "not a save of this game (it holds tables of its own)"},
        {"kv table of another shape", "CREATE TABLE kv (k TEXT, v TEXT)", nullptr,
         "not a save of this game (its table kv has other columns)"},
        {"kv table with more columns", "CREATE TABLE kv (key TEXT, kind TEXT, value, extra)",
         nullptr, "its table kv has other columns"},
        {"nothing but another application id", "PRAGMA application_id=1234", nullptr,
         "it carries the application id 1234"},
        {"our table beside tables of its own",
         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
         "CREATE TABLE users (id INTEGER)",
         nullptr, "it holds tables of its own"},
        {"our table under another application id",
         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
         "PRAGMA application_id=7",
         nullptr, "it carries the application id 7"},
        {"a save of a newer format",
         "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
         "PRAGMA application_id=1330791251; PRAGMA user_version=2",
         nullptr, "written by a newer version"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The folder is rebuilt for each case so that neither the file nor a journal of the
        // previous one affects the comparison of names.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.sql)
            RunSql(path, c.sql);
        else
            WriteBytes(path, c.bytes);
        const std::string before = ReadBytes(path);
        const auto namesBefore = FileNames(dir);

        for (auto mode :
             {SqliteKeyValueStore::Mode::ReadWrite, SqliteKeyValueStore::Mode::ReadOnly}) {
            // A new capture for each mode, so the count of one line applies to a single Open.
            LogCapture log;
            EXPECT_EQ(SqliteKeyValueStore::Open(path, mode), nullptr);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
            EXPECT_NE(log.lines[0].find("left unchanged"), std::string::npos);

            // With a string to fill, Open hands the reason to the caller and logs nothing, so the
            // captured count stays at 1.
            std::string why;
            EXPECT_EQ(SqliteKeyValueStore::Open(path, mode, &why), nullptr);
            EXPECT_NE(why.find(c.reason), std::string::npos);
            EXPECT_EQ(log.lines.size(), 1u);  // handed back, not logged
        }
        // Refusing must not write at all: the bytes are the same and no journal file has appeared
        // beside them.
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(FileNames(dir), namesBefore);
    }
}

TEST_F(SqliteKeyValueStoreTest, AnEmptyFileBecomesANewStore) {
    // SQLite takes a file of zero bytes for an empty database, so it holds nothing of another
    // program and may be used, unlike the foreign files above.
    WriteBytes(path, "");
    auto store = SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("a", 1);
    EXPECT_EQ(store->GetInt("a"), 1);
}

TEST_F(SqliteKeyValueStoreTest, OpeningFailsWhenTheFolderIsMissing) {
    LogCapture log;
    EXPECT_EQ(SqliteKeyValueStore::Open((dir / "no" / "such" / "save.sqlite").string()), nullptr);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("does not exist"), std::string::npos);
    // Open does not create parent folders, not even the first of the missing ones.
    EXPECT_FALSE(fs::exists(dir / "no"));
}

TEST_F(SqliteKeyValueStoreTest, ReadOnlyModeReadsAndNeverWrites) {
    {
        LogCapture log;
        EXPECT_EQ(SqliteKeyValueStore::Open(path, SqliteKeyValueStore::Mode::ReadOnly), nullptr);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_FALSE(fs::exists(path));  // a missing file is not created
    }
    {
        auto writer = SqliteKeyValueStore::Open(path);
        ASSERT_NE(writer, nullptr);
        writer->SetInt("AiNumber", 4);
    }
    // Read after the writer closed, when the journal is folded back, so these bytes are the
    // complete save.
    const std::string before = ReadBytes(path);
    const auto namesBefore = FileNames(dir);
    {
        auto reader = SqliteKeyValueStore::Open(path, SqliteKeyValueStore::Mode::ReadOnly);
        ASSERT_NE(reader, nullptr);
        EXPECT_TRUE(reader->readOnly());
        EXPECT_EQ(reader->GetInt("AiNumber"), 4);
        LogCapture log;
        // Both calls are refused and counted, while the log gets one line. A game that keeps
        // trying to save would otherwise flood it.
        reader->SetInt("AiNumber", 5);
        reader->DeleteAll();
        EXPECT_EQ(reader->failedWrites(), 2);
        EXPECT_TRUE(reader->writeFailed());
        EXPECT_EQ(log.lines.size(), 1u);  // the first refusal only
        EXPECT_EQ(reader->GetInt("AiNumber"), 4);
        // Another connection may write the file: readers cannot keep values under a stamp.
        EXPECT_FALSE(reader->changeStamp().has_value());
    }
    // Checked after the reader has closed, so files it might leave behind on closing are covered
    // too.
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(FileNames(dir), namesBefore);
}

TEST_F(SqliteKeyValueStoreTest, ReadOnlyModeSeesAnEmptyDatabaseAsEmpty) {
    // There is no kv table in this file, and a reader may not create one, so the missing table has
    // to count as a store without entries.
    WriteBytes(path, "");
    auto reader = SqliteKeyValueStore::Open(path, SqliteKeyValueStore::Mode::ReadOnly);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->Entries().empty());
    EXPECT_FALSE(reader->HasKey("a"));
    EXPECT_EQ(ReadBytes(path), "");
}

TEST_F(SqliteKeyValueStoreTest, MalformedRowsReadAsAbsentWithOneLogLine) {
    {
        // Lets the store create its table and marks first, then closes it, so that the rows below
        // go into a file that Open accepts.
        auto store = SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        store->SetInt("good", 7);
    }
    // Rows as a hand edit or another version could leave them.
    RunSql(path,
           "INSERT INTO kv VALUES ('unknownKind', 'bool', 1);"
           "INSERT INTO kv VALUES ('intAsText', 'int', 'seven');"
           "INSERT INTO kv VALUES ('intTooBig', 'int', 4294967296);"
           "INSERT INTO kv VALUES ('floatTooBig', 'float', 1e300);"
           "INSERT INTO kv VALUES ('stringAsNumber', 'string', 12);");
    // The file as a whole is still a save, so Open succeeds and each bad row is judged when it is
    // read. 4294967296 is 2 to the power of 32 and would become 0 if cut to 32 bits; 1e300 is far
    // beyond the range of a float.
    auto store = SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    LogCapture log;
    EXPECT_EQ(store->GetInt("unknownKind", -1), -1);
    EXPECT_EQ(store->GetInt("intAsText", -1), -1);
    EXPECT_EQ(store->GetInt("intAsText", -1), -1);  // reported once
    EXPECT_EQ(store->GetInt("intTooBig", -1), -1);
    EXPECT_EQ(store->GetFloat("floatTooBig", -1), -1);
    EXPECT_EQ(store->GetString("stringAsNumber", "d"), "d");
    EXPECT_EQ(store->KindOf("intAsText"), std::nullopt);
    // HasKey looks for the row alone, so it says true where KindOf and the getters treat the value
    // as absent.
    EXPECT_TRUE(store->HasKey("intAsText"));
    auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "good");
    // One line for each of the five bad keys, although "intAsText" was read twice, asked for its
    // kind and passed over by Entries.
    EXPECT_EQ(log.lines.size(), 5u);
    for (auto& line : log.lines)
        EXPECT_NE(line.find("reads as absent"), std::string::npos) << line;
}

}  // namespace

TEST_F(SqliteKeyValueStoreTest, ReadOnlyModeSeesTheLatestValuesOfARunningWriter) {
    auto writer = SqliteKeyValueStore::Open(path);
    ASSERT_NE(writer, nullptr);
    writer->SetInt("AiNumber", 4);
    // The writer is still open, so its values may be in the journal alone. The reader has to take
    // the journal into account and must not keep the 4 it read once the writer has set 5.
    auto reader = SqliteKeyValueStore::Open(path, SqliteKeyValueStore::Mode::ReadOnly);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("AiNumber"), 4);
    writer->SetInt("AiNumber", 5);
    EXPECT_EQ(reader->GetInt("AiNumber"), 5);
}

TEST_F(SqliteKeyValueStoreTest, PathsAreFileNamesWhateverTheirCharacters) {
    // In an SQLite URI these characters have a meaning: "?mode=memory" would open a database in
    // memory, "#" would end the name and "%20" would turn into a space. The exists check below
    // shows that a file of exactly this name was made.
    fs::path odd = dir / "my save?mode=memory#1%20.sqlite";
    {
        auto store = SqliteKeyValueStore::Open(odd.string());
        ASSERT_NE(store, nullptr);
        store->SetInt("a", 1);
    }
    ASSERT_TRUE(fs::exists(odd));
    auto reader = SqliteKeyValueStore::Open(odd.string(), SqliteKeyValueStore::Mode::ReadOnly);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("a"), 1);
}

namespace {

// Reads one number past the store, over a read-only connection that cannot change the marks it
// checks. Gives -1 when the file does not open, the SQL fails or there is no row. The handle is
// closed after a failed open as well, because SQLite usually returns one even then.
int64_t QueryInt(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    int64_t value = -1;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// Runs `body` in a child process and returns its exit code; the child ends with _exit, so no
// destructor runs there: the store is dropped as a killed process drops it.
int InChild(const std::function<int()>& body) {
    pid_t child = fork();
    if (child == 0) {
        Log::SetStderrEnabled(false);
        _exit(body());
    }
    int status = 0;
    // -1 stands for a failed fork or wait and for a child ended by a signal. An exit code lies
    // between 0 and 255, so the two cannot be confused.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace

TEST_F(SqliteKeyValueStoreTest, NewFilesCarryOurMarks) {
    // The store is a temporary and is closed at the end of this statement, before the queries open
    // the file.
    ASSERT_NE(SqliteKeyValueStore::Open(path), nullptr);
    EXPECT_EQ(QueryInt(path, "PRAGMA application_id"), SqliteKeyValueStore::kApplicationId);
    EXPECT_EQ(QueryInt(path, "PRAGMA user_version"), SqliteKeyValueStore::kUserVersion);
}

TEST_F(SqliteKeyValueStoreTest, ASaveOfAnOlderBuildOpensAndGetsMarked) {
    // As builds without marks wrote it: our table, application id 0, user version 0.
    RunSql(path,
           "CREATE TABLE kv (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value);"
           "INSERT INTO kv VALUES ('AiNumber', 'int', 5)");
    // Makes sure that the file starts without a mark, or the checks after Open would prove
    // nothing.
    ASSERT_EQ(QueryInt(path, "PRAGMA application_id"), 0);
    {
        LogCapture log;
        auto store = SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetInt("AiNumber"), 5);
        EXPECT_TRUE(log.lines.empty()) << log.Joined();
    }
    EXPECT_EQ(QueryInt(path, "PRAGMA application_id"), SqliteKeyValueStore::kApplicationId);
    EXPECT_EQ(QueryInt(path, "PRAGMA user_version"), SqliteKeyValueStore::kUserVersion);
    // Marking must keep the existing row and add none.
    EXPECT_EQ(QueryInt(path, "SELECT count(*) FROM kv"), 1);
}

TEST_F(SqliteKeyValueStoreTest, AKillInsideAScopeLeavesNothingOfIt) {
    // The child commits one value on its own, then dies inside a scope.
    EXPECT_EQ(InChild([&] {
                  auto store = SqliteKeyValueStore::Open(path);
                  if (!store) return 2;
                  store->SetInt("PlayerGoCanSee", 3);
                  KeyValueStore::Scope scope(*store);
                  store->SetString("PlayerIDLevel_5_0", "0_0_1");
                  store->SetString("PlayerInNowLeves_5", "0|0_0_1");
                  store->SetInt("PlayerGoCanSee", 4);
                  // Ends the process while the scope is open. A plain return would run the scope's
                  // destructor and commit. The next Open then finds writes without a commit and
                  // ignores them, so PlayerGoCanSee is 3 and not 4.
                  _exit(0);
              }),
              0);
    auto store = SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->GetInt("PlayerGoCanSee"), 3);
    EXPECT_FALSE(store->HasKey("PlayerIDLevel_5_0"));
    EXPECT_FALSE(store->HasKey("PlayerInNowLeves_5"));
}

TEST_F(SqliteKeyValueStoreTest, AScopeThatEndedSurvivesAKillRightAfter) {
    for (auto sync : {SqliteKeyValueStore::Sync::Normal, SqliteKeyValueStore::Sync::Full}) {
        // Removes the save of the previous round, whose values would otherwise make the second one
        // pass by themselves. In the first round there is no file, which fs::remove accepts.
        fs::remove(path);
        EXPECT_EQ(InChild([&] {
                      auto store = SqliteKeyValueStore::Open(
                          path, SqliteKeyValueStore::Mode::ReadWrite, nullptr, sync);
                      if (!store) return 2;
                      {
                          // The inner block ends the scope, and so commits, before _exit. The
                          // store itself is still never closed.
                          KeyValueStore::Scope scope(*store);
                          store->SetString("PlayerIDLevel_5_0", "0_0_1");
                          store->SetString("PlayerInNowLeves_5", "0|0_0_1");
                      }
                      _exit(0);
                  }),
                  0);
        auto store = SqliteKeyValueStore::Open(path);
        ASSERT_NE(store, nullptr);
        EXPECT_EQ(store->GetString("PlayerIDLevel_5_0"), "0_0_1");
        EXPECT_EQ(store->GetString("PlayerInNowLeves_5"), "0|0_0_1");
    }
}

TEST_F(SqliteKeyValueStoreTest, AFullDiskFailsTheWholeScopeAndIsLoggedOnce) {
    auto store = SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    store->SetInt("kept", 1);
    store->LimitPages(1);                   // no page more than the file has now
    const std::string big(64 * 1024, 'x');  // needs overflow pages
    LogCapture log;
    {
        // "small" fits in the pages there are, "big" does not. Its failure undoes the whole
        // transaction at once, so "small" is gone before the scope ends and "after" is dropped.
        KeyValueStore::Scope scope(*store);
        store->SetInt("small", 2);
        store->SetString("big", big);
        store->SetInt("after", 3);  // dropped: the transaction failed
        EXPECT_FALSE(store->HasKey("small"));
    }
    EXPECT_TRUE(store->writeFailed());
    ASSERT_EQ(log.lines.size(), 1u) << log.Joined();
    EXPECT_NE(log.lines[0].find("key 'big' was not written"), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("full"), std::string::npos) << log.lines[0];

    // Outside a scope too, and further failures are not logged again.
    store->SetString("big", big);
    store->SetString("big2", big);
    EXPECT_EQ(log.lines.size(), 1u);
    // "big" inside the scope, then "big" and "big2" outside it. The dropped "after" is not
    // counted.
    EXPECT_EQ(store->failedWrites(), 3);
    EXPECT_EQ(store->GetInt("kept"), 1);
    EXPECT_FALSE(store->HasKey("small"));
    EXPECT_FALSE(store->HasKey("after"));
    // Small writes that fit still go in (the game keeps what it can).
    store->SetInt("fits", 4);
    EXPECT_EQ(store->GetInt("fits"), 4);
    // Closes the store before the file is counted from outside. The two rows are "kept" and
    // "fits".
    store.reset();
    EXPECT_EQ(QueryInt(path, "SELECT count(*) FROM kv"), 2);
}

TEST_F(SqliteKeyValueStoreTest, AFileThatCannotBeWrittenIsReadWithoutJournalFiles) {
    {
        auto writer = SqliteKeyValueStore::Open(path);
        ASSERT_NE(writer, nullptr);
        writer->SetInt("AiNumber", 4);
    }
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // mkdtemp makes a folder for its owner alone. Others get the right to enter and list it, so
    // that the child can reach the file after giving up its user, but not to create files in it.
    fs::permissions(dir, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
    const std::string before = ReadBytes(path);
    // The superuser may write any file: the check runs as an ordinary user then.
    EXPECT_EQ(InChild([&] {
                  // The group is changed first, because without superuser rights the process could
                  // no longer change it. Each step returns a code of its own, from 10 to 14, so
                  // the failed check can be told from the exit code.
                  if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) return 10;
                  LogCapture log;
                  // Open is asked for its default mode here and has to fall back to reading by
                  // itself, which readOnly then reports.
                  auto store = SqliteKeyValueStore::Open(path);
                  if (!store) return 11;
                  if (!store->readOnly() || store->GetInt("AiNumber") != 4) return 12;
                  {
                      KeyValueStore::Scope scope(*store);
                      store->SetInt("AiNumber", 5);
                      store->SetInt("PlayerGoCanSee", 0);
                  }
                  store->SetInt("AiNumber", 6);
                  if (!store->writeFailed() || store->GetInt("AiNumber") != 4) return 13;
                  // Three sets were refused, two in a scope and one outside, and together they may
                  // log a single line.
                  if (log.lines.size() != 1 || log.lines[0].find("read-only") == std::string::npos)
                      return 14;
                  return 0;
              }),
              0);
    EXPECT_EQ(ReadBytes(path), before);
    // No journal file may be left beside the save, even where the user running the test could
    // write to the folder.
    EXPECT_EQ(FileNames(dir), (std::set<std::string>{"save.sqlite"}));
}

TEST(SqliteKeyValueStoreSync, TheSettingIsNormalOrFullAndAnythingElseIsNormal) {
    struct Case {
        const char* value;  // null: the setting is absent
        SqliteKeyValueStore::Sync sync;
        size_t logLines;
    };
    // The comparison is exact, so "FULL" is an unknown value like "off": both give Normal, with
    // one log line. An absent setting gives Normal silently.
    const Case cases[] = {{nullptr, SqliteKeyValueStore::Sync::Normal, 0},
                          {"normal", SqliteKeyValueStore::Sync::Normal, 0},
                          {"full", SqliteKeyValueStore::Sync::Full, 0},
                          {"FULL", SqliteKeyValueStore::Sync::Normal, 1},
                          {"off", SqliteKeyValueStore::Sync::Normal, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(absent)");
        Settings settings;
        if (c.value) settings.Override("save.sync", c.value);
        // Starts after Override, so the count covers the lines of SyncSetting alone.
        LogCapture log;
        EXPECT_EQ(SqliteKeyValueStore::SyncSetting(settings), c.sync);
        ASSERT_EQ(log.lines.size(), c.logLines);
        if (c.logLines) {
            EXPECT_NE(log.lines[0].find("save.sync"), std::string::npos);
        }
    }
}
