#include "app/RenderFrameDriver.h"

#include "app/App.h"
#include "engine/core/Log.h"
#include "engine/core/Picture.h"
#include "engine/core/Settings.h"
#include "engine/core/World.h"
#include "engine/render/Fonts.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererFactory.h"
#include "engine/ui/CanvasSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Inspector.h"
#include "engine/ui/UiComponents.h"

namespace OrinChat {

namespace {
// The reference canvas of the game's screens; the window keeps its aspect.
constexpr int kCanvasWidth = 750;
constexpr int kCanvasHeight = 1334;
// What every frame starts from: the grey the conversations are drawn on. It shows wherever no
// screen covers the canvas, and in the window's bars beside or above the canvas.
constexpr Engine::Color kAppBackground = Engine::Color::FromRGBA8(0xED, 0xED, 0xED);
}  // namespace

RenderFrameDriver::RenderFrameDriver(Drawing drawing) : drawing_(drawing) {}
RenderFrameDriver::~RenderFrameDriver() = default;

bool RenderFrameDriver::Begin(App& app) {
    Engine::RegisterUiComponents();
    // The primary font: the settings' font file (and face of a collection), else the automatic
    // choice. A file that does not open is logged by Fonts, which then uses the default font.
    Engine::Settings& settings = app.settings();
    Engine::Fonts::SetFontPath(settings.GetString(kFontSetting, ""),
                               settings.GetInt(kFontFaceSetting, 0));
    const bool headless = app.options().headless;
    renderer_ = Engine::CreateRenderer(
        headless ? Engine::RendererKind::Headless : Engine::RendererKind::Window, kCanvasWidth,
        kCanvasHeight, "orin-chat");
    if (!renderer_) {
        Engine::Log::Error(std::string("orin-chat: the ") + (headless ? "headless" : "window") +
                           " renderer could not start, so the game does not run");
        return false;
    }
    Engine::World& world = app.world();
    auto& canvases = world.Service<Engine::CanvasSystem>();
    canvases.SetRenderer(renderer_.get());
    canvases.SetClearColor(kAppBackground);
    canvases.SetFrameDrawing(drawing_ == Drawing::EveryFrame);
    world.Service<Engine::EventSystem>();
    // The inspector intercepts F12 in window and headless runs alike.
    world.Service<Engine::Inspector>();
    return true;
}

void RenderFrameDriver::BeforeFrame(App& app) {
    if (!renderer_) return;
    if (!app.world().Service<Engine::EventSystem>().PumpRenderer(*renderer_)) app.RequestQuit();
}

void RenderFrameDriver::AfterFrame(App& app) {
    if (!renderer_) return;
    if (drawing_ == Drawing::EveryFrame)
        ++framesDrawn_;
    else
        pending_ = true;
    const AppOptions& options = app.options();
    // Frame N of a --frames N run is the last one: capture it while the scene still stands.
    if (!options.screenshotPath.empty() && options.frames &&
        app.framesRun() + 1 == static_cast<uint64_t>(*options.frames)) {
        DrawPending(app);
        if (!WriteScreenshot(options.screenshotPath)) app.RequestQuit(kExitFailure);
    }
}

bool RenderFrameDriver::DrawPending(App& app) {
    if (!renderer_) return false;
    if (pending_) {
        if (auto* canvases = app.world().FindService<Engine::CanvasSystem>()) {
            canvases->RunRender();
            ++framesDrawn_;
        }
        pending_ = false;
    }
    return framesDrawn_ > 0;
}

void RenderFrameDriver::BeforeShutdown(App& app) {
    // The end-of-run screenshot needs the last frame drawn while its scene still stands.
    if (renderer_ && !app.options().screenshotPath.empty() && !screenshotTried_) DrawPending(app);
}

void RenderFrameDriver::End(App& app) {
    if (!renderer_) return;
    const std::string& path = app.options().screenshotPath;
    // One attempt only: a write that failed after the last frame has been logged already.
    if (!path.empty() && !screenshotTried_) {
        if (framesDrawn_ == 0) {
            Engine::Log::Error("orin-chat: no frame was drawn, so no screenshot was written to '" +
                               path + "'");
            app.RequestQuit(kExitFailure);
        } else if (!WriteScreenshot(path)) {
            app.RequestQuit(kExitFailure);
        }
    }
    if (auto* canvases = app.world().FindService<Engine::CanvasSystem>())
        if (canvases->renderer() == renderer_.get()) canvases->SetRenderer(nullptr);
}

bool RenderFrameDriver::WriteScreenshot(const std::string& path) {
    screenshotTried_ = true;
    Engine::Picture frame;
    if (!renderer_->ReadPixels(frame)) {
        Engine::Log::Error("orin-chat: the last frame could not be read back for the screenshot '" +
                           path + "'");
        return false;
    }
    if (!Engine::WritePng(frame, path)) return false;  // it logged why
    screenshotWritten_ = true;
    Engine::Log::Info("orin-chat: screenshot written to '" + path + "'");
    return true;
}

}  // namespace OrinChat
