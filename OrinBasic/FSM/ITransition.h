#pragma once
// A guarded move from one state to another.
#include "OrinBasic/FSM/StateEvents.h"

namespace OrinBasic::FSM {

class IState;

class ITransition {
public:
    virtual ~ITransition() = default;
    virtual IState* From() const = 0;
    virtual void SetFrom(IState* from) = 0;
    virtual IState* To() const = 0;
    virtual void SetTo(IState* to) = 0;
    virtual const StateTransitionConditionEventHandle& Condition() const = 0;
    virtual void SetCondition(StateTransitionConditionEventHandle condition) = 0;
};

}  // namespace OrinBasic::FSM
