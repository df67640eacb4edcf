#pragma once
// A machine of states, itself a state: its current and default state, its states, and
// transitions that may fire from any state.
#include <memory>
#include <string_view>
#include <vector>

#include "OrinBasic/FSM/IState.h"

namespace OrinBasic::FSM {

class IStateMachine {
public:
    virtual ~IStateMachine() = default;
    virtual IState* Current() const = 0;
    virtual void SetCurrent(IState* state) = 0;
    virtual IState* Default() const = 0;
    virtual void SetDefault(IState* state) = 0;
    virtual const std::vector<std::shared_ptr<IState>>& AllStates() const = 0;
    virtual void AddState(std::shared_ptr<IState> s) = 0;
    virtual void RemoveState(const IState* s) = 0;
    virtual IState* FindStateWithName(std::string_view name) const = 0;
    virtual void MachineStart() = 0;
    virtual void CheckCurrentTransition() = 0;
    virtual void CheckAnyStateTransition() = 0;
    virtual const std::vector<std::shared_ptr<ITransition>>& AnyStateTransitions() const = 0;
    virtual void AddAnyStateTransition(std::shared_ptr<ITransition> t) = 0;
    virtual void RemoveAnyStateTransition(const ITransition* t) = 0;
    virtual void SwitchState(ITransition& t) = 0;
};

}  // namespace OrinBasic::FSM
