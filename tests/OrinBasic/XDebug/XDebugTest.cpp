/*
 * Checks the XDebug logging front end: which keys pass the mask, how a line's text is built, how
 * format strings are applied and how the file writer is owned. The fixture listens to the engine
 * log and collects what comes through, so most tests set a mask, log and compare the collected
 * lines. Mask and writer are static state of XDebug, which is why the fixture resets them around
 * each test. The format cases need no log and call CompositeFormat directly. The last test lets a
 * child process exit with a writer still set.
 */
#include "OrinBasic/XDebug/XDebug.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "OrinBasic/XDebug/CompositeFormat.h"

namespace {

using Engine::LogLevel;
using OrinBasic::XDebug;

struct Line {
    LogLevel level;
    std::string text;
    // Lets EXPECT_EQ compare whole vectors of lines, level and text together.
    bool operator==(const Line&) const = default;
};

// Collects the engine log's lines; each test starts from mask 0 and leaves it there.
class XDebugTest : public ::testing::Test {
protected:
    void SetUp() override {
        XDebug::SetLogActive(0);
        Engine::Log::SetStderrEnabled(false);
        // The listener captures this, so TearDown has to remove it before the fixture is
        // destroyed.
        id_ = Engine::Log::AddListener([this](LogLevel level, const std::string& text) {
            lines_.push_back({level, text});
        });
    }
    void TearDown() override {
        Engine::Log::RemoveListener(id_);
        Engine::Log::SetStderrEnabled(true);
        XDebug::SetLogActive(0);
        // Also covers a test that stopped at a failed ASSERT with its writer still set; with no
        // writer it does nothing.
        XDebug::SafeReleaseWriteOut();
    }
    std::vector<Line> lines_;
    int id_ = 0;
};

TEST_F(XDebugTest, AKeyIsActiveWhenItSharesABitWithTheMask) {
    struct Case {
        uint32_t mask;
        uint32_t key;
        bool active;
    };
    // The test is mask AND key not being zero: 2 and 3 share bit 2, so the key is active, while 2
    // and 1 share nothing. Key 0 has no bits and stays inactive even under the full mask.
    for (Case c : std::vector<Case>{{0, 1, false},
                                    {0, 0xFFFFFFFFu, false},
                                    {2, 3, true},
                                    {2, 1, false},
                                    {2, 2, true},
                                    {0x40000, 0x40000, true},
                                    {0x40000, 0x10000, false},
                                    {0xFFFFFFFFu, 0x80000000u, true},
                                    {0xFFFFFFFFu, 0, false}}) {
        XDebug::SetLogActive(c.mask);
        EXPECT_EQ(XDebug::Active(c.key), c.active) << std::hex << c.mask << " / " << c.key;
    }
}

TEST_F(XDebugTest, NothingIsWrittenWhileTheMaskIsZero) {
    XDebug::LogError("lost", 1);
    XDebug::Log("lost");
    XDebug::LogWarning("lost");
    XDebug::LogErrorFormat(1, "lost {0}", 3);
    EXPECT_TRUE(lines_.empty());
}

TEST_F(XDebugTest, LinesCarryTheKeyNameAndTheLevelOfTheCall) {
    XDebug::SetLogActive(0xFFFFFFFFu);
    XDebug::AddKeyInfo(0x10000, "network");
    XDebug::AddKeyInfo(0x10000, "net");  // a later name replaces the earlier one

    XDebug::Log("hello");
    XDebug::LogWarning(42, 0x10000);
    // No name was registered for this key, so the line gets [NoName], just like a call without a
    // key. A bool is written as "True".
    XDebug::LogError(true, 0x20000000);
    XDebug::Log(std::string("s"), 0x10000);

    EXPECT_EQ(lines_, (std::vector<Line>{{LogLevel::Info, "[NoName]hello"},
                                         {LogLevel::Warning, "[net]42"},
                                         {LogLevel::Error, "[NoName]True"},
                                         {LogLevel::Info, "[net]s"}}));
}

TEST_F(XDebugTest, FormattedErrorsPutTheKeyNameInFrontOfTheFormat) {
    // Only this one bit is set, so the lines below get through because of the key they pass.
    XDebug::SetLogActive(0x40000);
    XDebug::AddKeyInfo(0x40000, "sys");
    XDebug::LogErrorFormat(0x40000, "rule {0} of {1} failed: {0}", "a", 7);
    // A format that cannot be applied still reaches the log with its arguments.
    XDebug::LogErrorFormat(0x40000, "rule {2}", "a");

    // The second format asks for index 2 with just one argument. Its line keeps the format text
    // unexpanded and shows the argument in quotes, so no error is lost to a bad format.
    ASSERT_EQ(lines_.size(), 2u);
    EXPECT_EQ(lines_[0], (Line{LogLevel::Error, "[sys]rule a of 7 failed: a"}));
    EXPECT_EQ(lines_[1].level, LogLevel::Error);
    EXPECT_NE(lines_[1].text.find("[sys]rule {2}"), std::string::npos);
    EXPECT_NE(lines_[1].text.find("'a'"), std::string::npos);
}

TEST(CompositeFormat, IndexesPaddingAndBraces) {
    struct Case {
        const char* format;
        std::optional<std::string> text;
    };
    const std::vector<std::string> args = {"ab", "中文"};
    // A positive width pads on the left and a negative one on the right: "ab" in width 4 gets two
    // spaces. Width counts characters and not bytes, so the two Chinese characters in width 3 get
    // one space. A specifier such as D2 leaves a string unchanged. Doubled braces stand for one,
    // so {{{0}}} reads as {{, {0}, }}. An index out of range, a malformed or unclosed item, a lone
    // brace or a huge width gives nullopt.
    for (const Case& c : std::vector<Case>{{"{0}-{1}", "ab-中文"},
                                           {"[{0,4}]", "[  ab]"},
                                           {"[{0,-4}]", "[ab  ]"},
                                           {"[{1,3}]", "[ 中文]"},
                                           {"{0:D2}", "ab"},
                                           {"{{{0}}}", "{ab}"},
                                           {"plain", "plain"},
                                           {"{2}", std::nullopt},
                                           {"{-1}", std::nullopt},
                                           {"{x}", std::nullopt},
                                           {"{0", std::nullopt},
                                           {"0}", std::nullopt},
                                           {"{}", std::nullopt},
                                           {"{0,99999999}", std::nullopt}}) {
        EXPECT_EQ(OrinBasic::CompositeFormat::Apply(c.format, args), c.text) << c.format;
    }
}

TEST_F(XDebugTest, ReleasingWithoutAWriterDoesNothingAndAWriterIsReleasedOnce) {
    XDebug::SafeReleaseWriteOut();
    EXPECT_EQ(XDebug::WriteOut(), nullptr);

    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("orin-xdebug-" + std::to_string(::getpid()));
    // The writer appends, so a file left from an earlier run is removed first.
    std::filesystem::remove(file);
    // Ownership moves to XDebug; from here on the test reaches the writer only through WriteOut().
    XDebug::SetWriteOut(std::make_unique<OrinBasic::LogWriteOut>(file));
    ASSERT_NE(XDebug::WriteOut(), nullptr);
    ASSERT_TRUE(XDebug::WriteOut()->IsOpen());

    XDebug::SafeReleaseWriteOut();
    EXPECT_EQ(XDebug::WriteOut(), nullptr);
    // The first release left the pointer null, so this one takes the same path as the call without
    // a writer.
    XDebug::SafeReleaseWriteOut();
    EXPECT_EQ(XDebug::WriteOut(), nullptr);
    std::filesystem::remove(file);
}

// A writer that is still set when the process exits is released before the engine log goes away:
// its last lines reach the file and the exit is clean.
TEST(XDebugAtExit, AWriterStillSetIsReleasedBeforeTheLogGoesAway) {
    std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("orin-xdebug-exit-" + std::to_string(::getpid()));
    std::filesystem::remove(file);
    // The block runs in a child process, so its writer and its stderr setting do not touch this
    // one. It neither flushes nor releases: std::exit runs the static cleanup, and that alone has
    // to get the queued line into the file.
    EXPECT_EXIT(
        {
            Engine::Log::SetStderrEnabled(false);
            XDebug::SetWriteOut(std::make_unique<OrinBasic::LogWriteOut>(file));
            Engine::Log::Info("last words");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
    // EXPECT_EXIT has waited for the child to end, so the file is complete and can be read without
    // a flush.
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    EXPECT_NE(line.find("[info] last words"), std::string::npos) << line;
    std::filesystem::remove(file);
}

}  // namespace
