/*
 * Tests RunContentRenumber, which rewrites the stored index numbers in story and image files so
 * that each equals its entry's position in its list. Every test builds a content folder under a
 * fresh temporary root, runs the function on that root with a string stream, then checks the
 * return code, the report text and the bytes left on disk. The cases cover normal renumbering,
 * input that must be refused, a failing write, symbolic links and the content in the source tree.
 * Expected reports are mostly compared whole, so a change of wording in the tool breaks these
 * tests.
 */
#include "game/core/ContentRenumber.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class ContentRenumberTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The counter separates tests within one process and the process id separates test
        // processes running at once, so no two share a root.
        static std::atomic<int> counter{0};
        root_ = fs::temp_directory_path() /
                ("orin-renumber-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // A process id can be reused, so a folder left by a run that never reached TearDown is
        // cleared first.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    void Write(const std::string& relative, const std::string& text) {
        fs::path file = root_ / relative;
        // Lets a test name a nested path without creating its folders first.
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }
    std::string Read(const std::string& relative) const {
        std::ifstream in(root_ / relative, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Parses into ordered_json, which keeps members in file order; with plain nlohmann::json they
    // would be sorted by key and the check on the first member would prove nothing.
    Json ReadJson(const std::string& relative) const { return Json::parse(Read(relative)); }

    fs::path root_;
};

TEST_F(ContentRenumberTest, StoredIndexesBecomeListPositions) {
    // Mixes wrong and absent indexes: keys 4 and 0 must become 0 and 1, LevelNumber 9 and none
    // become 0 and 1, and NumberToAi 3 and none become 0 and 1.
    Write("Config/AllAi/PlayerAi_1.json", R"({
      "AiID": 1, "extra": "kept",
      "tmpAllLeves": {"Allleves": [
        {"key": 4, "allLevesSpeak": [
          {"LevelNumber": 9, "allSpeakData": [{"NumberToAi": 3, "tmpEve": "文字"}, {}]},
          {"allSpeakData": []}]},
        {"key": 0, "zzz": 1, "allLevesSpeak": []}]}})");
    Write("Config/ImageConfig/ConfigToImage_1.json",
          R"({"PlayerID": 2, "AllImage": [{"ImageID": 5}, {"ImageID": 1}, {"ImageID": 2}]})");
    // Its single ImageID is already 0, its position, so this file is counted but not changed:
    // hence 2 of 3 in the report.
    Write("Config/ImageConfig/ConfigToImage_2.json",
          R"({"PlayerID": 3, "AllImage": [{"ImageID": 0}]})");
    // Kept as raw text, so that even a rewrite that only altered the formatting would be noticed.
    const std::string untouched = Read("Config/ImageConfig/ConfigToImage_2.json");

    std::ostringstream out;
    EXPECT_EQ(RunContentRenumber(root_.string(), out), 0);
    EXPECT_EQ(out.str(),
              "renumbered Config/AllAi/PlayerAi_1.json\n"
              "renumbered Config/ImageConfig/ConfigToImage_1.json\n"
              "2 of 3 files changed\n");

    Json script = ReadJson("Config/AllAi/PlayerAi_1.json");
    const Json& chapters = script["tmpAllLeves"]["Allleves"];
    EXPECT_EQ(chapters[0]["key"], 0);
    EXPECT_EQ(chapters[1]["key"], 1);
    EXPECT_EQ(chapters[0]["allLevesSpeak"][0]["LevelNumber"], 0);
    EXPECT_EQ(chapters[0]["allLevesSpeak"][1]["LevelNumber"], 1);
    EXPECT_EQ(chapters[0]["allLevesSpeak"][0]["allSpeakData"][0]["NumberToAi"], 0);
    EXPECT_EQ(chapters[0]["allLevesSpeak"][0]["allSpeakData"][1]["NumberToAi"], 1);
    EXPECT_EQ(chapters[0]["allLevesSpeak"][0]["allSpeakData"][0]["tmpEve"], "文字");
    // Members the tool does not know stay, in their order.
    EXPECT_EQ(script.begin().key(), "AiID");
    EXPECT_EQ(script["extra"], "kept");
    EXPECT_EQ(chapters[1]["zzz"], 1);

    Json images = ReadJson("Config/ImageConfig/ConfigToImage_1.json");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(images["AllImage"][i]["ImageID"], i);
    EXPECT_EQ(Read("Config/ImageConfig/ConfigToImage_2.json"), untouched);

    // A second run finds nothing to do.
    std::ostringstream again;
    EXPECT_EQ(RunContentRenumber(root_.string(), again), 0);
    EXPECT_EQ(again.str(), "0 of 3 files changed\n");
}

