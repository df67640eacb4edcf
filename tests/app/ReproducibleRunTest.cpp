// A headless run is reproducible: with the same random.seed and clock.local_start, two runs of
// the game write the same trace, random draws included; another seed changes the draws.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "app/App.h"
#include "app/PlayCommand.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"
#include "game/core/ToolsAll.h"
#include "tests/app/AppTestSupport.h"
#include "tests/support/ScopedEnv.h"

namespace {

using namespace OrinChat;
using OrinChatTest::LogCapture;
using OrinChatTest::ReadFile;
using OrinChatTest::TempDir;

// Draws from the game's random helper and shakes itself; writes both to the trace.
class Drawer : public Engine::Component {
protected:
    void Start() override {
        Engine::Tweens::ShakeScale(gameObject()->rectTransform(), 1.0f, 0.2f, 8, 90);
    }
    void Update() override {
        if (frames_++ % 10 != 0) return;
        Engine::Trace::Emit("draw", {{"ramonder", ToolsAll::Ramonder(0, 1000000)},
                                     {"scale", gameObject()->rectTransform()->localScale().x}});
    }

private:
    int frames_ = 0;
};

class ReproducibleRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The analytics event file goes to the user data folder: a folder of the test's own.
        dataHome_.emplace("XDG_DATA_HOME", dir_ / "data");
    }

    // The trace of a 60-frame headless run with `seed`.
    std::string Run(const std::string& seed) {
        const std::string trace = dir_ / ("trace-" + std::to_string(runs_++) + ".jsonl");
        AppOptions options;
        options.headless = true;
        options.frames = 60;
        options.contentDir = ORIN_SOURCE_DIR "/content";
        options.savePath = AppOptions::kMemorySave;
        options.tracePath = trace;
        options.settings = {{"random.seed", seed},
                            {App::kClockStartSetting, "2026-03-04 21:15:30"},
                            {"ads.fill_rate", "0.5"}};
        App app(options);
        PlayCommand::Install(app);
        app.AddStartupStep("drawer", [](App& a) {
            a.world().CreateGameObject("Drawer")->AddComponent<Drawer>();
            return true;
        });
        LogCapture quiet;
        EXPECT_EQ(app.Run(), kExitOk);
        return ReadFile(trace);
    }

    TempDir dir_;
    std::optional<Engine::test::ScopedEnv> dataHome_;
    int runs_ = 0;
};

TEST_F(ReproducibleRunTest, TheSameSeedGivesTheSameTraceAndAnotherSeedOtherDraws) {
    const std::string first = Run("5");
    ASSERT_NE(first.find("\"ev\":\"draw\""), std::string::npos);
    ASSERT_NE(first.find("2026-03-04 21:15:31"), std::string::npos)
        << "the run starts at clock.local_start:\n"
        << first;
    EXPECT_EQ(Run("5"), first);
    EXPECT_NE(Run("6"), first);
}

}  // namespace
