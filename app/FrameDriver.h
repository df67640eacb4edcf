#pragma once
// What happens around each frame of a run besides the World's own step: platform events before
// it; drawing, presenting and pacing after it. The app owns one driver; a rendering backend
// installs its own with App::SetFrameDriver. This base does nothing around a frame, which is what
// a headless run without rendering needs: frames follow each other as fast as the machine allows.
namespace OrinChat {

class App;

class FrameDriver {
public:
    virtual ~FrameDriver() = default;

    // Once, when the settings, the save store and the content root are ready and before the
    // startup steps run (so a scene built by a step finds the screen). False ends the run with
    // exit code 1; the driver logs why.
    virtual bool Begin(App&) { return true; }
    // Before every World step: platform events (a closed window calls App::RequestQuit), input.
    virtual void BeforeFrame(App&) {}
    // After every World step: present the frame, capture it, wait for the next frame's time.
    virtual void AfterFrame(App&) {}
    // Once, after the last frame and before the World shuts down (the scene still stands).
    virtual void BeforeShutdown(App&) {}
    // Once, after the World has shut down (its OnDisable handlers have run).
    virtual void End(App&) {}
};

}  // namespace OrinChat