TEST_F(ContentRenumberTest, UnreadableFilesAreReportedAndLeftAlone) {
    // A valid file beside the broken ones: it is still renumbered although the run as a whole
    // returns 1.
    Write("Config/AllAi/PlayerAi_1.json", R"({"tmpAllLeves": {"Allleves": [{"key": 3}]}})");
    // The text is 11 characters long, so the parser meets the end of input at column 12, as the
    // expected message says.
    Write("Config/AllAi/PlayerAi_2.json", R"({"AiID": 2,)");
    Write("Config/AllAi/PlayerAi_3.json", R"([1, 2])");
    // Does not enter the total, which stays at 3 files.
    Write("Config/AllAi/notes.txt", "not a record");

    std::ostringstream out;
    EXPECT_EQ(RunContentRenumber(root_.string(), out), 1);
    EXPECT_EQ(out.str(),
              "renumbered Config/AllAi/PlayerAi_1.json\n"
              "error: Config/AllAi/PlayerAi_2.json: parse error at line 1, column 12: syntax "
              "error while parsing object key - unexpected end of input; expected string "
              "literal; left unchanged\n"
              "error: Config/AllAi/PlayerAi_3.json: not a JSON object; left unchanged\n"
              "1 of 3 files changed\n");
    EXPECT_EQ(Read("Config/AllAi/PlayerAi_2.json"), R"({"AiID": 2,)");

    std::ostringstream missing;
    EXPECT_EQ(RunContentRenumber((root_ / "nowhere").string(), missing), 1);
    EXPECT_NE(missing.str().find("does not exist"), std::string::npos) << missing.str();
}

