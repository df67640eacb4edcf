#pragma once
// Suspending the game from its terminal (SIGTSTP, Ctrl+Z) and continuing it (SIGCONT) as
// application pauses: on SIGTSTP the next frame tells the world it is paused
// (Engine::ApplicationPause), then stops the process as the terminal asked; on SIGCONT the next
// frame tells it it runs again. Window runs only: a headless run never pauses, so it keeps the
// default actions. The handlers are installed for the lifetime of this object.
#include <csignal>

namespace Engine {
class World;
}

namespace OrinChat {

class PauseSignals {
public:
    using StopSelf = void (*)();
    // `stopSelf` stops the process until it is continued (tests pass one that does not).
    explicit PauseSignals(StopSelf stopSelf = &StopProcess);
    ~PauseSignals();
    PauseSignals(const PauseSignals&) = delete;
    PauseSignals& operator=(const PauseSignals&) = delete;

    // Delivers what the signals asked for since the last call.
    void Poll(Engine::World& world);

    static void StopProcess();

private:
    StopSelf stopSelf_;
    struct sigaction previousTstp_ {};
    struct sigaction previousCont_ {};
};

}  // namespace OrinChat
