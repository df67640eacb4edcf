#pragma once
// A request to end the run as soon as possible, set from a signal handler (SIGINT, SIGTERM) and
// read by the frame loop and by long loops of the start-up (waking a built scene's components,
// loading the story records), which stop early and leave the rest undone. Setting it is
// async-signal-safe. Nothing sets it unless the app installs its signal handlers.
namespace Engine {

class StopRequest {
public:
    static void Request();
    static void Clear();
    static bool Requested();
};

}  // namespace Engine
