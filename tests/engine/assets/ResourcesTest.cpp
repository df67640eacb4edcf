/*
 * Checks the content store: how a path is normalized or refused, how records, texts and pictures
 * are loaded below the root, and what is cached and logged. A path is first reduced to one
 * normalized form, which also serves to find a cached result, then the file is read and decoded.
 * Most tests write files into a temporary root, load them through Resources and compare the result
 * and the captured log lines. The cache lasts until the root changes to another folder or
 * ClearCache is called, so a test that rewrites a file has to do one of these to see the new
 * content.
 */
#include "engine/assets/Resources.h"

#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/stat.h>

#include <filesystem>

#include <map>
#include <string>
#include <vector>

#include "engine/assets/ContentFile.h"
#include "tests/engine/assets/ContentFixture.h"

using namespace Engine;
using AssetsTest::LogCapture;
using AssetsTest::TempContent;

namespace {

// The values leave a gap at 2, so a number has to match a member and not merely lie within the
// range.
enum class Kind { Picture = 0, Text = 1, Friend = 3 };
inline void ReflectEnum(TypeBuilder<Kind>& t, Kind*) {
    // These names are what a JSON string is matched against, not the C++ identifiers: "文字" reads
    // as Kind::Text. The number is accepted as well, so 3 reads as Kind::Friend.
    t.Member("图片", 0).Member("文字", 1).Member("Friend", 3);
}

// Has a field for each kind of value the tests read: integers of both widths, a float, a string,
// an enum, a list and a map with integer keys.
struct PlayerRecord {
    int32_t AiNumberToPlaye = 0;
    std::vector<int32_t> StartAi;
    std::string Name;
    Kind kind = Kind::Picture;
    std::map<int32_t, std::string> Titles;
    int64_t Stamp = 0;
    float Delay = 0;
    // The strings are the member names in the JSON. The order of this table also sets the order of
    // reported errors: a text with a bad Name before a bad StartAi is reported with StartAi first.
    static void Reflect(TypeBuilder<PlayerRecord>& t) {
        t.Field("AiNumberToPlaye", &PlayerRecord::AiNumberToPlaye)
            .Field("StartAi", &PlayerRecord::StartAi)
            .Field("Name", &PlayerRecord::Name)
            .Field("kind", &PlayerRecord::kind)
            .Field("Titles", &PlayerRecord::Titles)
            .Field("Stamp", &PlayerRecord::Stamp)
            .Field("Delay", &PlayerRecord::Delay);
    }
};

TEST(ResourcesPaths, NormalizeNamesOneFileForEveryWayOfWritingIt) {
    struct Case {
        const char* path;
        const char* normalized;
    };
    // Covers the steps of normalizing: the "Assets/Resources/" prefix goes, "./" and doubled
    // slashes collapse, backslashes become slashes, and a known extension is dropped in either
    // case, as ".PNG" shows. "Assets/Other/X" stays whole because just the full prefix is removed.
    const Case cases[] = {
        {"Assets/Resources/UI/X.prefab", "UI/X"},
        {"UI/X", "UI/X"},
        {"UI/X.prefab", "UI/X"},
        {"Config/Player_0.json", "Config/Player_0"},
        {"Art/Head/1.PNG", "Art/Head/1"},
        {"./UI//X", "UI/X"},
        {"UI\\UIToSpeak\\UIToAi", "UI/UIToSpeak/UIToAi"},
        {"Config/v1.5", "Config/v1.5"},  // only known extensions are dropped
        {"Assets/Other/X", "Assets/Other/X"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Resources::Normalize(c.path), c.normalized) << c.path;
}

TEST(ResourcesPaths, PathsLeavingTheRootAreRefusedWithOneLineEach) {
    TempContent content;
    content.Write("Config/Player_0.json", R"({"AiNumberToPlaye": 3})");
    // The explicit length 21 keeps the zero byte inside the last path: 15 characters, the zero and
    // 5 more. Without it the string would end at the zero and name Player_0, which exists, so a
    // loader that cut the path there would find a file.
    const std::string escapes[] = {"../secret", "/etc/passwd", "Config/../../x", "C:\\x",
                                   std::string("Config/Player_0\0.json", 21)};
    for (const std::string& path : escapes) {
        LogCapture log;
        // An empty string is the sign of a refused path.
        EXPECT_EQ(Resources::Normalize(path), "");
        EXPECT_EQ(log.lines.size(), 1u) << path;
        EXPECT_NE(log.Joined().find("leaves the content root"), std::string::npos);
        // Drops the line from Normalize, so the count below covers the three loads alone. Refusals
        // are not remembered: each load logs its own line.
        log.lines.clear();
        EXPECT_EQ(Resources::Load<PlayerRecord>(path), nullptr);
        EXPECT_FALSE(Resources::LoadText(path));
        EXPECT_EQ(Resources::LoadPicture(path), nullptr);
        EXPECT_EQ(log.lines.size(), 3u) << path;  // one refusal per attempt, nothing else
    }
}

TEST(ResourcesPaths, NaturalOrderComparesDigitRunsAsNumbers) {
    std::vector<std::string> names = {"PlayerShow_10", "PlayerShow_2", "PlayerShow_1",
                                      "PlayerShow_02", "Player",       "PlayerShow_1a",
                                      "PlayerShow_100"};
    // Digit runs compare by value, so 2 comes before 10 and 10 before 100, where plain string
    // order would put 10 before 2. Equal values still need a fixed order: "02" goes before "2". A
    // name that is the beginning of another goes first.
    std::sort(names.begin(), names.end(), Resources::NaturalLess);
    EXPECT_EQ(names,
              (std::vector<std::string>{"Player", "PlayerShow_1", "PlayerShow_1a", "PlayerShow_02",
                                        "PlayerShow_2", "PlayerShow_10", "PlayerShow_100"}));
    // std::sort needs a strict order, in which no element is less than itself.
    EXPECT_FALSE(Resources::NaturalLess("a2", "a2"));
}

// Gives each test a new root, so neither files nor cached results carry over from the test before.
class ResourcesTest : public ::testing::Test {
protected:
    TempContent content;
};

TEST_F(ResourcesTest, RecordsReadThroughTheFieldTableAndStayCached) {
    // Apart from the comment, this text has a member the record does not know, which is ignored,
    // and a map key that JSON can only write as a string, "1", which becomes the integer 1.
    content.Write("Config/Player_0.json", R"({
        // hand-written records may carry comments
        "AiNumberToPlaye": 3, "StartAi": [1, 2], "Name": "小明", "kind": "文字",
        "Titles": {"1": "one"}, "Unknown": {"ignored": true}
    })");
    LogCapture log;
    auto record = Resources::Load<PlayerRecord>("Config/Player_0");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->AiNumberToPlaye, 3);
    EXPECT_EQ(record->StartAi, (std::vector<int32_t>{1, 2}));
    EXPECT_EQ(record->Name, "小明");
    EXPECT_EQ(record->kind, Kind::Text);
    EXPECT_EQ(record->Titles.at(1), "one");
    // Compares pointers, not contents: the path with its extension has to reach the same cached
    // record.
    EXPECT_EQ(Resources::Load<PlayerRecord>("Config/Player_0.json"), record);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();

