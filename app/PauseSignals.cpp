/*
 * Turns SIGTSTP and SIGCONT into application pauses. The handlers only set flags, and Poll, called
 * from normal code, does the work a signal handler must not do.
 */
#include "app/PauseSignals.h"

#include <atomic>

#include "engine/core/ApplicationPause.h"
#include "engine/core/World.h"

namespace OrinChat {
namespace {

std::atomic<bool> suspendAsked{false};
std::atomic<bool> continueAsked{false};

void OnSuspend(int) {
    suspendAsked = true;
}

void OnContinue(int) {
    continueAsked = true;
}

}  // namespace

PauseSignals::PauseSignals(StopSelf stopSelf) : stopSelf_(stopSelf) {
    suspendAsked = false;
    continueAsked = false;
    struct sigaction action {};
    sigemptyset(&action.sa_mask);
    // Interrupted system calls are restarted where possible instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    action.sa_handler = OnSuspend;
    sigaction(SIGTSTP, &action, &previousTstp_);
    action.sa_handler = OnContinue;
    sigaction(SIGCONT, &action, &previousCont_);
}

PauseSignals::~PauseSignals() {
    sigaction(SIGTSTP, &previousTstp_, nullptr);
    sigaction(SIGCONT, &previousCont_, nullptr);
}

void PauseSignals::StopProcess() {
    // SIGSTOP cannot be caught: the process stops here and goes on when it is continued.
    raise(SIGSTOP);
}

void PauseSignals::Poll(Engine::World& world) {
    if (suspendAsked.exchange(false)) {
        // Drops a continue from before this suspend. The SIGCONT that ends the stop sets the flag
        // again, and the check below then lifts the pause.
        continueAsked = false;
        world.Service<Engine::ApplicationPause>().Set(true);
        stopSelf_();
    }
    if (continueAsked.exchange(false)) world.Service<Engine::ApplicationPause>().Set(false);
}

}  // namespace OrinChat
