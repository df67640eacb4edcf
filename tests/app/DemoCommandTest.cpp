// `orin-chat demo NAME`: the demos open headless, and a script's keys reach them through the
// same input path as a tap.
#include "app/DemoCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "OrinBasic/XDebug/XDebug.h"
#include "app/App.h"
#include "app/CommandLine.h"
#include "app/RenderFrameDriver.h"
#include "app/ScriptDriver.h"
#include "app/ScriptParser.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace OrinChat;
using OrinChatTest::TempDir;
using OrinChatTest::WriteFile;

// Runs a whole command line in this process and returns its exit code; the error text is copied
// out only when the caller passes a string for it.
int RunDemo(const std::vector<std::string>& args, std::string* errText = nullptr) {
    std::ostringstream out, err;
    const int code = CommandLine::Run(args, out, err);
    if (errText) *errText = err.str();
    return code;
}

TEST(DemoCommand, DemoEveryEntryOpensHeadless) {
    for (const DemoCommand::Entry& entry : DemoCommand::Entries()) {
        // A fresh capture for each demo, so a logged problem is blamed on the demo that caused it
        // and not on an earlier one.
        Engine::test::ProblemLogCapture problems;
        EXPECT_EQ(RunDemo({"demo", entry.name, "--headless", "--frames", "3"}), kExitOk)
            << entry.name << "\n"
            << problems.Joined();
        EXPECT_TRUE(problems.lines.empty()) << entry.name << "\n" << problems.Joined();
    }
}

TEST(DemoCommand, DemoUnknownNameOrMissingNameIsAUsageError) {
    std::string err;
    EXPECT_EQ(RunDemo({"demo", "nosuch", "--headless"}, &err), kExitUsage);
    // The match stops after the first listed demo, so demos added behind fsm do not break it, but
    // fsm has to stay first in the list.
    EXPECT_NE(err.find("no demo 'nosuch' (the demos: fsm"), std::string::npos) << err;
    EXPECT_EQ(RunDemo({"demo", "--headless"}), kExitUsage);
}

TEST(DemoCommand, DemoFsmScriptKeysPauseWhileHeldAndStartOnRelease) {
    TempDir dir;
    const std::string script = dir / "keys.txt";
    // Down and up as two steps, then one stroke of both.
    WriteFile(script,
              "wait 0.1\nkey space down\nwait 0.1\nkey space up\nwait 0.1\nkey space\n"
              "wait 0.1\n");
    Engine::test::LogCapture log;
    EXPECT_EQ(RunDemo({"demo", "fsm", "--headless", "--script", script}), kExitOk);
    // The separate down and up steps make one pause and the single stroke makes the other. The
    // start state is entered once more than that, 1 + 2 = 3, because the demo also enters it on
    // opening.
    EXPECT_EQ(log.Count("进入游戏暂停状态"), 2) << log.Joined();
    EXPECT_EQ(log.Count("离开游戏暂停状态"), 2);
    EXPECT_EQ(log.Count("进入游戏开始状态"), 3);
    // The last stroke held the key for one frame: one tick in the paused state.
    const size_t lastPause = log.Joined().rfind("进入游戏暂停状态");
    // Cutting at the last pause leaves out the ticks of the first one, which was held through a
    // 0.1 s wait and so updated many times.
    const std::string tail = log.Joined().substr(lastPause);
    size_t pausedTicks = 0;
    // Each search resumes one byte past the previous hit, so it finds the next occurrence and the
    // loop ends at npos.
    for (size_t at = tail.find("在游戏暂停状态中更新"); at != std::string::npos;
         at = tail.find("在游戏暂停状态中更新", at + 1))
        ++pausedTicks;
    EXPECT_EQ(pausedTicks, 1u) << tail;
}

