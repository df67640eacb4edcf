// The drawing driver of a run: headless screenshots written once or the run fails, and the font
// settings choosing the primary font.
#include "app/RenderFrameDriver.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/App.h"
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

TEST(RenderFrameDriver, AScreenshotIsWrittenOrTheRunFailsWithOneLogLine) {
    TempDir dir;
    struct Case {
        const char* what;
        int frames;
        std::string path;
        int exitCode;
        const char* logged;  // a part of the one line that says why; null: none
    };
    const Case cases[] = {
        {"written", 2, dir / "shot.png", kExitOk, nullptr},
        {"no frame drawn", 0, dir / "none.png", kExitFailure, "no frame was drawn"},
        {"folder missing", 2, dir / "missing/shot.png", kExitFailure, "cannot write the PNG"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(RunDrawn(HeadlessDrawn(c.frames, c.path)), c.exitCode) << c.what;
        EXPECT_EQ(std::filesystem::exists(c.path), c.exitCode == kExitOk) << c.what;
        if (c.logged) {
            EXPECT_EQ(Mentions(log, c.logged), 1) << c.what;
        }
    }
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
