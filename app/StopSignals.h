#pragma once
// SIGINT and SIGTERM during a run: the first one sets Engine::StopRequest, which ends the run
// after the current frame or startup step, and cuts short the long loops of the start-up (the
// World then shuts down, so leave-time writers still save); a second one ends the process at
// once. The handlers are installed for the lifetime of this object. A StopSignals made while
// another one lives (a run inside a tool that makes many runs) leaves the outer one in charge:
// the request then outlives the inner run, so the tool stops as a whole.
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
    bool outermost_ = false;
    struct sigaction previousInt_ {};
    struct sigaction previousTerm_ {};
};

}  // namespace OrinChat
