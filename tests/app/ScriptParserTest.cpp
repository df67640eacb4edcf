// The automation script language: every command with its arguments, comments and quotes, and
// lines that do not parse, each refused with a message naming the script and the line.
#include "app/ScriptParser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/app/AppTestSupport.h"

namespace {

using namespace OrinChat;
using Engine::AdOutcome;
using OrinChatTest::TempDir;
using OrinChatTest::WriteFile;

// Feeds short scripts to the parser as strings, files and streams, and checks the two results it
// gives: the steps with their fields, or a refusal with its message. Lines that should parse
// mostly go through ParseOne, which returns the single step for field-by-field checks. Refusals
// are checked from the message inward: its start names the source and, for a bad line, the line
// number, and the reason follows as a fragment. Each test builds its own scripts and temporary
// folder, so the tests can run in any order.
ScriptStep ParseOne(const std::string& line) {
    Script script;
    std::string error;
    // EXPECT rather than ASSERT, because a fatal gtest assertion returns without a value and so
    // does not compile in a function that returns a step.
    EXPECT_TRUE(ScriptParser::Parse(line, "t.txt", script, error)) << line << ": " << error;
    EXPECT_EQ(script.steps.size(), 1u) << line;
    // A refused line leaves no steps, so indexing would be undefined; the default step lets the
    // caller's checks run on and report.
    return script.steps.empty() ? ScriptStep{} : script.steps[0];
}

TEST(ScriptParser, EveryCommandReadsItsArguments) {
    using Fields = std::vector<std::pair<std::string, std::string>>;
    ScriptStep s = ParseOne("wait 1.5");
    EXPECT_EQ(s.command, ScriptCommand::Wait);
    EXPECT_DOUBLE_EQ(s.seconds, 1.5);

    s = ParseOne("until save");
    EXPECT_EQ(s.command, ScriptCommand::Until);
    EXPECT_EQ(s.name, "save");
    EXPECT_TRUE(s.fields.empty());
    // Without `within` the step still gets a time limit, the parser's default.
    EXPECT_DOUBLE_EQ(s.seconds, ScriptParser::kDefaultUntilSeconds);

    s = ParseOne("until save key=AiNumber value=4 within 2.5");
    EXPECT_EQ(s.name, "save");
    // Pairs keep the order they were written in and their values stay text. The trailing `within
    // 2.5` goes to seconds and adds no pair.
    EXPECT_EQ(s.fields, (Fields{{"key", "AiNumber"}, {"value", "4"}}));
    EXPECT_DOUBLE_EQ(s.seconds, 2.5);

    // A value may hold blanks and '=' inside quotes; '#' in quotes is no comment.
    s = ParseOne(R"(until log text="a = \"b\" #c" # the line)");
    // The first '=' ends the field name, so the later one belongs to the value. Each `\"` becomes
    // a plain quote without closing the text, and only the '#' after the closing quote starts the
    // comment.
    EXPECT_EQ(s.fields, (Fields{{"text", "a = \"b\" #c"}}));

    s = ParseOne("open 7");
    EXPECT_EQ(s.command, ScriptCommand::Open);
    EXPECT_EQ(s.number, 7);

    // Only the first entry spells out std::pair: it gives the list its element type, and the other
    // braces convert to it.
    for (const auto& [word, tab] : {std::pair{"messages", 0}, {"friends", 1}, {"nearby", 2}}) {
        s = ParseOne(std::string("tab ") + word);
        EXPECT_EQ(s.command, ScriptCommand::Tab);
        EXPECT_EQ(s.number, tab) << word;
    }

    EXPECT_EQ(ParseOne("back").command, ScriptCommand::Back);

    s = ParseOne("choose 1");
    EXPECT_EQ(s.command, ScriptCommand::Choose);
    EXPECT_EQ(s.number, 1);
    EXPECT_EQ(ParseOne("choose 0").number, 0);

    s = ParseOne("tap \"Send Button\"");
    EXPECT_EQ(s.command, ScriptCommand::Tap);
    // The quotes group two words into one argument and are not part of the name. Unquoted, `tap A
    // B` is refused for having too many arguments.
    EXPECT_EQ(s.name, "Send Button");

    s = ParseOne("drag 10 20.5 -30 40");
    EXPECT_EQ(s.command, ScriptCommand::Drag);
    EXPECT_FLOAT_EQ(s.from.x, 10);
    EXPECT_FLOAT_EQ(s.from.y, 20.5f);
    // A coordinate may be negative, unlike a time: `drag 1 2 3 4 -1` is refused for its fifth
    // number.
    EXPECT_FLOAT_EQ(s.to.x, -30);
    EXPECT_FLOAT_EQ(s.to.y, 40);
    EXPECT_DOUBLE_EQ(s.seconds, ScriptParser::kDefaultDragSeconds);
    // The optional fifth number replaces the default duration.
    EXPECT_DOUBLE_EQ(ParseOne("drag 0 0 1 1 0.5").seconds, 0.5);

    const std::pair<const char*, AdOutcome> outcomes[] = {{"complete", AdOutcome::Complete},
                                                          {"no_reward", AdOutcome::NoReward},
                                                          {"error", AdOutcome::Error},
                                                          {"no_result", AdOutcome::NoResult}};
    for (auto& [word, outcome] : outcomes) {
        s = ParseOne(std::string("ad ") + word);
        EXPECT_EQ(s.command, ScriptCommand::Ad);
        EXPECT_EQ(s.outcome, outcome) << word;
    }

    s = ParseOne("screenshot \"/tmp/a b.png\"");
    EXPECT_EQ(s.command, ScriptCommand::Screenshot);
    EXPECT_EQ(s.name, "/tmp/a b.png");

    EXPECT_EQ(ParseOne("quit").command, ScriptCommand::Quit);
}

// `space` and `Space` name the same key, although a command word must match in case (`Wait 1` is
// refused). Leaving out the motion means Both, and plain `shift` means the left one.
TEST(ScriptParser, KeyReadsItsNameAndMotion) {
    struct Case {
        const char* line;
        Engine::KeyCode key;
        KeyMotion motion;
    };
    const Case cases[] = {
        {"key space", Engine::KeyCode::Space, KeyMotion::Both},
        {"key Space down", Engine::KeyCode::Space, KeyMotion::Down},
        {"key a up", Engine::KeyCode::A, KeyMotion::Up},
        {"key 7", Engine::KeyCode::Alpha7, KeyMotion::Both},
        {"key F12", Engine::KeyCode::F12, KeyMotion::Both},
        {"key enter", Engine::KeyCode::Return, KeyMotion::Both},
        {"key left down", Engine::KeyCode::Left, KeyMotion::Down},
        {"key PageUp", Engine::KeyCode::PageUp, KeyMotion::Both},
        {"key pagedown", Engine::KeyCode::PageDown, KeyMotion::Both},
        {"key shift down", Engine::KeyCode::LeftShift, KeyMotion::Down},
        {"key rshift up", Engine::KeyCode::RightShift, KeyMotion::Up},
    };
    for (const Case& c : cases) {
        ScriptStep s = ParseOne(c.line);
        EXPECT_EQ(s.command, ScriptCommand::Key) << c.line;
        EXPECT_EQ(s.key, c.key) << c.line;
        EXPECT_EQ(s.motion, c.motion) << c.line;
    }
}

TEST(ScriptParser, StepsKeepTheirLineNumbersAndTextPastBlankAndCommentLines) {
    Script script;
    std::string error;
    ASSERT_TRUE(
        ScriptParser::Parse("# intro\n\n  wait 1   # settle\r\n\ttap Go\nquit", "s", script, error))
        << error;
    // Fatal, since the checks below index three steps.
    ASSERT_EQ(script.steps.size(), 3u);
    EXPECT_EQ(script.steps[0].line, 3);
    EXPECT_EQ(script.steps[0].text, "wait 1");
    EXPECT_EQ(script.steps[1].line, 4);
    EXPECT_EQ(script.steps[1].text, "tap Go");
    EXPECT_EQ(script.steps[2].line, 5);
    EXPECT_EQ(script.source, "s");

    // A byte order mark before the first line is no part of it.
    ASSERT_TRUE(ScriptParser::Parse("\xEF\xBB\xBFwait 1\n", "s", script, error)) << error;
    // If the mark stayed in, its three bytes would be glued to `wait` and the command would be
    // unknown.
    EXPECT_EQ(script.steps.at(0).text, "wait 1");
}

TEST(ScriptParser, ALineThatDoesNotParseIsRefusedWithItsNumberAndWhy) {
    struct Case {
        const char* line;
        const char* why;  // a part of the message
    };
    // A wrong number of arguments gives the usage text, while a bad value is quoted back: `tab
    // friends nearby` gets the usage although `friends` is valid. Numbers must use up the whole
    // word, so `1s` and `x1` fail. `tap ""` has its one argument, but an empty one, and gets its
    // own message.
    const Case cases[] = {
        {"wat 1", "unknown command 'wat'"},
        {"key", "expected `key NAME [down|up]`"},
        {"key space down up", "expected `key NAME [down|up]`"},
        {"key spacebar", "expected a key name (a-z, 0-9, space"},
        {"key f13", "got 'f13'"},
        {"key ff", "got 'ff'"},
        {"key space sideways", "expected down or up, got 'sideways'"},
        {"Wait 1", "unknown command 'Wait'"},
        {"wait", "expected `wait S`"},
        {"wait 1 2", "expected `wait S`"},
        {"wait abc", "expected a time in seconds from 0 to 1e7, got 'abc'"},
        {"wait -1", "got '-1'"},
        {"wait nan", "got 'nan'"},
        {"wait inf", "got 'inf'"},
        {"wait 1e8", "got '1e8'"},
        {"wait 1s", "got '1s'"},
        {"until", "expected `until EV"},
        {"until save key", "expected FIELD=VALUE or `within S`, got 'key'"},
        {"until save =4", "got '=4'"},
        {"until save within", "`within S` must end the line"},
        {"until save within 2 key=a", "`within S` must end the line"},
        {"until save within x", "got 'x'"},
        {"open", "expected `open ID`"},
        {"open 0", "expected a character id"},
        {"open -3", "expected a character id"},
        {"open x1", "expected a character id"},
        {"open 99999999999", "expected a character id"},
        {"tab", "expected `tab messages|friends|nearby`"},
        {"tab Friends", "expected messages, friends or nearby, got 'Friends'"},
        {"tab friends nearby", "expected `tab messages|friends|nearby`"},
        {"back 1", "expected `back`"},
        {"choose 2", "expected choice 0 or 1, got '2'"},
        {"choose", "expected `choose 0|1`"},
        {"choose 0 1", "expected `choose 0|1`"},
        {"tap", "expected `tap NAME`"},
        {"tap A B", "expected `tap NAME`"},
        {"tap \"\"", "empty one"},
        {"drag 1 2 3", "expected `drag X1 Y1 X2 Y2 [S]`"},
        {"drag 1 2 3 x", "expected a canvas coordinate, got 'x'"},
        {"drag 1 2 3 4 -1", "got '-1'"},
        {"ad maybe", "expected complete, no_reward, error or no_result, got 'maybe'"},
        {"ad", "expected `ad complete|no_reward|error|no_result`"},
        {"screenshot", "expected `screenshot PATH`"},
        {"screenshot /tmp/a b.png", "expected `screenshot PATH`"},
        {"quit now", "expected `quit`"},
        {"tap \"Go", "a double quote is not closed"},
    };
    for (const Case& c : cases) {
        Script script;
        std::string error;
        // The bad line is third, after a good step and a comment, so the number expected in the
        // message proves that lines without steps are counted too.
        const std::string text = std::string("wait 1\n# fine so far\n") + c.line + "\nquit\n";
        EXPECT_FALSE(ScriptParser::Parse(text, "story.txt", script, error)) << c.line;
        // rfind with position 0 can only match at the start, so it yields 0 for the right prefix
        // and npos otherwise.
        EXPECT_EQ(error.rfind("script story.txt line 3 (`", 0), 0u) << c.line << ": " << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << c.line << ": " << error;
        // The good `wait 1` before the bad line is not handed out either: a refused script has no
        // steps that could be run by mistake.
        EXPECT_TRUE(script.steps.empty()) << c.line;
    }
}

TEST(ScriptParser, LoadsAFileOrStandardInput) {
    TempDir dir;
    WriteFile(dir / "s.txt", "wait 2\nquit\n");
    // This stream holds a valid one-step script, so reading it in place of the file would show up
    // in the step count and the seconds.
    std::istringstream unused("wait 9");
    Script script;
    std::string error;
    ASSERT_TRUE(ScriptParser::Load(dir / "s.txt", unused, script, error)) << error;
    EXPECT_EQ(script.source, dir / "s.txt");
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_DOUBLE_EQ(script.steps[0].seconds, 2);

    std::istringstream in("wait 3\ntap Go\n");
    ASSERT_TRUE(ScriptParser::Load("-", in, script, error)) << error;
    // The path `-` selects the stream, and messages then use this name instead of the dash.
    EXPECT_EQ(script.source, "standard input");
    // The same Script held two steps from the file; a count of two here shows that loading
    // replaces them rather than adding to them.
    ASSERT_EQ(script.steps.size(), 2u);
    EXPECT_EQ(script.steps[1].name, "Go");

    std::istringstream bad("wait 1\nhop\n");
    EXPECT_FALSE(ScriptParser::Load("-", bad, script, error));
    EXPECT_EQ(error.rfind("script standard input line 2 (`hop`)", 0), 0u) << error;

    for (const std::string& path : {dir / "missing.txt", dir.path().string()}) {
        EXPECT_FALSE(ScriptParser::Load(path, unused, script, error)) << path;
        EXPECT_NE(error.find("cannot be read"), std::string::npos) << error;
    }
}

// Only a regular file or standard input is read, and neither beyond the size cap: a folder, a
// FIFO (no writer: the load must not wait for one) and a device are refused in one line.
TEST(ScriptParser, RefusesWhatIsNotARegularFileAndWhatIsTooLarge) {
    TempDir dir;
    const std::string fifo = dir / "fifo";
    // Opening a FIFO for reading normally blocks until a writer comes, so a load that waited would
    // hang this test instead of failing it. Mode 0600 lets the owner read it, so permissions are
    // not the reason for the refusal.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // One byte over the cap, and nothing but blank lines, so the size is the only thing to refuse.
    std::string big(ScriptParser::kMaxBytes + 1, '\n');
    WriteFile(dir / "big.txt", big);
    // With the five bytes of `quit` and its newline added below, this file is exactly kMaxBytes
    // long and must still load.
    std::string exact(ScriptParser::kMaxBytes - 5, '\n');
    WriteFile(dir / "exact.txt", exact + "quit\n");
    std::istringstream unused;
    struct Case {
        std::string path;
        const char* why;
    };
    for (const Case& c :
         {Case{dir.path().string(), "cannot be read"}, Case{fifo, "cannot be read"},
          Case{"/dev/zero", "cannot be read"}, Case{dir / "big.txt", "larger than 2 MiB"}}) {
        Script script;
        std::string error;
        EXPECT_FALSE(ScriptParser::Load(c.path, unused, script, error)) << c.path;
        // The colon follows the path directly, with no line number, because these are refused
        // before any line is parsed.
        EXPECT_EQ(error.rfind("script " + c.path + ": ", 0), 0u) << error;
        EXPECT_NE(error.find(c.why), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
    Script script;
    std::string error;
    ASSERT_TRUE(ScriptParser::Load(dir / "exact.txt", unused, script, error)) << error;
    ASSERT_EQ(script.steps.size(), 1u);
    // The kMaxBytes - 5 newlines are that many blank lines, so `quit` stands on the next one,
    // kMaxBytes - 4.
    EXPECT_EQ(script.steps[0].line, static_cast<int>(ScriptParser::kMaxBytes - 4));

    // Standard input with no end (a stream of zero bytes) stops at the cap.
    std::istringstream endless(std::string(ScriptParser::kMaxBytes + 1, '\0'));
    EXPECT_FALSE(ScriptParser::Load("-", endless, script, error));
    EXPECT_NE(error.find("script standard input: larger than"), std::string::npos) << error;
}

// A refused line is echoed cut short, whole characters only, and so is a word the reason quotes.
TEST(ScriptParser, ALongRefusedLineIsEchoedCutShort) {
    // The three lines fail differently: an unknown command that is itself long, a quote that is
    // not closed, and a `wait` with a second argument containing multi-byte characters.
    for (const std::string& line :
         {std::string(10000, 'x'), "tap \"" + std::string(10000, 'y'),
          "wait " + std::string(5000, '9') + " 中文" + std::string(3000, 'z')}) {
        Script script;
        std::string error;
        EXPECT_FALSE(ScriptParser::Parse("wait 1\n" + line + "\n", "s.txt", script, error));
        EXPECT_EQ(error.rfind("script s.txt line 2 (`", 0), 0u) << error.substr(0, 100);
        // The limit covers the echoed line and the reason together, so a long word quoted in the
        // reason must be cut as well.
        EXPECT_LT(error.size(), 400u) << error.substr(0, 100);
        EXPECT_NE(error.find("…`): "), std::string::npos) << error;
    }
    // A line cut inside a character loses the whole character.
    Script script;
    std::string error;
    // The opening `tap "` is 5 bytes and the letters bring it to 79. The next character takes
    // three bytes in UTF-8, so a cut after 80 or 81 bytes falls inside it, and the echo must then
    // end at the last `a`.
    EXPECT_FALSE(ScriptParser::Parse("tap \"" + std::string(74, 'a') + "中文", "s", script, error));
    EXPECT_NE(error.find(std::string(74, 'a') + "…`"), std::string::npos) << error;
}

}  // namespace
