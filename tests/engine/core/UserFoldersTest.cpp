// The user data folder by the XDG base directory rules.
#include "engine/core/UserFolders.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace {

class UserFoldersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The names are string literals, so the stored pointers stay valid. The values are copied
        // into strings, because a later setenv may invalidate what getenv returned.
        for (const char* name : {"XDG_DATA_HOME", "HOME"})
            if (const char* value = std::getenv(name))
                saved_.emplace_back(name, value);
            else
                saved_.emplace_back(name, std::nullopt);
    }
    void TearDown() override {
        // A variable that had no value is removed again rather than set, so later tests in the
        // process find the environment as it was.
        for (auto& [name, value] : saved_)
            if (value)
                ::setenv(name, value->c_str(), 1);
            else
                ::unsetenv(name);
    }
    static void Set(const char* name, const char* value) {
        // setenv needs a real string, so null is turned into removal.
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }

    std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

TEST_F(UserFoldersTest, OnlyAnAbsoluteDataHomeCountsElseTheHomeFolder) {
    struct Case {
        const char* xdg;  // null: unset
        const char* expected;
    };
    // A value counts when it starts with a slash. The tilde is expanded by shells, not here, so
    // "~/data" is relative like "./data" and the home folder is used.
    const Case cases[] = {
        {"/data/home", "/data/home/orin-chat"},
        {nullptr, "/home/player/.local/share/orin-chat"},
        {"", "/home/player/.local/share/orin-chat"},
        {"relative/data", "/home/player/.local/share/orin-chat"},
        {"./data", "/home/player/.local/share/orin-chat"},
        {"~/data", "/home/player/.local/share/orin-chat"},
    };
    for (const Case& c : cases) {
        Set("HOME", "/home/player");
        Set("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(Engine::UserFolders::DataDir(), c.expected) << (c.xdg ? c.xdg : "unset");
    }
    // A relative HOME is not a home folder either: the password database's one is used.
    Set("XDG_DATA_HOME", nullptr);
    Set("HOME", "relative/home");
    const std::string dir = Engine::UserFolders::DataDir();
    // The account's home folder differs between machines, so the check accepts an absolute path or
    // no path, but not one built on the relative HOME.
    EXPECT_TRUE(dir.empty() || dir[0] == '/') << dir;
}

}  // namespace
