#include "app/AppPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/app/AppTestSupport.h"

namespace {

using OrinChat::AppPaths;
using OrinChatTest::TempDir;
namespace fs = std::filesystem;

// A folder holding an installed layout (prefix/bin, prefix/share/orin-chat/content) and a source
// tree (src/content), each made only when a case asks for it.
TEST(AppPathsTest, ContentIsLookedForBesideTheExecutableThenInTheSourceTree) {
    struct Case {
        const char* name;
        bool installed, source;
        const char* expected;  // relative to the temporary folder
    };
    const Case cases[] = {
        {"installed copy only", true, false, "prefix/share/orin-chat/content"},
        {"an installed copy wins over the source tree", true, true,
         "prefix/share/orin-chat/content"},
        {"a build run finds the source tree", false, true, "src/content"},
        {"neither: the installed location is named", false, false,
         "prefix/share/orin-chat/content"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path bin = dir.path() / "prefix" / "bin";
        fs::create_directories(bin);
        if (c.installed) fs::create_directories(dir.path() / "prefix/share/orin-chat/content");
        if (c.source) fs::create_directories(dir.path() / "src/content");
        EXPECT_EQ(AppPaths::FindContentDir(bin.string(), (dir.path() / "src").string()),
                  (dir.path() / c.expected).string())
            << c.name;
    }
}

TEST(AppPathsTest, AFileInPlaceOfTheContentFolderIsPassedOver) {
    TempDir dir;
    fs::create_directories(dir.path() / "prefix/bin");
    fs::create_directories(dir.path() / "prefix/share/orin-chat");
    OrinChatTest::WriteFile(dir / "prefix/share/orin-chat/content", "not a folder");
    fs::create_directories(dir.path() / "src/content");
    EXPECT_EQ(AppPaths::FindContentDir(dir / "prefix/bin", dir / "src"), dir / "src/content");
    // No source tree known (an empty path) and no executable folder: the installed location
    // relative to the working folder.
    EXPECT_EQ(AppPaths::FindContentDir("", ""), "../share/orin-chat/content");
}

}  // namespace