    content.Write("Config/Player_1.json", R"({"kind": 3})");
    EXPECT_EQ(Resources::Load<PlayerRecord>("Config/Player_1")->kind, Kind::Friend);
}

TEST_F(ResourcesTest, MissingRecordIsNullWithoutALogLine) {
    LogCapture log;
    // A missing record is quiet, unlike a missing picture, which is logged; the caller has to test
    // for null.
    EXPECT_EQ(Resources::Load<PlayerRecord>("Config/Nothing"), nullptr);
    EXPECT_FALSE(Resources::Exists("Config/Nothing", ".json"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(ResourcesTest, MalformedRecordIsNullWithOneLineNamingFileAndPlace) {
    struct Case {
        const char* text;
        const char* expected;  // part of the one log line
    };
    // Besides wrong types and bad syntax, the table tests limits: 1e12 is above the 32-bit maximum
    // of 2147483647, 9223372036854775808 is one above the 64-bit maximum, and 1e300 is a valid
    // double but beyond float. The last case has two bad fields, and both appear in one line,
    // joined by "; ".
    const Case cases[] = {
        {R"({"AiNumberToPlaye": "3"})", "AiNumberToPlaye: expected a 32-bit integer, got a string"},
        {R"({"AiNumberToPlaye": 3,})", "parse error at line 1"},
        {R"({"StartAi": [1, "x"]})", "StartAi[1]: expected a 32-bit integer"},
        {R"({"kind": "Nope"})", "kind: 'Nope' is not a member"},
        {R"({"kind": 7})", "kind: 7 is not a member"},
        {R"({"AiNumberToPlaye": 1e12})", "AiNumberToPlaye: expected a 32-bit integer"},
        {R"({"Stamp": 9223372036854775808.0})", "Stamp: expected an integer"},
        {R"({"Delay": 1e300})", "Delay: expected a number within the float range"},
        {R"({"Titles": {"x": "?"}})", "Titles.x: key is not a int"},
        {R"([1, 2])", "expected an object, got an array"},
        {"", "parse error"},
        {R"({"Name": 1, "StartAi": 2})",
         "StartAi: expected an array, got a number; Name: expected a string"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case needs a path of its own, because the result for a path is remembered, failures
        // included.
        std::string path = "Config/Player_" + std::to_string(n++);
        content.Write(path + ".json", c.text);
        LogCapture log;
        EXPECT_EQ(Resources::Load<PlayerRecord>(path), nullptr) << c.text;
        EXPECT_EQ(Resources::Load<PlayerRecord>(path), nullptr);  // remembered: no second line
        ASSERT_EQ(log.lines.size(), 1u) << c.text << "\n" << log.Joined();
        // The line starts with the root's folder name and the full file name, although the load
        // was asked for without the extension.
        EXPECT_EQ(log.lines[0].rfind(content.Folder() + "/" + path + ".json: ", 0), 0u)
            << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.expected), std::string::npos) << log.lines[0];
    }
}

// Texts the fast parser refuses are read as trees: they load as before, and a broken one is
// reported in the tree parser's words.
TEST_F(ResourcesTest, TextsTheFastParserRefusesLoadOrFailAsTrees) {
    // 254 arrays and an object inside the record's object: 256 levels, the most there may be.
    const std::string deepest = std::string(254, '[') + "{}" + std::string(254, ']');
    // The integers in the third text are one above the unsigned 64-bit maximum and one below the
    // signed minimum. They belong to members the record does not have, so they must not stop the
    // load.
    const std::string loads[] = {
        "// a comment\n{\"AiNumberToPlaye\": 5 /* and another */}",
        "\xEF\xBB\xBF{\"AiNumberToPlaye\": 5}",
        R"({"AiNumberToPlaye": 5, "Big": 18446744073709551616, "Small": -9223372036854775809})",
        R"({"AiNumberToPlaye": 5, "Deep": )" + deepest + "}",
    };
    int n = 0;
    for (const std::string& text : loads) {
        SCOPED_TRACE(text.substr(0, 80));
        const std::string path = "Config/Loads_" + std::to_string(n++);
        content.Write(path + ".json", text);
        LogCapture log;
        auto record = Resources::Load<PlayerRecord>(path);
        ASSERT_NE(record, nullptr) << log.Joined();
        EXPECT_EQ(record->AiNumberToPlaye, 5);
        EXPECT_TRUE(log.lines.empty()) << log.Joined();
    }
    // 1e400 is too large even for a double, so it fails while parsing and not at the field as
    // 1e300 does. The last text is built from three literals because "\x01b" in one literal would
    // read the b as another hex digit.
    const std::string broken[] = {
        R"({"AiNumberToPlaye": 3,})",
        "{broken",
        "",
        "// only a comment",
        R"({"Name": "\ud800"})",
        R"({"Delay": 1e400})",
        R"({"Deep": )" + std::string(256, '[') + std::string(256, ']') + "}",  // 257 levels
        R"({"Name": "a)"
        "\x01"
        R"(b"})",
    };
    for (const std::string& text : broken) {
        SCOPED_TRACE(text);
        const std::string path = "Config/Broken_" + std::to_string(n++);
        content.Write(path + ".json", text);
        std::string error;
        // ParseJson supplies the expected message, so the log line of the load below must match it
        // word for word, whichever parser looked at the text first.
        ASSERT_FALSE(ContentFile::ParseJson(text, error));
        LogCapture log;
        EXPECT_EQ(Resources::Load<PlayerRecord>(path), nullptr);
        EXPECT_EQ(log.lines,
                  (std::vector<std::string>{content.Folder() + "/" + path + ".json: " + error}));
    }
}

