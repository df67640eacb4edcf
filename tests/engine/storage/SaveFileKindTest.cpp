// A save path that names something other than a plain file is refused before it is opened: a
// FIFO would block the game on its first read, a device would be written to.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/storage/SqliteKeyValueStore.h"

namespace {

namespace fs = std::filesystem;
using Engine::SqliteKeyValueStore;

TEST(SaveFileKind, OnlyARegularFileIsOpenedAsASave) {
    std::string pattern = (fs::temp_directory_path() / "orin-savekind-XXXXXX").string();
    const fs::path dir = ::mkdtemp(pattern.data());
    ASSERT_EQ(::mkfifo((dir / "fifo.sqlite").c_str(), 0600), 0);
    fs::create_directories(dir / "folder.sqlite");
    fs::create_symlink(dir / "fifo.sqlite", dir / "link.sqlite");
    fs::create_symlink("/dev/null", dir / "device.sqlite");
    for (const char* name : {"fifo.sqlite", "folder.sqlite", "link.sqlite", "device.sqlite"}) {
        for (auto mode :
             {SqliteKeyValueStore::Mode::ReadWrite, SqliteKeyValueStore::Mode::ReadOnly}) {
            SCOPED_TRACE(name);
            std::string whyNot;
            EXPECT_EQ(SqliteKeyValueStore::Open((dir / name).string(), mode, &whyNot), nullptr);
            EXPECT_NE(whyNot.find("is not a regular file"), std::string::npos) << whyNot;
        }
    }
    EXPECT_TRUE(fs::is_fifo(dir / "fifo.sqlite"));  // left as it was
    fs::remove_all(dir);
}

}  // namespace
