// What only the file-backed store does: persistence, the journal, and refusing files that are not
// its own without touching them.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/support/LogCapture.h"

using namespace Engine;
namespace fs = std::filesystem;

namespace {

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

std::set<std::string> FileNames(const fs::path& dir) {
    std::set<std::string> names;
    for (auto& e : fs::directory_iterator(dir))
        names.insert(e.path().filename().string());
    return names;
}

// Runs SQL on a file with a connection of its own, as another program would.
void RunSql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

using Engine::test::LogCapture;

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
    fs::path wal = dir / "save.sqlite-wal";
    ASSERT_TRUE(fs::exists(wal));
    EXPECT_GT(fs::file_size(wal), 0u);
    store->Save();
    EXPECT_EQ(fs::file_size(wal), 0u);
    EXPECT_EQ(store->GetInt("k19"), 19);
}

TEST_F(SqliteKeyValueStoreTest, KeysAndValuesAreDataNotSql) {
    auto store = SqliteKeyValueStore::Open(path);
    ASSERT_NE(store, nullptr);
    const std::string key = "x'); DROP TABLE kv; --";
    store->SetString(key, "'); DELETE FROM kv; --");
    store->SetInt("other", 1);
    EXPECT_EQ(store->GetString(key), "'); DELETE FROM kv; --");
    EXPECT_EQ(store->GetInt("other"), 1);
    EXPECT_EQ(store->Entries().size(), 2u);
}

TEST_F(SqliteKeyValueStoreTest, RefusesFilesThatAreNotItsOwnAndLeavesThemUnchanged) {
    struct Case {
        const char* name;
        const char* sql;  // builds an SQLite file; null: `bytes` are the file
        const char* bytes;
        const char* reason;
    };
    const Case cases[] = {
        {"text file", nullptr, "just some notes\n", "not an SQLite database"},
        {"truncated header", nullptr, "SQLite format 3", "not an SQLite database"},
        {"other program's database", "CREATE TABLE users (id INTEGER, name TEXT)", nullptr,
         "without the save table"},
        {"kv table of another shape", "CREATE TABLE kv (k TEXT, v TEXT)", nullptr,
         "without the save table"},
        {"kv table with more columns", "CREATE TABLE kv (key TEXT, kind TEXT, value, extra)",
         nullptr, "without the save table"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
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
            LogCapture log;
            EXPECT_EQ(SqliteKeyValueStore::Open(path, mode), nullptr);
            ASSERT_EQ(log.lines.size(), 1u);
            EXPECT_NE(log.lines[0].find(c.reason), std::string::npos) << log.lines[0];
            EXPECT_NE(log.lines[0].find("left unchanged"), std::string::npos);

            std::string why;
            EXPECT_EQ(SqliteKeyValueStore::Open(path, mode, &why), nullptr);
            EXPECT_NE(why.find(c.reason), std::string::npos);
            EXPECT_EQ(log.lines.size(), 1u);  // handed back, not logged
        }
        EXPECT_EQ(ReadBytes(path), before);
        EXPECT_EQ(FileNames(dir), namesBefore);
    }
}

TEST_F(SqliteKeyValueStoreTest, AnEmptyFileBecomesANewStore) {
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
    const std::string before = ReadBytes(path);
    const auto namesBefore = FileNames(dir);
    {
        auto reader = SqliteKeyValueStore::Open(path, SqliteKeyValueStore::Mode::ReadOnly);
        ASSERT_NE(reader, nullptr);
        EXPECT_TRUE(reader->readOnly());
        EXPECT_EQ(reader->GetInt("AiNumber"), 4);
        LogCapture log;
        reader->SetInt("AiNumber", 5);
        reader->DeleteAll();
        EXPECT_EQ(reader->failedWrites(), 2);
        EXPECT_EQ(log.lines.size(), 2u);
        EXPECT_EQ(reader->GetInt("AiNumber"), 4);
    }
    EXPECT_EQ(ReadBytes(path), before);
    EXPECT_EQ(FileNames(dir), namesBefore);
}

TEST_F(SqliteKeyValueStoreTest, ReadOnlyModeSeesAnEmptyDatabaseAsEmpty) {
    WriteBytes(path, "");
    auto reader = SqliteKeyValueStore::Open(path, SqliteKeyValueStore::Mode::ReadOnly);
    ASSERT_NE(reader, nullptr);
    EXPECT_TRUE(reader->Entries().empty());
    EXPECT_FALSE(reader->HasKey("a"));
    EXPECT_EQ(ReadBytes(path), "");
}

TEST_F(SqliteKeyValueStoreTest, MalformedRowsReadAsAbsentWithOneLogLine) {
    {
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
    EXPECT_TRUE(store->HasKey("intAsText"));
    auto entries = store->Entries();
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].key, "good");
    EXPECT_EQ(log.lines.size(), 5u);
    for (auto& line : log.lines)
        EXPECT_NE(line.find("reads as absent"), std::string::npos) << line;
}

}  // namespace

TEST_F(SqliteKeyValueStoreTest, ReadOnlyModeSeesTheLatestValuesOfARunningWriter) {
    auto writer = SqliteKeyValueStore::Open(path);
    ASSERT_NE(writer, nullptr);
    writer->SetInt("AiNumber", 4);
    auto reader = SqliteKeyValueStore::Open(path, SqliteKeyValueStore::Mode::ReadOnly);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->GetInt("AiNumber"), 4);
    writer->SetInt("AiNumber", 5);
    EXPECT_EQ(reader->GetInt("AiNumber"), 5);
}

TEST_F(SqliteKeyValueStoreTest, PathsAreFileNamesWhateverTheirCharacters) {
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
