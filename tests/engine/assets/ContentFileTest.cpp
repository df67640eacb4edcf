/*
 * Checks how content files are read and parsed. The reading tests build a folder with links, a
 * FIFO, a folder and a device, and expect bytes for regular files inside the root and an error
 * text for the rest. The parsing tests hold the JSON functions to a nesting limit, compare their
 * values and messages with those of nlohmann::json, and check that the ordered variant keeps the
 * order of the file.
 */
#include "engine/assets/ContentFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "tests/engine/assets/ContentFixture.h"

using namespace Engine;
using namespace AssetsTest;
namespace fs = std::filesystem;

namespace {

// Text of arrays nested `levels` deep: Nested(3) is "[[[]]]". The count must not be negative,
// since it is used as a string length.
std::string Nested(int levels) {
    return std::string(levels, '[') + std::string(levels, ']');
}

TEST(ContentFileRead, OnlyRegularFilesInsideTheRootAreRead) {
    TempContent content;
    TempContent outside;  // another folder: the content root is set back to `content` below
    content.Write("Config/Plain.json", "{}");
    content.Write("Config/Real.json", "inside");
    outside.Write("secret.txt", "root:x:0:0");
    // Three links to tell apart: one that stays inside the root, one file link that leaves it, and
    // a folder link, "Away", through which a path looks internal though its file lies outside.
    fs::create_symlink(content.Path("Config/Real.json"), content.Path("Config/Linked.json"));
    fs::create_symlink(outside.Path("secret.txt"), content.Path("Config/Out.json"));
    fs::create_directory_symlink(fs::path(outside.Path("")), content.Path("Away"));
    // Opening a FIFO for reading normally blocks until a writer appears, so a reader that opened
    // it without looking at its kind would hang this test.
    ASSERT_EQ(::mkfifo(content.Path("Config/Fifo.json").c_str(), 0600), 0);
    fs::create_directories(content.Path("Config/Folder.json"));
    // This device delivers bytes without end; reading it to the end would not return.
    fs::create_symlink("/dev/zero", content.Path("Config/Zero.json"));

    struct Case {
        const char* file;
        const char* bytes;  // null: refused, with `error` starting so
        const char* error;
    };
    const Case cases[] = {
        {"Config/Plain.json", "{}", nullptr},
        {"Config/Linked.json", "inside", nullptr},  // a link that stays inside works
        {"Config/Out.json", nullptr, "leads to '"},
        {"Away/secret.txt", nullptr, "leads to '"},
        {"Config/Fifo.json", nullptr, "is a FIFO, not a regular file"},
        {"Config/Folder.json", nullptr, "is a folder, not a regular file"},
        {"Config/Zero.json", nullptr, "leads to '/dev/zero', outside the content folder"},
        {"Config/Missing.json", nullptr, "does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        std::string error;
        // The root is passed in, so the check depends on this argument and not on the root that
        // Resources has at the moment.
        std::optional<std::string> bytes =
            ContentFile::Read(content.Path(c.file), content.Path(""), error);
        if (c.bytes) {
            // ASSERT leaves the test when nothing was read, so the dereference below is reached
            // with a value only.
            ASSERT_TRUE(bytes) << error;
            EXPECT_EQ(*bytes, c.bytes);
        } else {
            EXPECT_FALSE(bytes);
            // rfind with position 0 tests for a prefix. The rest of the message may hold a
            // resolved path, which differs from run to run.
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
        }
    }
    // Without a root only the kind of file counts: the device is still refused.
    std::string error;
    // With an empty root the link out of the folder is followed and read. The device now fails for
    // its kind, while the table above got the "outside" message for it: with a root, the place is
    // judged before the kind.
    EXPECT_TRUE(ContentFile::Read(content.Path("Config/Out.json"), "", error));
    EXPECT_FALSE(ContentFile::Read(content.Path("Config/Zero.json"), "", error));
    EXPECT_EQ(error.rfind("is a device, not a regular file", 0), 0u) << error;
}

TEST(ContentFileRead, ReadJsonLogsOneLineNamingTheFile) {
    TempContent content;
    content.Write("settings.json", R"({"a": 1, /* a note */ "b": "x"})");
    content.Write("broken.json", R"({"a": 1,})");
    ASSERT_EQ(::mkfifo(content.Path("fifo.json").c_str(), 0600), 0);
    LogCapture log;
    // The third argument is the name that starts the log line; it need not be the path, as
    // "settings" shows.
    std::optional<nlohmann::json> json =
        ContentFile::ReadJson(content.Path("settings.json"), content.Path(""), "settings");
    ASSERT_TRUE(json);
    EXPECT_EQ((*json)["b"], "x");
    EXPECT_TRUE(log.lines.empty());
    // The trailing comma makes this text malformed; the FIFO next fails before there is any text
    // to parse. Each gives one line, in the order of the calls.
    EXPECT_FALSE(ContentFile::ReadJson(content.Path("broken.json"), "", "broken.json"));
    EXPECT_FALSE(ContentFile::ReadJson(content.Path("fifo.json"), "", "fifo.json"));
    ASSERT_EQ(log.lines.size(), 2u) << log.Joined();
    EXPECT_EQ(log.lines[0].rfind("broken.json: parse error at line 1", 0), 0u) << log.lines[0];
    EXPECT_EQ(log.lines[1].rfind("fifo.json: is a FIFO, not a regular file", 0), 0u)
        << log.lines[1];
}

TEST(ContentFileParse, NestingIsLimitedWhateverTheKindOfValue) {
    const int limit = ContentFile::kMaxJsonDepth;
    struct Case {
        std::string text;
        bool parses;
    };
    // An object counts as a level like an array. With the limit at 256, an object around 255
    // arrays is just allowed and one around 256 arrays makes 257 and is refused.
    const Case cases[] = {
        {Nested(limit), true},
        {Nested(limit + 1), false},
        {R"({"a": )" + Nested(limit - 1) + "}", true},
        {R"({"a": )" + Nested(limit) + "}", false},
        {Nested(150000), false},               // would overflow the stack of a recursive copy
        {"[" + Nested(limit) + ", 1", false},  // cut short as well: the depth is what is said
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.size());
        std::string error;
        EXPECT_EQ(ContentFile::ParseJson(c.text, error).has_value(), c.parses) << error;
        // Both parsers share the limit and its message, so each case runs through both.
        EXPECT_EQ(ContentFile::ParseOrderedJson(c.text, error).has_value(), c.parses) << error;
        if (!c.parses) {
            EXPECT_EQ(error,
                      "objects and arrays nest more than 256 levels deep; flatten the "
                      "data (not read)");
        }
    }
    std::string error;
    // Comments are where the two differ: ParseJson skips them, ParseOrderedJson reports a parse
    // error.
    EXPECT_TRUE(ContentFile::ParseJson("[1, // one\n 2]", error));
    EXPECT_FALSE(ContentFile::ParseOrderedJson("[1, // one\n 2]", error));
    EXPECT_EQ(error.rfind("parse error at line 1", 0), 0u) << error;
}

TEST(ContentFileParse, ValuesAndErrorsAreTheLibrarysOwn) {
    // Parsed values equal the library's reading of the same text with comments allowed, and a
    // malformed text says what the library says, without its exception prefix.
    const std::string texts[] = {
        R"({"a": 1, "b": [true, false, null], "c": {"d": -2, "e": 1.5, "f": 18446744073709551615}})",
        R"({"k": 1, "k": 2, "j": 3})",  // a repeated member: the last value
        R"(["a string longer than fifteen bytes", "x", "another string long enough to move", ""])",
        R"({"\u00e9\n": "\u4e2d\"", "": {}, "e": [], "z": [[], {}]})",
        "42",
        "\"top\"",
        "/* a note */ {\"a\": [1, // one\n 2]}",
        R"({"a": 1,})",
        R"([1 2])",
        R"({"a": 1e999})",
        "[\"\x01\"]",
        "{\"a\": \"\xff\"}",
        "",
        "[1] [2]",
    };
    // The library is the yardstick: whatever it returns or throws for a text decides what
    // ParseJson has to do, so a new text can be added without stating its result.
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        std::string error;
        std::optional<nlohmann::json> parsed = ContentFile::ParseJson(text, error);
        try {
            // The arguments mean no callback, exceptions on, comments ignored.
            const nlohmann::json expected = nlohmann::json::parse(text, nullptr, true, true);
            ASSERT_TRUE(parsed) << error;
            EXPECT_EQ(*parsed, expected);
        } catch (const nlohmann::json::exception& e) {
            EXPECT_FALSE(parsed);
            const std::string what = e.what();
            // The library's text starts with a bracketed prefix such as
            // "[json.exception.parse_error.101] "; the cut falls just behind the first "] ".
            EXPECT_EQ(error, what.substr(what.find("] ") + 2));
        }
    }
}

TEST(ContentFileParse, OrderedValuesKeepTheFileOrder) {
    std::string error;
    // A plain nlohmann::json would sort the members and put "a" before "z"; the ordered type keeps
    // the order of insertion.
    std::optional<nlohmann::ordered_json> parsed =
        ContentFile::ParseOrderedJson(R"({"z": 1, "a": {"y": [2], "b": 3}, "z": 4})", error);
    ASSERT_TRUE(parsed) << error;
    // A repeated member keeps its first place and takes the last value.
    EXPECT_EQ(parsed->dump(), R"({"z":4,"a":{"y":[2],"b":3}})");
}

}  // namespace