TEST_F(ResourcesTest, LoadAllReadsAFolderInNaturalOrderAndSkipsMalformedFiles) {
    // Written as 10, 2, 1 so that neither the order of creation nor plain string order, which
    // gives 1, 10, 2, can pass for the natural order 1, 2, 10.
    for (int i : {10, 2, 1})
        content.Write("Config/AiShowLook/PlayerShow_" + std::to_string(i) + ".json",
                      "{\"AiNumberToPlaye\": " + std::to_string(i) + "}");
    content.Write("Config/AiShowLook/PlayerShow_3.json", "{broken");
    content.Write("Config/AiShowLook/notes.txt", "not a record");
    // Subfolders are not searched: a 4 in the result would mean this file was read.
    content.Write("Config/AiShowLook/Sub/PlayerShow_4.json", R"({"AiNumberToPlaye": 4})");
    LogCapture log;
    std::vector<int> seen;
    for (auto& r : Resources::LoadAll<PlayerRecord>("Config/AiShowLook"))
        seen.push_back(r->AiNumberToPlaye);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 10}));
    // The one line is for the broken PlayerShow_3; the text file is passed over in silence.
    EXPECT_EQ(log.lines.size(), 1u) << log.Joined();
    EXPECT_TRUE(Resources::LoadAll<PlayerRecord>("Config/Nowhere").empty());
    // List returns paths relative to the root and without the extension, the form that the load
    // functions take.
    EXPECT_EQ(Resources::List("Config/AiShowLook", ".txt"),
              (std::vector<std::string>{"Config/AiShowLook/notes"}));
}

