#include "OrinBasic/FSM/StateUpdate.h"

#include "engine/core/Ref.h"
#include "engine/schedule/Routine.h"

namespace OrinBasic::FSM {

namespace {

// Waits (the interval, or to the routine phase of the next frame), then ticks, for as long as
// the component is enabled on an active object.
Engine::Routine Tick(Engine::Ref<StateUpdate> self) {
    for (;;) {
        if (!self) co_return;
        if (self->stateDeltaTime != -1)
            co_await Engine::WaitSeconds{self->stateDeltaTime};
        else
            co_await Engine::WaitFrames{1};
        if (!self) co_return;
        // A snapshot, so that a transition's changes wait for the next tick.
        const StateEmptyEventHandle handlers = self->updateEvent;
        handlers();
    }
}

}  // namespace

void StateUpdate::OnEnable() {
    StartRoutine(Tick(this));
}

}  // namespace OrinBasic::FSM
