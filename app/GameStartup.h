#pragma once
// The startup step that builds the first scene: registers the game's component classes and
// instantiates the scene template "Scenes/Main" (the UI root with its "Main" object, the ad
// gateway's object and GameMain). GameMain's start-up runs while the scene is built, so when the
// step returns the save store has had its start-up check and the hub is open.
namespace OrinChat {

class App;

class GameStartup {
public:
    static constexpr const char* kScene = "Scenes/Main";

    // Adds the step to `app`; it fails the run when the scene template does not load or holds
    // no GameMain.
    static void Install(App& app);
    // The step itself.
    static bool BuildFirstScene(App& app);
};

}  // namespace OrinChat
