// Whole output files: only a complete file ever replaces the target, and every failure is
// reported with nothing left behind.
#include "engine/core/OutputFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

#include "engine/core/Trace.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempDir.h"

namespace {

namespace fs = std::filesystem;

// GoogleTest builds a fresh fixture for each test, so the exact counts taken from Entries() rely
// on temp_ starting out empty and holding only what that test writes.
class OutputFileTest : public ::testing::Test {
protected:
    std::string Path(const std::string& name) const { return temp_ / name; }
    static std::string Read(const std::string& path) { return Engine::test::ReadFile(path); }
    // The empty braces become a default-constructed directory_iterator, which is the end marker.
    // Only direct children are counted, and a symlink counts as an entry of its own.
    size_t Entries() const {
        return static_cast<size_t>(std::distance(fs::directory_iterator(temp_.path()), {}));
    }

    Engine::test::TempDir temp_;
};

TEST_F(OutputFileTest, ReplacesTheTargetWholeAndFollowsALink) {
    std::string error;
    ASSERT_TRUE(Engine::OutputFile::WriteReplacing(Path("a.png"), "first", error)) << error;
    ASSERT_TRUE(Engine::OutputFile::WriteReplacing(Path("a.png"), "second", error)) << error;
    EXPECT_EQ(Read(Path("a.png")), "second");
    // Masking with owner_read compares that single bit, so the result does not depend on the umask
    // the tests run under.
    EXPECT_EQ(fs::status(Path("a.png")).permissions() & fs::perms::owner_read,
              fs::perms::owner_read);

    // The link's target is relative and resolves against the link's own folder, so it means the
    // a.png beside it. Renaming a new file onto the link's path would replace the link itself,
    // which the is_symlink check would catch.
    fs::create_symlink("a.png", Path("link.png"));
    ASSERT_TRUE(Engine::OutputFile::WriteReplacing(Path("link.png"), "third", error)) << error;
    EXPECT_TRUE(fs::is_symlink(Path("link.png")));
    EXPECT_EQ(Read(Path("a.png")), "third");
    EXPECT_EQ(Entries(), 2u);  // no temporary file stays behind
}

TEST_F(OutputFileTest, FailuresLeaveTheTargetAsItWasAndNoTemporaryFile) {
    struct Case {
        const char* what;
        std::string path;
        const char* error;  // a part of the reason
    };
    // The paths under /dev and /proc need Linux. /proc refuses new files even to root, whereas a
    // folder with its write permission removed would not stop a test run as root.
    const Case cases[] = {
        {"a device", "/dev/full", "not a regular file"},
        {"a folder", temp_.path().string(), "it is a folder"},
        {"a missing folder", Path("missing/a.png"), "cannot create a file in the folder"},
        {"a read-only folder", "/proc/orin-out.png", "cannot create a file in the folder"},
        {"no name", "", "no file name"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(Engine::OutputFile::WriteReplacing(c.path, "bytes", error)) << c.what;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
    }
    // Zero also shows that the folder "missing" was not created on the way to the failure.
    EXPECT_EQ(Entries(), 0u);
}

TEST_F(OutputFileTest, TraceWritesAreCheckedAndAFailedOneIsLoggedOnceAndReported) {
    Engine::test::ProblemLogCapture log;
    ASSERT_TRUE(Engine::Trace::Open(Path("trace.jsonl")));
    Engine::Trace::Emit("probe");
    EXPECT_TRUE(Engine::Trace::Close());
    EXPECT_NE(Read(Path("trace.jsonl")).find("\"ev\":\"probe\""), std::string::npos);

    // /dev/full opens, and every write to it fails as on a full disk.
    ASSERT_TRUE(Engine::Trace::Open("/dev/full"));
    for (int i = 0; i < 3; ++i)
        Engine::Trace::Emit("probe");
    // Open succeeded on the device, so the result of Close is where the caller learns that lines
    // were lost.
    EXPECT_FALSE(Engine::Trace::Close());
    // Three lines were emitted but one message is expected. It is counted after Close because
    // buffered output may not fail until it is flushed.
    EXPECT_EQ(log.Count("trace: cannot write the trace file '/dev/full'"), 1);
    EXPECT_TRUE(log.Contains("No space left on device"));

    // The failure belongs to that run: the next trace starts clean.
    ASSERT_TRUE(Engine::Trace::Open(Path("again.jsonl")));
    Engine::Trace::Emit("probe");
    EXPECT_TRUE(Engine::Trace::Close());
}

}  // namespace