TEST_F(ResourcesTest, TextsLoadByExactExtensionOrTheFirstTextKind) {
    content.Write("ADRuleCfg_Android.json", R"({"rules": []})");
    content.Write("Notes.txt", "plain");
    content.Write("Notes.xml", "<x/>");
    // Without an extension the text kinds are tried in turn; "Notes" exists as .txt and .xml, and
    // .txt wins.
    EXPECT_EQ(Resources::LoadText("ADRuleCfg_Android"), R"({"rules": []})");
    EXPECT_EQ(Resources::LoadText("Notes"), "plain");
    EXPECT_EQ(Resources::LoadText("Notes.xml"), "<x/>");
    // A stated extension is binding: there is no fallback to Notes.txt or Notes.xml.
    EXPECT_FALSE(Resources::LoadText("Notes.json"));
}

TEST_F(ResourcesTest, PicturesDecodeToRgbaAndFailuresLogOncePerPath) {
    // An opaque red pixel and a green one with alpha 128, so a lost alpha channel or swapped
    // colours would show.
    const unsigned char pixels[] = {255, 0, 0, 255, 0, 255, 0, 128};  // 2 x 1
    std::string file = content.Path("Art/Head/1.png");
    // Writing this file creates the folder Art/Head, which stbi_write_png does not do itself.
    content.Write("Art/Head/keep", "");
    ASSERT_NE(stbi_write_png(file.c_str(), 2, 1, 4, pixels, 8), 0);
    content.Write("Art/Head/broken.png", "not a png");
    // Wider than any picture may be: refused from its header, before its pixels are decoded.
    std::vector<unsigned char> row((Picture::kMaxSide + 1) * 4, 200);
    ASSERT_NE(stbi_write_png(content.Path("Art/Head/wide.png").c_str(), Picture::kMaxSide + 1, 1, 4,
                             row.data(), static_cast<int>(row.size())),
              0);

    LogCapture log;
    auto picture = Resources::LoadPicture("Art/Head/1");
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->width, 2);
    EXPECT_EQ(picture->height, 1);
    // Four bytes per pixel in the order red, green, blue, alpha: 2 x 1 pixels make 8 bytes.
    EXPECT_EQ(picture->rgba, std::vector<uint8_t>(pixels, pixels + 8));
    EXPECT_EQ(picture->source, "Art/Head/1");
    EXPECT_EQ(Resources::LoadPicture("Art/Head/1.png"), picture);
    EXPECT_TRUE(log.lines.empty());

    // The second round must add no lines: failed pictures are remembered by path, so three paths
    // give three lines, in the order of the first round.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(Resources::LoadPicture("Art/Head/missing"), nullptr);
        EXPECT_EQ(Resources::LoadPicture("Art/Head/broken"), nullptr);
        EXPECT_EQ(Resources::LoadPicture("Art/Head/wide"), nullptr);
    }
    ASSERT_EQ(log.lines.size(), 3u) << log.Joined();
    EXPECT_NE(log.lines[0].find("Art/Head/missing.png: picture not found"), std::string::npos);
    EXPECT_NE(log.lines[1].find("Art/Head/broken.png: the picture cannot be decoded"),
              std::string::npos);
    EXPECT_NE(log.lines[2].find("Art/Head/wide.png: the picture is 8193 x 1 pixels, more than "
                                "8192 on a side"),
              std::string::npos)
        << log.lines[2];
}

