/*
 * Runs the save command in process on SQLite files in a temporary folder and checks its exit code,
 * its two output streams and what is left on disk. Each test makes its file through the key-value
 * store, the set command or SQLite itself, then goes through Save(), which builds the full command
 * line. Failures are expected to give one error line and to leave the folder and the files as they
 * were.
 */
#include "app/SaveCommand.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/App.h"
#include "app/CommandLine.h"
#include "engine/storage/SqliteKeyValueStore.h"
#include "tests/app/AppTestSupport.h"

namespace {

using namespace OrinChat;
using OrinChatTest::ReadFile;
using OrinChatTest::TempDir;
using OrinChatTest::WriteFile;
namespace fs = std::filesystem;

struct Result {
    int code;
    std::string out;
    std::string err;
};

// Wraps the words of a subcommand: {"get", "b"} runs as save get b --save <path>.
Result Save(std::vector<std::string> args, const std::string& path) {
    args.insert(args.begin(), "save");
    args.push_back("--save");
    args.push_back(path);
    std::ostringstream out, err;
    int code = CommandLine::Run(args, out, err);
    return {code, out.str(), err.str()};
}

// Counts line ends, so a last line without a newline is not counted and "a\nb" gives 1.
size_t Lines(const std::string& text) {
    return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
}

// Every file in `dir`, so a test sees journal or lock files left behind as well.
std::vector<std::string> Files(const TempDir& dir) {
    std::vector<std::string> names;
    for (auto& entry : fs::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    // A directory is listed in no fixed order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(SaveCommandTest, DumpPrintsEveryKeySortedWithKindAndOneLineEach) {
    TempDir dir;
    std::string path = dir / "save.sqlite";
    {
        // The inner scope closes the store before the command opens the same file.
        auto store = Engine::SqliteKeyValueStore::Open(path);
        ASSERT_TRUE(store);
        // A raw tab or newline would break the one-line, tab-separated output, so these come out
        // as \t and \n, and the backslash is doubled to keep them distinct from typed text.
        store->SetString("b", "1|2\tthree\nfour\\");
        store->SetInt("a", -7);
        store->SetFloat("C", 0.1f);
        store->SetInt("a2", 2147483647);
    }
    Result r = Save({"dump"}, path);
    EXPECT_EQ(r.code, kExitOk) << r.err;
    // Keys sort by byte value: the capital C (67) comes before a (97), and a comes before the
    // longer a2. The float prints as 0.1, not with the extra digits of its double value.
    EXPECT_EQ(r.out,
              "C\tfloat\t0.1\n"
              "a\tint\t-7\n"
              "a2\tint\t2147483647\n"
              "b\tstring\t1|2\\tthree\\nfour\\\\\n");
    EXPECT_EQ(Save({"get", "b"}, path).out, "1|2\\tthree\\nfour\\\\\n");
    EXPECT_EQ(Save({"get", "C"}, path).out, "0.1\n");
}

TEST(SaveCommandTest, SetStoresTheKindGivenAndReplacesAnotherKind) {
    TempDir dir;
    std::string path = dir / "save.sqlite";
    EXPECT_EQ(Save({"set", "Dian", "int", "40"}, path).code, kExitOk);  // creates the file
    EXPECT_EQ(Save({"set", "Dian", "string", "full"}, path).code, kExitOk);
    EXPECT_EQ(Save({"set", "t", "float", "-2.5"}, path).code, kExitOk);
    EXPECT_EQ(Save({"dump"}, path).out, "Dian\tstring\tfull\nt\tfloat\t-2.5\n");

    // Read as another kind than stored, the game gets its default.
    auto store = Engine::SqliteKeyValueStore::Open(path);
    ASSERT_TRUE(store);
    // The key now holds a string, so the int read gives the caller's default; neither the old 40
    // nor the text comes back.
    EXPECT_EQ(store->GetInt("Dian", 100), 100);
    EXPECT_EQ(store->GetString("t", "none"), "none");
}

TEST(SaveCommandTest, ValueThatDoesNotFitItsKindIsRefusedAndNothingIsWritten) {
    TempDir dir;
    std::string path = dir / "save.sqlite";
    // Each value fails for its own reason: 2147483648 is one above the largest 32-bit int, 12abc
    // has trailing text, and 1e99 is beyond the float range of about 3.4e38.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"int", "1.5"},   {"int", "2147483648"}, {"int", "12abc"},  {"int", ""},
        {"float", "nan"}, {"float", "inf"},      {"float", "1e99"}, {"float", "x"},
    };
    for (auto& [kind, value] : cases) {
        Result r = Save({"set", "k", kind, value}, path);
        EXPECT_EQ(r.code, kExitUsage) << kind << " " << value;
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
    }
    EXPECT_TRUE(Files(dir).empty());

    // The loop above shows that a refused value does not create the file; this part shows that it
    // does not touch a value already stored.
    ASSERT_EQ(Save({"set", "k", "int", "5"}, path).code, kExitOk);
    EXPECT_EQ(Save({"set", "k", "int", "five"}, path).code, kExitUsage);
    EXPECT_EQ(Save({"get", "k"}, path).out, "5\n");
}

TEST(SaveCommandTest, MissingFileIsOneLineAndNonZeroAndNothingIsCreated) {
    TempDir dir;
    std::string path = dir / "none.sqlite";
    // The first element spells out its type so that the list's element type can be deduced. The
    // set subcommand is left out because it creates a missing file.
    for (std::vector<std::string> args :
         {std::vector<std::string>{"dump"}, {"get", "k"}, {"reset"}}) {
        Result r = Save(args, path);
        EXPECT_EQ(r.code, kExitFailure) << args[0];
        EXPECT_EQ(Lines(r.err), 1u) << r.err;
        EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
        EXPECT_TRUE(r.out.empty());
    }
    EXPECT_TRUE(Files(dir).empty());
}

TEST(SaveCommandTest, GetOfAnAbsentKeyFails) {
    TempDir dir;
    std::string path = dir / "save.sqlite";
    ASSERT_EQ(Save({"set", "a", "int", "1"}, path).code, kExitOk);
    Result r = Save({"get", "b"}, path);
    EXPECT_EQ(r.code, kExitFailure);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(Lines(r.err), 1u);
}

TEST(SaveCommandTest, ResetDeletesEveryKey) {
    TempDir dir;
    std::string path = dir / "save.sqlite";
    ASSERT_EQ(Save({"set", "a", "int", "1"}, path).code, kExitOk);
    ASSERT_EQ(Save({"set", "b", "string", "x"}, path).code, kExitOk);
    EXPECT_EQ(Save({"reset"}, path).code, kExitOk);
    // A dump of a missing file would fail, so success with empty output shows that reset removed
    // the keys and kept a usable file.
    Result r = Save({"dump"}, path);
    EXPECT_EQ(r.code, kExitOk);
    EXPECT_EQ(r.out, "");
}

TEST(SaveCommandTest, BrokenOrForeignFileIsRefusedAndLeftAsItWas) {
    TempDir dir;
    std::string broken = dir / "broken.sqlite";
    WriteFile(broken, "this is not a database\n");
    std::string foreign = dir / "foreign.sqlite";
    {
        // Another program's database: valid SQLite, but no save table.
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(foreign.c_str(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes (t TEXT); INSERT INTO notes VALUES ('x')",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        // Closed before the bytes are read below, so the comparison starts from a finished file.
        sqlite3_close(db);
    }
    const std::vector<std::string> before = Files(dir);
    for (const std::string& path : {broken, foreign}) {
        const std::string bytes = ReadFile(path);
        // Here set is included: it may create a missing file, but it must not add its table to
        // another program's database.
        for (std::vector<std::string> args : {std::vector<std::string>{"dump"},
                                              {"get", "k"},
                                              {"set", "k", "int", "1"},
                                              {"reset"}}) {
            Result r = Save(args, path);
            EXPECT_EQ(r.code, kExitFailure) << path << " " << args[0];
            EXPECT_EQ(Lines(r.err), 1u) << r.err;
            EXPECT_NE(r.err.find(path), std::string::npos) << r.err;
            // Compared after each subcommand, so a change is blamed on the one that made it.
            EXPECT_EQ(ReadFile(path), bytes) << path << " " << args[0];
        }
    }
    EXPECT_EQ(Files(dir), before);
}

}  // namespace