TEST_F(ContentRenumberTest, FilesThatAreNotPlainStoryFilesAreReportedAndLeftAlone) {
    // A story file nested far deeper than any record, a FIFO and a link out of the folder.
    const std::string deep = R"({"tmpAllLeves": {"Allleves": [{"key": 3, "x": )" +
                             std::string(100000, '[') + std::string(100000, ']') + "}]}}";
    Write("Config/AllAi/PlayerAi_1.json", deep);
    // Opening a FIFO for reading normally blocks until a writer appears, and there is none here,
    // so a tool that simply opened it would hang the test.
    ASSERT_EQ(::mkfifo((root_ / "Config/AllAi/PlayerAi_2.json").c_str(), 0600), 0);
    Write("outside/PlayerAi_3.json", R"({"tmpAllLeves": {"Allleves": [{"key": 3}]}})");
    fs::create_symlink(root_ / "outside/PlayerAi_3.json", root_ / "Config/AllAi/PlayerAi_3.json");
    // Removing the target leaves PlayerAi_3.json a dangling link, which is reported as not
    // existing.
    fs::remove_all(root_ / "outside");
    Write("elsewhere/PlayerAi_4.json", R"({"tmpAllLeves": {"Allleves": [{"key": 3}]}})");
    // Lies beside the root, not in it, so the link to it leaves the content folder. Its name
    // derives from the root's unique name, and TearDown does not cover it, so the test removes it
    // itself.
    const fs::path elsewhere = fs::temp_directory_path() / (root_.filename().string() + "-away");
    fs::rename(root_ / "elsewhere", elsewhere);
    fs::create_symlink(elsewhere / "PlayerAi_4.json", root_ / "Config/AllAi/PlayerAi_4.json");

    std::ostringstream out;
    EXPECT_EQ(RunContentRenumber(root_.string(), out), 1);
    const std::string text = out.str();
    fs::remove_all(elsewhere);
    for (const char* line :
         {"error: Config/AllAi/PlayerAi_1.json: objects and arrays nest more than 256 levels deep",
          "error: Config/AllAi/PlayerAi_2.json: is a FIFO, not a regular file",
          "error: Config/AllAi/PlayerAi_3.json: does not exist",
          "error: Config/AllAi/PlayerAi_4.json: leads to '"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
    EXPECT_NE(text.find("0 of 4 files changed"), std::string::npos) << text;
    EXPECT_EQ(Read("Config/AllAi/PlayerAi_1.json"), deep);
}

TEST_F(ContentRenumberTest, FailedWriteLeavesTheStoryFileWhole) {
    const std::string before = R"({"tmpAllLeves": {"Allleves": [{"key": 3}]}})";
    Write("Config/AllAi/PlayerAi_1.json", before);
    // A file size limit below the new text makes the write fail, as a full disk would (also for
    // root, whom no permission stops).
    struct rlimit old {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
    // The default action of SIGXFSZ ends the process; with the signal ignored, the oversized write
    // fails with EFBIG instead, the error the report must name.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    // Only the soft limit drops; the hard limit stays, so that a process without privileges can
    // raise the soft one again afterwards.
    small.rlim_cur = 8;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    std::ostringstream out;
    // The limit binds the whole process, so the result is only stored here and checked once the
    // limit and the signal handler are restored.
    const int code = RunContentRenumber(root_.string(), out);
    ::setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_EQ(code, 1);
    EXPECT_EQ(out.str(),
              "error: Config/AllAi/PlayerAi_1.json: cannot be written (writing failed: " +
                  std::string(std::strerror(EFBIG)) +
                  "); left unchanged\n"
                  "0 of 1 files changed\n");
    EXPECT_EQ(Read("Config/AllAi/PlayerAi_1.json"), before);
    for (const auto& entry : fs::directory_iterator(root_ / "Config/AllAi"))
        EXPECT_EQ(entry.path().filename(), "PlayerAi_1.json") << "no temporary file is left";
}

// A story file that is a link (within the content folder) keeps its link: the file it names is
// renumbered. The temporary file is created afresh: one planted under a guessable name is
// neither followed nor written.
TEST_F(ContentRenumberTest, ALinkedStoryFileIsRenumberedThroughItsLink) {
    Write("Stories/first.json", R"({"tmpAllLeves": {"Allleves": [{"key": 3}]}})");
    fs::create_directories(root_ / "Config/AllAi");
    // A relative link target is resolved from the link's own folder, Config/AllAi, so two steps up
    // reach the root.
    fs::create_symlink("../../Stories/first.json", root_ / "Config/AllAi/PlayerAi_1.json");
    Write("victim.txt", "keep");
    // Planted beside both the link and its target, since a temporary file could be created in
    // either folder.
    for (const char* planted :
         {"Config/AllAi/PlayerAi_1.json.renumber-tmp", "Stories/first.json.renumber-tmp"})
        fs::create_symlink(root_ / "victim.txt", root_ / planted);

    std::ostringstream out;
    EXPECT_EQ(RunContentRenumber(root_.string(), out), 0) << out.str();
    EXPECT_TRUE(fs::is_symlink(root_ / "Config/AllAi/PlayerAi_1.json"));
    EXPECT_EQ(ReadJson("Stories/first.json")["tmpAllLeves"]["Allleves"][0]["key"], 0);
    EXPECT_EQ(Read("victim.txt"), "keep");
}

TEST_F(ContentRenumberTest, TheShippedStoryIsNumbered) {
    const fs::path source = ORIN_SOURCE_DIR;
    for (const char* folder : {"Config/AllAi", "Config/ImageConfig"}) {
        fs::create_directories(root_ / folder);
        // Works on a copy, so a run that did renumber something could not alter the source tree.
        fs::copy(source / "content" / folder, root_ / folder, fs::copy_options::recursive);
    }
    std::ostringstream out;
    EXPECT_EQ(RunContentRenumber(root_.string(), out), 0);
    // Searching at position 0 only makes this a prefix test: "10 of " would fail, while the total
    // stays open so that content can be added.
    EXPECT_EQ(out.str().rfind("0 of ", 0), 0u) << out.str();
}

}  // namespace
