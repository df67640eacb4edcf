#pragma once
// The tick of the state machines of a World: a scene component that runs `updateEvent` once per
// frame, after the frame's updates (or every `stateDeltaTime` seconds when that is not -1).
// The handlers are taken when a tick starts: handlers added or removed during a tick (by a
// transition) take effect from the next one.
//
// Instance() is the world's StateUpdate: one already in the scene, else a new object
// "StateUpdate" made on first use, so a machine can start before anyone placed one.
#include <string_view>

#include "OrinBasic/Common/MonoSingletion.h"
#include "OrinBasic/FSM/StateEvents.h"

namespace OrinBasic::FSM {

class StateUpdate final : public Common::MonoSingletion<StateUpdate> {
public:
    std::string_view TypeName() const override { return "StateUpdate"; }

    float stateDeltaTime = -1;
    StateEmptyEventHandle updateEvent;

protected:
    void OnEnable() override;
};

}  // namespace OrinBasic::FSM
