/*
 * Checks the command line from two sides: what the play options parse into, and what whole command
 * lines return and print. ParsePlay registers the play command on a bare CLI11 app and hands back
 * the parsed options, so no game starts. The other cases pass their words to CommandLine::Run with
 * string streams, which lets exit code, output and error text be read inside the test process.
 * Usage errors, failures of a command that did parse, and help each have their own expected exit
 * code.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>

#include "app/App.h"
#include "app/PlayCommand.h"
#include "tests/app/AppTestSupport.h"

namespace {

using namespace OrinChat;
using OrinChatTest::TempDir;

// Parses `words` as `orin-chat play <words>` and returns what the play command would run with.
AppOptions ParsePlay(std::vector<std::string> words) {
    CLI::App root;
    PlayCommand play;
    play.Register(root);
    words.insert(words.begin(), "play");
    // CLI11 takes its word vector back to front and consumes it from the end, so {"play",
    // "--frames", "12"} has to be passed as {"12", "--frames", "play"}.
    std::reverse(words.begin(), words.end());
    root.parse(words);
    return play.Options();
}

TEST(CommandLineTest, PlayOptionsReachTheRun) {
    // A real folder is needed here, because --content refuses a missing one during parsing, as the
    // bad command lines below show.
    TempDir dir;
    AppOptions o = ParsePlay({"--headless", "--frames", "12", "--content", dir.path().string(),
                              "--save", "s.sqlite", "--trace", "t.jsonl", "--set", "a.b=1", "--set",
                              "url=http://x/?q=1", "--screenshot", "shot.png"});
    EXPECT_TRUE(o.headless);
    // ASSERT rather than EXPECT: the next line dereferences the optional, which must not happen
    // when it is empty.
    ASSERT_TRUE(o.frames);
    EXPECT_EQ(*o.frames, 12);
    EXPECT_EQ(o.contentDir, dir.path().string());
    EXPECT_EQ(o.savePath, "s.sqlite");
    EXPECT_EQ(o.tracePath, "t.jsonl");
    EXPECT_EQ(o.screenshotPath, "shot.png");
    // In command-line order; only the first '=' splits.
    using Pair = std::pair<std::string, std::string>;
    EXPECT_EQ(o.settings, (std::vector<Pair>{{"a.b", "1"}, {"url", "http://x/?q=1"}}));

    AppOptions defaults = ParsePlay({});
    EXPECT_FALSE(defaults.headless);
    EXPECT_FALSE(defaults.frames);
    EXPECT_TRUE(defaults.contentDir.empty());
    EXPECT_TRUE(defaults.savePath.empty());
}

TEST(CommandLineTest, BadCommandLinesExitWithUsageCodeAndAReason) {
    const std::vector<std::vector<std::string>> cases = {
        {"--frames", "-1"},
        {"--frames", "many"},
        {"--content", "/no/such/folder"},
        {"--set", "novalue"},
        {"--set", "=value"},
        // An empty path is refused, not read as "the default file".
        {"--save", ""},
        {"--trace", ""},
        {"--screenshot", ""},
        {"save", "dump", "--save", ""},
        {"save", "set", "k", "int", "1", "--save", ""},
        {"--no-such-option"},
        {"no-such-command"},
        {"save"},
        {"save", "set", "k", "bool", "1"},
        {"save", "get"},
        {"content"},
    };
    for (const auto& args : cases) {
        std::ostringstream out, err;
        // The word count tells apart cases that share a first word: the five starting with "save"
        // have 4, 7, 1, 5 and 2 words.
        EXPECT_EQ(CommandLine::Run(args, out, err), kExitUsage) << args[0] << " " << args.size();
        EXPECT_FALSE(err.str().empty()) << args[0];
    }
}

TEST(CommandLineTest, HelpExitsZero) {
    for (std::vector<std::string> args :
         {std::vector<std::string>{"--help"}, {"play", "--help"}, {"save", "dump", "--help"}}) {
        std::ostringstream out, err;
        EXPECT_EQ(CommandLine::Run(args, out, err), kExitOk) << args[0];
        // Requested help belongs on the output stream, whereas the reason for a usage error goes
        // to the error stream.
        EXPECT_NE(out.str().find("Usage"), std::string::npos) << out.str();
    }
}

// The manual page is written from this page, so it must hold every subcommand's own options.
TEST(CommandLineTest, HelpAllListsTheOptionsOfEverySubcommand) {
    std::ostringstream out, err;
    EXPECT_EQ(CommandLine::Run({"--help-all"}, out, err), kExitOk) << err.str();
    // The words come from different commands: two options of play, the nested commands of save and
    // content, and an option of autoplay.
    for (const char* word : {"--headless", "--screenshot", "dump", "renumber", "--policy"})
        EXPECT_NE(out.str().find(word), std::string::npos) << word << " in\n" << out.str();
}

TEST(CommandLineTest, OptionsAloneRunTheGameHeadlessForNFrames) {
    TempDir dir;
    std::string save = dir / "save.sqlite";
    std::ostringstream out, err;
    // No "play" word is given, so this also covers game options standing at the top level.
    EXPECT_EQ(CommandLine::Run({"--headless", "--frames", "3", "--save", save}, out, err), kExitOk)
        << err.str();
    EXPECT_TRUE(std::filesystem::exists(save));
}

TEST(CommandLineTest, ContentRenumberOnAMissingFolderFails) {
    TempDir dir;
    std::ostringstream out, err;
    // Unlike play's --content, a missing folder gets past parsing here and is reported by the
    // command itself, hence kExitFailure and not kExitUsage.
    EXPECT_EQ(CommandLine::Run({"content", "renumber", "--content", dir / "none"}, out, err),
              kExitFailure);
    EXPECT_NE(err.str().find("does not exist"), std::string::npos) << err.str();
}

}  // namespace
