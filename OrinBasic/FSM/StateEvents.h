#pragma once
// The callback types of the state machine. A handler field may hold several callbacks, run in
// the order added.
#include "engine/core/Delegate.h"

namespace OrinBasic::FSM {

class IState;

// Told the other state of a switch (the one entered from, or the one left for); none at start.
using StateBaseEventHandle = Engine::Action<IState*>;
using StateEmptyEventHandle = Engine::Action<>;
using StateTransitionConditionEventHandle = Engine::Delegate<bool()>;

}  // namespace OrinBasic::FSM
