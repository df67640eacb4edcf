/*
 * Runs the lint and content schema commands in process through CommandLine::Run, with string
 * streams in place of standard output and error, and checks exit codes and text. Two tests lint an
 * empty folder, where the problems come from files that are missing, and one lints the project's
 * own content. Text output is searched for parts, and JSON output is parsed line by line with the
 * summary last.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/App.h"
#include "app/CommandLine.h"
#include "tests/app/AppTestSupport.h"

namespace {

using namespace OrinChat;
using OrinChatTest::TempDir;

// The newline that ends the text adds no empty element: "a\nb\n" gives two lines, so back() is the
// last printed line.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

TEST(LintCommandTest, ExitCodesAndFormats) {
    TempDir dir;
    const std::string empty = dir / "content";
    // The folder has to exist: an empty one is a lint failure, a missing one is a usage error.
    std::filesystem::create_directories(empty);
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        std::string inOut;  // a part of standard output
        std::string inErr;  // a part of standard error
    };
    const std::vector<Case> cases = {
        {{"lint", "--content", empty},
         kExitFailure,
         "Config/Player_0.json:$: error: missing: the game cannot start without PlayConfig\n",
         ""},
        {{"lint", "--content", empty, "--format", "text"}, kExitFailure, "\nlint: ", ""},
        {{"lint", "--content", empty, "--format", "json"},
         kExitFailure,
         "{\"file\":\"Config/Load_0.json\",\"path\":\"$\",\"level\":\"error\",",
         ""},
        {{"lint", "--content", dir / "none"}, kExitUsage, "", "does not exist"},
        {{"lint", "--content", empty, "--format", "xml"}, kExitUsage, "", "xml"},
    };
    for (const Case& c : cases) {
        std::ostringstream out, err;
        SCOPED_TRACE(c.args.back());
        EXPECT_EQ(CommandLine::Run(c.args, out, err), c.exitCode) << out.str() << err.str();
        // An empty part is found at position 0 of any text, so "" in a case leaves that stream
        // unchecked.
        EXPECT_NE(out.str().find(c.inOut), std::string::npos) << out.str();
        EXPECT_NE(err.str().find(c.inErr), std::string::npos) << err.str();
    }
}

// Every template of the shipped content builds, the demos' too: their classes are known to lint.
TEST(LintCommandTest, TheShippedContentHasNoError) {
    std::ostringstream out, err;
    EXPECT_EQ(CommandLine::Run({"lint", "--content", ORIN_SOURCE_DIR "/content"}, out, err),
              kExitOk)
        << out.str() << err.str();
    // With the prefix in the search, a count such as 10 errors cannot match.
    EXPECT_NE(out.str().find("lint: 0 errors"), std::string::npos) << out.str();
}

TEST(LintCommandTest, JsonFormatIsOneObjectPerLineEndingInTheSummary) {
    TempDir dir;
    const std::string empty = dir / "content";
    std::filesystem::create_directories(empty);
    std::ostringstream out, err;
    CommandLine::Run({"lint", "--content", empty, "--format", "json"}, out, err);
    std::vector<std::string> lines = Lines(out.str());
    ASSERT_GE(lines.size(), 3u);
    for (size_t i = 0; i + 1 < lines.size(); ++i) {
        nlohmann::json problem = nlohmann::json::parse(lines[i]);
        EXPECT_EQ(problem["level"], "error") << lines[i];
    }
    nlohmann::json summary = nlohmann::json::parse(lines.back())["summary"];
    // Every line but the last is one problem, so three lines must give a summary of 2 errors.
    EXPECT_EQ(summary["errors"], int(lines.size()) - 1);
    EXPECT_EQ(summary["warnings"], 0);
    EXPECT_EQ(summary["files"], 0);
}

TEST(LintCommandTest, ContentSchemaWritesOneFilePerRecordKind) {
    TempDir dir;
    std::ostringstream out, err;
    EXPECT_EQ(CommandLine::Run({"content", "schema", "--out", dir / "schema"}, out, err), kExitOk)
        << err.str();
    for (const char* kind :
         {"PlayConfig", "LoadConfig", "LevelConfig", "PlayImageConfig", "PlayerNumberConfig"})
        EXPECT_TRUE(std::filesystem::exists(dir / ("schema/" + std::string(kind) + ".schema.json")))
            << kind;
}

}  // namespace
