#pragma once
// `orin-chat gallery` opens the widget gallery, the template "UI/Gallery"
// (content/UI/Gallery.prefab), instead of the game, so that anyone can look at every widget:
//   --headless          no display; the virtual clock (without --frames: 60 frames, one second)
//   --frames N          run N frames, then exit 0
//   --screenshot PATH   write the last frame drawn as a PNG
//   --page NAME         engine (default: the engine's widgets) or framework (the framework's
//                       widgets, the template "UI/GalleryFramework")
//   --content DIR       the resource root
// The gallery keeps no save data (its store lives in memory) and never touches the game's save.
#include <string>

#include "app/AppOptions.h"
#include "app/Command.h"

namespace OrinChat {

class App;

class GalleryCommand final : public Command {
public:
    static constexpr const char* kTemplate = "UI/Gallery";
    static constexpr const char* kFrameworkTemplate = "UI/GalleryFramework";
    // Frames of a headless run that gives no --frames: the gallery never quits by itself.
    static constexpr int kDefaultHeadlessFrames = 60;

    CLI::App* Register(CLI::App& root) override;
    int Run(std::ostream& out, std::ostream& err) override;

    // The gallery scene and the rendering backend on `app` (tests run it headless).
    static void Install(App& app, const char* page = kTemplate);
    // Registers the widgets' components and instantiates `page`; false with a log line when the
    // template does not load.
    static bool OpenPage(const char* page);

private:
    AppOptions options_;
    int frames_ = -1;
    std::string page_ = "engine";
};

}  // namespace OrinChat