TEST_F(ResourcesTest, OnlyPlainFilesInsideTheRootAreContent) {
    TempContent outside;  // restores this fixture's root when it goes
    outside.Write("passwd", "root:x:0:0:root:/root:/bin/bash\n");
    outside.Write("Player.json", R"({"AiNumberToPlaye": 9})");
    // Creating `outside` made its folder the root; this sets the root back to the fixture's folder
    // before anything is loaded.
    Resources::SetRoot(content.Path(""));
    namespace fs = std::filesystem;
    content.Write("Config/Real.json", R"({"AiNumberToPlaye": 4})");
    fs::create_directories(content.Path("Config/AllAi"));
    fs::create_directories(content.Path("Art"));
    // Of the links made here, this one alone stays inside the root, so it is the one that has to
    // load.
    fs::create_symlink(content.Path("Config/Real.json"), content.Path("Config/Player_0.json"));
    fs::create_symlink(outside.Path("passwd"), content.Path("Config/Load_0.json"));
    fs::create_symlink(outside.Path("Player.json"), content.Path("Config/AllAi/PlayerAi_1.json"));
    fs::create_symlink(outside.Path("passwd"), content.Path("Notes.txt"));
    fs::create_symlink(outside.Path("passwd"), content.Path("Art/Out.png"));
    // Lies in a folder that LoadAll reads, so the listing meets it without anyone naming it; a
    // plain open for reading could wait for a writer for ever.
    ASSERT_EQ(::mkfifo(content.Path("Config/AllAi/PlayerAi_2.json").c_str(), 0600), 0);
    // 100000 arrays are far over the limit of 256 levels, so this regular file inside the root is
    // refused for its depth.
    content.Write("Config/Deep.json",
                  R"({"StartAi": )" + std::string(100000, '[') + std::string(100000, ']') + "}");

    LogCapture log;
    auto linkedInside = Resources::Load<PlayerRecord>("Config/Player_0");
    ASSERT_NE(linkedInside, nullptr) << log.Joined();
    EXPECT_EQ(linkedInside->AiNumberToPlaye, 4);
    EXPECT_TRUE(log.lines.empty()) << log.Joined();

    const std::string folder = content.Folder() + "/";
    // The order of these five calls matters, since the log is compared with `expected` by index.
    // LoadAll gives two lines, PlayerAi_1 before PlayerAi_2.
    EXPECT_EQ(Resources::Load<PlayerRecord>("Config/Load_0"), nullptr);
    EXPECT_TRUE(Resources::LoadAll<PlayerRecord>("Config/AllAi").empty());
    EXPECT_FALSE(Resources::LoadText("Notes"));
    EXPECT_EQ(Resources::LoadPicture("Art/Out"), nullptr);
    EXPECT_EQ(Resources::Load<PlayerRecord>("Config/Deep"), nullptr);
    // The first entry spells out the whole message; the others are beginnings. The target goes
    // through fs::canonical because the message shows the resolved path, and the temporary folder
    // may itself be reached through a link.
    const std::string expected[] = {
        folder + "Config/Load_0.json: leads to '" + fs::canonical(outside.Path("passwd")).string() +
            "', outside the content folder",
        folder + "Config/AllAi/PlayerAi_1.json: leads to '",
        folder + "Config/AllAi/PlayerAi_2.json: is a FIFO, not a regular file",
        folder + "Notes.txt: leads to '",
        folder + "Art/Out.png: leads to '",
        folder + "Config/Deep.json: objects and arrays nest more than 256 levels deep",
    };
    // An ASSERT, because the loop below indexes log.lines and would run past its end if a line
    // were missing.
    ASSERT_EQ(log.lines.size(), std::size(expected)) << log.Joined();
    for (size_t i = 0; i < std::size(expected); ++i)
        EXPECT_EQ(log.lines[i].rfind(expected[i], 0), 0u) << log.lines[i];
    // Nothing of the file behind the link reaches the log.
    EXPECT_EQ(log.Joined().find("root:x"), std::string::npos) << log.Joined();
}

