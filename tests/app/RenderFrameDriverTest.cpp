// The drawing driver of a run: headless screenshots written once or the run fails, and the font
// settings choosing the primary font.
#include "app/RenderFrameDriver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Fonts.h"
#include "tests/app/AppTestSupport.h"

namespace {

using namespace OrinChat;
using OrinChatTest::LogCapture;
using OrinChatTest::TempDir;

AppOptions HeadlessDrawn(int frames, const std::string& screenshot) {
    AppOptions options;
    options.headless = true;
    options.frames = frames;
    options.savePath = AppOptions::kMemorySave;
    options.screenshotPath = screenshot;
    return options;
}

int RunDrawn(const AppOptions& options) {
    App app(options);
    app.SetFrameDriver(std::make_unique<RenderFrameDriver>());
    return app.Run();
}

int Mentions(const LogCapture& log, const std::string& part) {
    int n = 0;
    for (const std::string& line : log.lines)
        n += line.find(part) != std::string::npos;
    return n;
}

// Asks the run to quit during its third frame, the way a closed window does.
class QuitOnThirdFrame : public Engine::Component {
protected:
    void Update() override {
        if (++frames_ == 3) app->RequestQuit();
    }

public:
    App* app = nullptr;

private:
    int frames_ = 0;
};

TEST(RenderFrameDriver, AScreenshotIsWrittenOrTheRunFailsWithOneLogLine) {
    TempDir dir;
    struct Case {
        const char* what;
        int frames;  // -1: no --frames, the run quits itself after three frames
        std::string path;
        int exitCode;
        const char* logged;  // a part of the one line that says why; null: none
    };
    const Case cases[] = {
        {"written", 2, dir / "shot.png", kExitOk, nullptr},
        {"written after a quit", -1, dir / "quit.png", kExitOk, nullptr},
        {"no frame drawn", 0, dir / "none.png", kExitFailure, "no frame was drawn"},
        {"folder missing", 2, dir / "missing/shot.png", kExitFailure, "cannot write the PNG"},
        {"read-only folder", 2, "/proc/orin-shot.png", kExitFailure, "cannot write the PNG"},
        {"full disk", 2, "/dev/full", kExitFailure, "not a regular file"},
        {"full disk after a quit", -1, "/dev/full", kExitFailure, "not a regular file"},
        {"a folder", 2, dir.path().string(), kExitFailure, "it is a folder"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        AppOptions options = HeadlessDrawn(c.frames, c.path);
        if (c.frames < 0) options.frames.reset();
        App app(options);
        app.SetFrameDriver(std::make_unique<RenderFrameDriver>());
        app.AddStartupStep("quitter", [](App& a) {
            a.world().CreateGameObject("Quitter")->AddComponent<QuitOnThirdFrame>()->app = &a;
            return true;
        });
        EXPECT_EQ(app.Run(), c.exitCode) << c.what;
        if (c.exitCode == kExitOk) {
            EXPECT_EQ(OrinChatTest::ReadFile(c.path).substr(1, 3), "PNG") << c.what;
        } else if (c.path.rfind(dir.path().string(), 0) == 0) {
            EXPECT_FALSE(std::filesystem::is_regular_file(c.path)) << c.what;
        }
        if (c.logged) {
            EXPECT_EQ(Mentions(log, c.logged), 1) << c.what;
        }
    }
    // Nothing but the written pictures is left in the folder: no temporary files.
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"quit.png", "shot.png"}));
}

TEST(RenderFrameDriver, TheFontSettingChoosesThePrimaryFont) {
    constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    if (access(kDejaVu, R_OK) != 0) GTEST_SKIP() << "DejaVu is not installed";
    struct Restore {
        ~Restore() { Engine::Fonts::SetFontPath(""); }
    } restore;

    AppOptions options = HeadlessDrawn(1, "");
    options.settings = {{RenderFrameDriver::kFontSetting, kDejaVu},
                        {RenderFrameDriver::kFontFaceSetting, "0"}};
    ASSERT_EQ(RunDrawn(options), kExitOk);
    EXPECT_EQ(Engine::Fonts::Describe(0), std::string(kDejaVu) + "#0");

    // Without the setting the next run is back on the automatic choice.
    ASSERT_EQ(RunDrawn(HeadlessDrawn(1, "")), kExitOk);
    EXPECT_NE(Engine::Fonts::Describe(0), std::string(kDejaVu) + "#0");

    // A font file that does not open is logged, and text still has a font.
    LogCapture log;
    options.settings = {{RenderFrameDriver::kFontSetting, "/nonexistent/chat.ttf"}};
    ASSERT_EQ(RunDrawn(options), kExitOk);
    EXPECT_GE(Engine::Fonts::FaceCount(), 1);
    EXPECT_EQ(Mentions(log, "/nonexistent/chat.ttf"), 1);
}

}  // namespace
