#include "app/StopSignals.h"

#include "engine/core/StopRequest.h"

namespace OrinChat {
namespace {

void OnStopSignal(int) {
    Engine::StopRequest::Request();
}

// StopSignals alive now; only the outermost installs and clears.
int depth = 0;

}  // namespace

StopSignals::StopSignals() : outermost_(depth++ == 0) {
    if (!outermost_) return;
    Engine::StopRequest::Clear();
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    // The handler is reset on delivery: a second signal takes the default action and ends the
    // process, in case the shutdown itself hangs.
    action.sa_flags = SA_RESETHAND;
    sigaction(SIGINT, &action, &previousInt_);
    sigaction(SIGTERM, &action, &previousTerm_);
}

StopSignals::~StopSignals() {
    --depth;
    if (!outermost_) return;
    sigaction(SIGINT, &previousInt_, nullptr);
    sigaction(SIGTERM, &previousTerm_, nullptr);
    // A request belongs to this run: later worlds in the same process wake and load normally.
    Engine::StopRequest::Clear();
}

bool StopSignals::requested() const {
    return Engine::StopRequest::Requested();
}

}  // namespace OrinChat
