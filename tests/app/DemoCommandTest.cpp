// `orin-chat demo NAME`: the demos open headless, and a script's keys reach them through the
// same input path as a tap.
#include "app/DemoCommand.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/App.h"
#include "app/CommandLine.h"
#include "app/ScriptDriver.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/LogCapture.h"

namespace {

using namespace OrinChat;
using OrinChatTest::TempDir;
using OrinChatTest::WriteFile;

int RunDemo(const std::vector<std::string>& args, std::string* errText = nullptr) {
    std::ostringstream out, err;
    const int code = CommandLine::Run(args, out, err);
    if (errText) *errText = err.str();
    return code;
}

TEST(DemoCommand, DemoEveryEntryOpensHeadless) {
    for (const DemoCommand::Entry& entry : DemoCommand::Entries()) {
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
    EXPECT_EQ(log.Count("进入游戏暂停状态"), 2) << log.Joined();
    EXPECT_EQ(log.Count("离开游戏暂停状态"), 2);
    EXPECT_EQ(log.Count("进入游戏开始状态"), 3);
    // The last stroke held the key for one frame: one tick in the paused state.
    const size_t lastPause = log.Joined().rfind("进入游戏暂停状态");
    const std::string tail = log.Joined().substr(lastPause);
    size_t pausedTicks = 0;
    for (size_t at = tail.find("在游戏暂停状态中更新"); at != std::string::npos;
         at = tail.find("在游戏暂停状态中更新", at + 1))
        ++pausedTicks;
    EXPECT_EQ(pausedTicks, 1u) << tail;
}

}  // namespace
