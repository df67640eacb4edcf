/*
 * Checks that Init gives the log keys their printed names and turns them on, and which lines pass
 * once a single key is active.
 */
#include "InformationCollection/LogHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrinBasic/XDebug/XDebug.h"

namespace {

using InformationCollection::LogHelper;
using OrinBasic::XDebug;

// Init names the game's keys and switches every key on; each line then carries its key's name.
TEST(LogHelper, InitNamesTheKeysAndSwitchesEveryKeyOn) {
    std::vector<std::string> lines;
    Engine::Log::SetStderrEnabled(false);
    int id = Engine::Log::AddListener(
        [&](Engine::LogLevel, const std::string& text) { lines.push_back(text); });

    // Starting with everything off shows that Init itself switches the keys on, whatever an
    // earlier test left active.
    XDebug::SetLogActive(LogHelper::NOLOG);
    LogHelper::Init();
    for (uint32_t key : {LogHelper::PXX, LogHelper::LCX, LogHelper::LCC, LogHelper::Net,
                         LogHelper::CLIENT_HOT, LogHelper::SYS, XDebug::DefaultKey})
        XDebug::Log("x", key);
    // With LCX active an LCC line still passes but a PXX line does not, so the list ends with
    // "[lcc]only lcc".
    XDebug::SetLogActive(LogHelper::LCX);
    XDebug::Log("only lcc", LogHelper::LCC);
    XDebug::Log("not pxx", LogHelper::PXX);

    // The active keys are shared by the process, so they are switched off again for later tests.
    XDebug::SetLogActive(0);
    Engine::Log::RemoveListener(id);
    Engine::Log::SetStderrEnabled(true);

    EXPECT_EQ(lines, (std::vector<std::string>{"[pxx]x", "[lcx]x", "[lcc]x", "[net]x", "[c_hot]x",
                                               "[sys]x", "[NoName]x", "[lcc]only lcc"}));
    EXPECT_EQ(LogHelper::ALLLOG, 0xFFFFFFFFu);
    EXPECT_EQ(LogHelper::Net, 0x10000u);
    EXPECT_EQ(LogHelper::CLIENT_HOT, 0x20000u);
    EXPECT_EQ(LogHelper::SYS, 0x40000u);
}

}  // namespace
