#pragma once
// SIGINT and SIGTERM during a run: the first one sets Engine::StopRequest, which ends the run
// after the current frame or startup step, and cuts short the long loops of the start-up (the
// World then shuts down, so leave-time writers still save); a second one ends the process at
// once. The handlers are installed for the lifetime of this object, one at a time.
#include <csignal>

namespace OrinChat {

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    bool requested() const;

private:
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

}  // namespace OrinChat