TEST(DemoCommand, DemoAdButtonsLoadAndPlayTheRulesOnTheSimulatedNetwork) {
    TempDir dir;
    const std::string path = dir / "ad.txt";
    // The buttons are immediate-mode controls, tapped by their labels: a loaded rule's button
    // turns into its play button, and a played one back into its load button. Rule 2's cooldown
    // (5 s) refuses the second play; after it, the third plays.
    WriteFile(path,
              "wait 1\ntap Load:2\nwait 1.5\ntap Play:2\nwait 2\ntap Load:2\nwait 1.5\n"
              "tap Play:2\nwait 1\ntap Load:2\nwait 1.5\ntap Play:2\nwait 2\n");
    Script script;
    std::string error;
    std::istringstream none;
    ASSERT_TRUE(ScriptParser::Load(path, none, script, error)) << error;
    AppOptions options;
    options.headless = true;
    // The in-memory save keeps the run from creating a save file, and the two settings below
    // shorten the video to fit the waits in the script.
    options.savePath = AppOptions::kMemorySave;
    options.settings = {{"ads.video_seconds", "1"}, {"ads.skip_after", "1"}};
    // Declared before the app, so it is destroyed after it and still captures what the app logs
    // while shutting down.
    Engine::test::LogCapture log;
    App app(options);
    DemoCommand::Install(app, *DemoCommand::Find("ad"));
    // The script driver takes ownership of both the parsed script and the render driver it wraps;
    // `script` is moved from and must not be used afterwards.
    app.SetFrameDriver(
        std::make_unique<ScriptDriver>(std::move(script), std::make_unique<RenderFrameDriver>()));
    EXPECT_EQ(app.Run(), kExitOk) << log.Joined();
    // The call is not tied to this app object, so the setting is put to 0 here rather than left
    // for tests that run later in the same process.
    OrinBasic::XDebug::SetLogActive(0);
    EXPECT_EQ(log.Count("OnLoadResult:2|"), 3) << log.Joined();
    // By the script's waits, the second play tap comes 2 + 1.5 = 3.5 s after the first, inside the
    // 5 s cooldown. The third comes another 1 + 1.5 s later, at about 6 s, and is accepted.
    EXPECT_EQ(log.Count("OnPlayResult:2|ADRule In CD"), 1) << log.Joined();
    // The refusal line starts with this prefix too, so the 3 is two accepted plays plus the
    // refused one.
    EXPECT_EQ(log.Count("OnPlayResult:2|"), 3) << log.Joined();
}

TEST(DemoCommand, DemoAudioButtonsPlayMixAndGiveChannelsBack) {
    TempDir dir;
    const std::string path = dir / "audio.txt";
    // Labels containing spaces are quoted in the script. The 1.5 s wait after the fade tap gives
    // the music time to fade before idle channels are given back.
    WriteFile(path,
              "wait 0.1\ntap \"Play Audio/Send\"\ntap \"Play Audio/Send\"\ntap \"Loop music\"\n"
              "wait 0.1\nscreenshot " +
                  (dir / "three.png") +
                  "\ntap \"Fade music out\"\nwait 1.5\ntap \"Give idle channels back\"\n"
                  "wait 0.1\n");
    Engine::test::LogCapture log;
    EXPECT_EQ(RunDemo({"demo", "audio", "--headless", "--script", path}), kExitOk) << log.Joined();
    EXPECT_EQ(log.Count("demo audio: Audio/Send"), 2) << log.Joined();
    EXPECT_EQ(log.Count("demo audio: music fades out"), 1);
    EXPECT_TRUE(log.Contains("playing on the silent device"));
}

TEST(DemoCommand, DemoAnalyticsSendsTheSamplesCallsToTheAnalyticsFile) {
    TempDir dir;
    const std::string path = dir / "send.txt";
    const std::string file = dir / "events.jsonl";
    WriteFile(path, "wait 0.1\ntap SendEvent\nwait 0.1\n");
    EXPECT_EQ(RunDemo({"demo", "analytics", "--headless", "--script", path, "--set",
                       "analytics.file=" + file}),
              kExitOk);
    // Read only after RunDemo has returned, when the run that writes the file is over. One tap
    // must produce all four names; their order is not checked.
    const std::string events = OrinChatTest::ReadFile(file);
    for (const char* name : {"Start", "LoginTime", "GameOver", "GameTime"})
        EXPECT_NE(events.find(name), std::string::npos) << name << "\n" << events;
}

}  // namespace