// A new game on the same folder (each playthrough of an autoplay) keeps what was loaded;
// another folder, or ClearCache (a reload after an edit), loads afresh.
TEST_F(ResourcesTest, OnlyAnotherRootOrClearCacheDropsTheCache) {
    content.Write("Config/Player_0.json", R"({"AiNumberToPlaye": 1})");
    auto first = Resources::Load<PlayerRecord>("Config/Player_0");
    ASSERT_NE(first, nullptr);
    content.Write("Config/Player_0.json", R"({"AiNumberToPlaye": 3})");
    // The same folder written with an extra slash: the root counts as unchanged, so the old record
    // stays although the file now holds 3.
    Resources::SetRoot(content.Path("") + "/");
    EXPECT_EQ(Resources::Load<PlayerRecord>("Config/Player_0"), first);
    {
        // Its constructor moves the root to another folder and its destructor moves it back. Both
        // changes drop the cache, so 2 is read inside the scope and, after it, the 3 that has been
        // on disk since the rewrite.
        TempContent other;
        other.Write("Config/Player_0.json", R"({"AiNumberToPlaye": 2})");
        EXPECT_EQ(Resources::Load<PlayerRecord>("Config/Player_0")->AiNumberToPlaye, 2);
    }
    EXPECT_EQ(Resources::Load<PlayerRecord>("Config/Player_0")->AiNumberToPlaye, 3);
    content.Write("Config/Player_0.json", R"({"AiNumberToPlaye": 4})");
    // The root stays the same here, so without this call the load would still return the record
    // with 3.
    Resources::ClearCache();
    EXPECT_EQ(Resources::Load<PlayerRecord>("Config/Player_0")->AiNumberToPlaye, 4);
}

TEST_F(ResourcesTest, APictureAskedForAgainIsTheCachedOneUntilTheCacheIsDropped) {
    // `width` pixels wide, under each way of writing its path.
    auto write = [&](const std::string& dir, int width) {
        // The width marks which version of the file was loaded. The ASSERT leaves just this
        // lambda, not the test, when writing fails.
        std::vector<unsigned char> row(static_cast<size_t>(width) * 4, 90);
        ASSERT_NE(stbi_write_png((dir + "/Art/P.png").c_str(), width, 1, 4, row.data(), width * 4),
                  0);
    };
    // All four normalize to "Art/P", so they must share one cached picture.
    const char* spellings[] = {"Art/P", "Art/P.png", "./Art//P", "Assets/Resources/Art/P.png"};
    auto widths = [&] {
        std::vector<int> out;
        for (const char* path : spellings) {
            auto picture = Resources::LoadPicture(path);
            // A picture that failed to load counts as width 0, which none of the written versions
            // has.
            out.push_back(picture ? picture->width : 0);
        }
        return out;
    };
    // Creates the folder Art, which `write` needs to exist.
    content.Write("Art/keep", "");
    write(content.Path(""), 2);
    EXPECT_EQ(widths(), (std::vector<int>{2, 2, 2, 2}));
    write(content.Path(""), 3);
    // The file is 3 wide by now, but every spelling still gets the cached picture of width 2.
    EXPECT_EQ(widths(), (std::vector<int>{2, 2, 2, 2}));
    {
        TempContent other;
        other.Write("Art/keep", "");
        write(other.Path(""), 5);
        EXPECT_EQ(widths(), (std::vector<int>{5, 5, 5, 5}));
    }
    // Coming back to the first root does not revive its old cache: the file is read afresh and
    // gives 3, not 2.
    EXPECT_EQ(widths(), (std::vector<int>{3, 3, 3, 3}));
    write(content.Path(""), 4);
    Resources::ClearCache();
    EXPECT_EQ(widths(), (std::vector<int>{4, 4, 4, 4}));
}

}  // namespace
