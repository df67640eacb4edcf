// Log listeners that come and go while a line is handed out.
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Engine;

namespace {

TEST(Log, AListenerMayReplaceItselfWhileALineIsHandedOut) {
    Log::SetStderrEnabled(false);
    std::vector<std::string> calls;
    int second = 0;
    // The first listener owns state that dies with it: it must stay alive for the whole call.
    auto owned = std::make_shared<std::string>("first");
    int first = 0;
    first = Log::AddListener([&, owned](LogLevel, const std::string& text) {
        Log::RemoveListener(first);
        second = Log::AddListener(
            [&](LogLevel, const std::string& line) { calls.push_back("second " + line); });
        calls.push_back(*owned + " " + text);
    });
    owned.reset();
    Log::Info("one");
    Log::Info("two");
    Log::RemoveListener(second);
    Log::Info("three");
    Log::SetStderrEnabled(true);
    EXPECT_EQ(calls, (std::vector<std::string>{"first one", "second two"}));
}

}  // namespace
