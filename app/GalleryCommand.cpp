/*
 * Turns the command line into an App that shows one gallery page. Register binds the options to
 * members, so Run must come after parsing, when those members hold the user's values. Run settles
 * the frame count and the store and calls Install, which only queues the page; OpenPage does the
 * loading later, as a startup step of the App.
 */
#include "app/GalleryCommand.h"

#include <CLI/CLI.hpp>

#include <limits>
#include <memory>

#include "OrinBasic/UI/RegisterUIComponents.h"
#include "app/App.h"
#include "app/FrameworkGalleryDemo.h"
#include "app/RenderFrameDriver.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Templates.h"
#include "engine/core/Log.h"
#include "engine/ui/UiComponents.h"

namespace OrinChat {

CLI::App* GalleryCommand::Register(CLI::App& root) {
    CLI::App* gallery =
        root.add_subcommand("gallery", "Show every UI widget (the template UI/Gallery)");
    gallery->add_flag("--headless", options_.headless,
                      "No display: the virtual clock; without --frames, 60 frames");
    gallery->add_option("--frames", frames_, "Run N frames, then exit 0")
        ->type_name("N")
        ->check(CLI::Range(0, std::numeric_limits<int>::max()));
    gallery->add_option("--screenshot", options_.screenshotPath, "Write the last frame to PATH")
        ->type_name("PATH");
    gallery->add_option("--page", page_, "engine (the engine's widgets) or framework")
        ->type_name("NAME")
        ->check(CLI::IsMember({"engine", "framework"}));
    gallery->add_option("--content", options_.contentDir, "The content folder")
        ->type_name("DIR")
        ->check(CLI::ExistingDirectory);
    return gallery;
}

int GalleryCommand::Run(std::ostream&, std::ostream&) {
    // -1 means that --frames was not given, so an explicit 0 is kept even with --headless and does
    // not become 60.
    if (frames_ >= 0)
        options_.frames = frames_;
    else if (options_.headless)
        options_.frames = kDefaultHeadlessFrames;
    options_.savePath = ":memory:";
    App app(options_);
    Install(app, page_ == "framework" ? kFrameworkTemplate : kTemplate);
    return app.Run();
}

bool GalleryCommand::OpenPage(const char* page) {
    // Registration comes before Instantiate so that the component classes are known when the
    // template is built.
    Engine::RegisterUiComponents();
    OrinBasic::UI::RegisterUIComponents();
    Engine::ComponentRegistry::Register<FrameworkGalleryDemo>("FrameworkGalleryDemo");
    if (Engine::Templates::Instantiate(page)) return true;
    Engine::Log::Error(std::string("orin-chat: the gallery template '") + page +
                       "' did not load; is --content the game's content folder?");
    return false;
}

void GalleryCommand::Install(App& app, const char* page) {
    app.SetFrameDriver(std::make_unique<RenderFrameDriver>());
    // The step keeps the bare pointer, not a copy of the text, so `page` must live until the step
    // has run; the class constants do.
    app.AddStartupStep("gallery", [page](App&) { return OpenPage(page); });
}

}  // namespace OrinChat
